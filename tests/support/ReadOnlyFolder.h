#pragma once
// Makes a folder read-only for the calling thread until the end of the scope,
// also when the tests run as root: besides taking the folder's write bits, the
// thread gives up the capabilities with which root writes into any folder, and
// takes them back at the end. Capabilities belong to each thread, so the
// program's other threads keep theirs.

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>

namespace testing_support {

class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(std::filesystem::path folder) : folder_(std::move(folder)) {
        struct stat info {};
        ::stat(folder_.c_str(), &info);
        mode_ = info.st_mode & 07777;
        ::chmod(folder_.c_str(), mode_ & ~(S_IWUSR | S_IWGRP | S_IWOTH));
        syscall(SYS_capget, &header_, saved_);
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        syscall(SYS_capset, &header_, reduced);
    }
    ~ReadOnlyFolder() {
        syscall(SYS_capset, &header_, saved_);
        ::chmod(folder_.c_str(), mode_);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

private:
    std::filesystem::path folder_;
    mode_t mode_ = 0;
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
};

}  // namespace testing_support
