/*
 * Keeps a per-thread chain of open transactions, linked through previous_ with the newest in
 * current. View copies the hive on first use, Make changes that copy and logs the change, and
 * Commit replays the log on the hive that Update hands it, not on the copy. Transactions must
 * close in reverse order of opening, on the thread that opened them.
 */
#include "platform/registry/HiveTransaction.h"

#include "platform/registry/HiveFile.h"

namespace platform {
namespace {

thread_local HiveTransaction* current = nullptr;

}  // namespace

void ApplyHiveChange(Hive& hive, const HiveChange& change) {
    switch (change.kind) {
        case HiveChange::CreateKey:
            hive.CreateKey(change.path);
            break;
        case HiveChange::DeleteKey:
            hive.DeleteKey(change.path);
            break;
        case HiveChange::SetValue:
            hive.SetValue(change.path, change.name, change.value);
            break;
        case HiveChange::DeleteValue:
            hive.DeleteValue(change.path, change.name);
            break;
    }
}

HiveTransaction::HiveTransaction() : previous_(current) { current = this; }

HiveTransaction::~HiveTransaction() { current = previous_; }

HiveTransaction* HiveTransaction::Current() { return current; }

const Hive& HiveTransaction::View() {
    if (!view_) view_ = *HiveFile::ForCurrentUser().Read();
    return *view_;
}

void HiveTransaction::Make(HiveChange change) {
    View();
    ApplyHiveChange(*view_, change);
    changes_.push_back(std::move(change));
}

std::error_code HiveTransaction::Commit() {
    std::vector<HiveChange> changes = std::move(changes_);
    changes_.clear();
    // This ends any reference that View returned; the next View reads the file afresh.
    view_.reset();
    if (changes.empty()) return {};
    return HiveFile::ForCurrentUser().Update([&](Hive& hive) {
        Hive before = hive;
        for (const HiveChange& change : changes) ApplyHiveChange(hive, change);
        // False when the replay changed nothing, such as setting a value to what it already holds.
        return hive != before;
    });
}

}  // namespace platform
