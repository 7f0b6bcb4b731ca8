#pragma once
// Changes to the hive that are saved together: while a transaction is open on
// a thread, the Win32 registry functions called there read the hive as it was
// when the transaction first read it, with the transaction's own changes, and
// keep those changes in the transaction instead of saving them. Commit applies
// them all to the file's current content under its lock, as one save: a crash
// or a failed save leaves none of them, and a program saving at the same time
// sees them all or none. The log-on start key is not part of the hive and is
// changed at once.

#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "platform/registry/Hive.h"

namespace platform {

// One change to the hive, which can be made again on newer content.
struct HiveChange {
    enum Kind { CreateKey, DeleteKey, SetValue, DeleteValue };
    Kind kind;
    std::string path;
    std::string name;
    HiveValue value;
};

// Makes change in hive.
void ApplyHiveChange(Hive& hive, const HiveChange& change);

class HiveTransaction {
public:
    // Opens the transaction on this thread, in front of any open before it.
    HiveTransaction();
    // Closes it; changes not committed are dropped.
    ~HiveTransaction();
    HiveTransaction(const HiveTransaction&) = delete;
    HiveTransaction& operator=(const HiveTransaction&) = delete;

    // The transaction open on this thread; nullptr when there is none.
    static HiveTransaction* Current();

    // The hive as this transaction sees it.
    const Hive& View();
    // Makes change in the transaction's view and keeps it for Commit.
    void Make(HiveChange change);

    // Saves the changes to the current user's hive file as one change; the
    // error when they cannot be saved, the file then left as it was. The
    // transaction is empty afterwards either way.
    std::error_code Commit();

private:
    std::optional<Hive> view_;
    std::vector<HiveChange> changes_;
    HiveTransaction* previous_;
};

}  // namespace platform
