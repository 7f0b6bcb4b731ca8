#pragma once
// Which disc the drive's record (the position that a stopped digital drive
// keeps while no player runs) belongs to: the record is filed under the
// disc's table of contents, kept in a file beside it, so that another disc in
// the same drive starts from its own beginning.

#include <filesystem>
#include <string>

#include "platform/drives/CdDrive.h"

namespace platform {

class RecordedDisc {
public:
    // Throws DriveError (Failed) when the private folder cannot be used.
    explicit RecordedDisc(const std::string& source);

    // Whether the record was made on the disc with this table.
    bool Holds(const DiscToc& toc) const;
    // Files what the record will hold under the disc with this table; throws
    // DriveError (Failed) when it cannot be written.
    void FileUnder(const DiscToc& toc) const;
    // Drops the record: its disc is gone.
    void Forget() const;

private:
    std::filesystem::path record_;
    std::filesystem::path disc_;
};

}  // namespace platform
