// The keys in the hive file. A call sees the hive as this thread sees it now:
// in its open transaction, or the file; a change is made in that transaction,
// or saved at once.

#include <memory>
#include <optional>

#include "platform/registry/HiveFile.h"
#include "platform/registry/HiveTransaction.h"
#include "platform/registry/RegistryStore.h"

namespace platform {
namespace {

std::shared_ptr<const Hive> ReadHive() {
    if (HiveTransaction* transaction = HiveTransaction::Current()) {
        // The transaction outlives the call that reads its view.
        return {std::shared_ptr<const Hive>(), &transaction->View()};
    }
    return HiveFile::ForCurrentUser().Read();
}

// A transaction's view can be older than the file it commits to: another
// program may have saved since. A change that makes no difference to the view
// is kept all the same, so that the commit leaves in the file every value the
// transaction wrote, not only those that differed from what it first saw.
bool KeepsEveryChange() { return HiveTransaction::Current() != nullptr; }

// A call's result on the hive as it is, and the change it makes, if any.
struct Decision {
    LONG result = ERROR_SUCCESS;
    std::optional<HiveChange> change;
};

// Decides a call on the hive when the open key at keyPath still exists, and
// makes its change.
template <typename Decide>
LONG ChangeHive(const std::string& keyPath, Decide decide) {
    auto decideIfOpen = [&](const Hive& hive) {
        return hive.KeyExists(keyPath) ? decide(hive) : Decision{ERROR_KEY_DELETED, {}};
    };
    if (HiveTransaction* transaction = HiveTransaction::Current()) {
        Decision decision = decideIfOpen(transaction->View());
        if (decision.change) transaction->Make(std::move(*decision.change));
        return decision.result;
    }
    LONG result = ERROR_SUCCESS;
    std::error_code error = HiveFile::ForCurrentUser().Update([&](Hive& hive) {
        Decision decision = decideIfOpen(hive);
        result = decision.result;
        if (decision.change) ApplyHiveChange(hive, *decision.change);
        return decision.change.has_value();
    });
    return error ? ERROR_CANTWRITE : result;
}

class HiveStore final : public RegistryStore {
public:
    LONG Open(const ResolvedKey& key, bool create, bool& created) override {
        if (create) {
            // Inside a transaction nothing is saved yet, even where nothing
            // could be: the save at its end fails and says why, instead of the
            // change being dropped without a word.
            return ChangeHive(key.base.path, [&](const Hive& hive) -> Decision {
                const bool exists = hive.KeyExists(key.path);
                if (exists && !KeepsEveryChange()) return {};
                created = !exists;
                return {ERROR_SUCCESS, HiveChange{HiveChange::CreateKey, key.path, {}, {}}};
            });
        }
        std::shared_ptr<const Hive> hive = ReadHive();
        if (!hive->KeyExists(key.base.path)) return ERROR_KEY_DELETED;
        if (!hive->KeyExists(key.path)) return ERROR_FILE_NOT_FOUND;
        return ERROR_SUCCESS;
    }

    LONG Read(const std::string& path, KeyContents& contents) override {
        std::shared_ptr<const Hive> hive = ReadHive();
        const HiveValues* values = hive->Values(path);
        if (!values) return ERROR_KEY_DELETED;
        contents.values = *values;
        contents.subkeys = hive->SubkeyNames(path);
        return ERROR_SUCCESS;
    }

    LONG QueryValue(const std::string& path, std::string_view name, HiveValue& value) override {
        std::shared_ptr<const Hive> hive = ReadHive();
        if (!hive->KeyExists(path)) return ERROR_KEY_DELETED;
        const HiveValue* found = hive->FindValue(path, name);
        if (!found) return ERROR_FILE_NOT_FOUND;
        value = *found;
        return ERROR_SUCCESS;
    }

    LONG SetValue(const std::string& path, std::string_view name, const HiveValue& value) override {
        return ChangeHive(path, [&](const Hive& hive) -> Decision {
            const HiveValue* old = hive.FindValue(path, name);
            if (old && *old == value && !KeepsEveryChange()) return {};
            return {ERROR_SUCCESS,
                    HiveChange{HiveChange::SetValue, path, std::string(name), value}};
        });
    }

    LONG DeleteValue(const std::string& path, std::string_view name) override {
        return ChangeHive(path, [&](const Hive& hive) -> Decision {
            if (!hive.FindValue(path, name)) return {ERROR_FILE_NOT_FOUND, {}};
            return {ERROR_SUCCESS,
                    HiveChange{HiveChange::DeleteValue, path, std::string(name), {}}};
        });
    }

    LONG DeleteKey(const ResolvedKey& key) override {
        // The root stays.
        if (key.path.empty()) return ERROR_ACCESS_DENIED;
        return ChangeHive(key.base.path, [&](const Hive& hive) -> Decision {
            if (!hive.KeyExists(key.path)) return {ERROR_FILE_NOT_FOUND, {}};
            if (!hive.SubkeyNames(key.path).empty()) return {ERROR_ACCESS_DENIED, {}};
            return {ERROR_SUCCESS, HiveChange{HiveChange::DeleteKey, key.path, {}, {}}};
        });
    }
};

}  // namespace

RegistryStore& HiveRegistryStore() {
    static HiveStore store;
    return store;
}

}  // namespace platform
