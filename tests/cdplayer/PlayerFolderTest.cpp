/*
 * Checks where the player keeps its sockets and whom it lets near them. PlayerFolder makes the
 * folder below the test's home when it is missing and throws when something unsuitable is already
 * there. PlayerPathsFor then derives a socket path in that folder from the path of what is played.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

#include "cdplayer/link/PlayerFolder.h"
#include "support/TempHome.h"

namespace {

TEST(PlayerFolderTest, CreatedPrivateUnderTheRuntimeFolder) {
    const auto folder = cdplayer::PlayerFolder();
    EXPECT_EQ(folder, testing_support::TestHome() / "run" / "spindo");
    struct stat info {};
    ASSERT_EQ(stat(folder.c_str(), &info), 0);
    // The mask drops the file type bits that st_mode also holds.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST(PlayerFolderTest, FolderThatIsNotPrivateIsRefused) {
    const auto run = testing_support::TestHome() / "run";
    const auto folder = run / "spindo";
    const struct {
        const char* what;
        void (*make)(const std::filesystem::path&);
        const char* why;
    } cases[] = {
        {"group may enter", [](const auto& f) { mkdir(f.c_str(), 0710); },
         "can be reached by other users"},
        {"others may read", [](const auto& f) { mkdir(f.c_str(), 0704); },
         "can be reached by other users"},
        {"a link to a private folder",
         [](const auto& f) {
             std::filesystem::create_directory(f.parent_path() / "elsewhere");
             // The target is private in itself, so being a link is the only ground left for
             // refusing it.
             chmod((f.parent_path() / "elsewhere").c_str(), 0700);
             std::filesystem::create_directory_symlink(f.parent_path() / "elsewhere", f);
         },
         "is not a folder"},
        {"a file", [](const auto& f) { std::ofstream{f}; }, "is not a folder"},
    };
    for (const auto& c : cases) {
        // Clears what the case before left, or mkdir would fail and the old folder be tested
        // again. A link is removed without its target.
        std::filesystem::remove_all(folder);
        c.make(folder);
        try {
            cdplayer::PlayerFolder();
            ADD_FAILURE() << c.what << " was accepted";
        } catch (const cdplayer::PlayerFolderError& error) {
            EXPECT_EQ(error.what(), "The folder \"" + folder.string() + "\" " + c.why) << c.what;
        }
    }
}

TEST(PlayerFolderTest, EachSourceHasItsOwnShortSocketName) {
    const auto folder = cdplayer::PlayerFolder();
    const auto first = cdplayer::PlayerPathsFor(folder, "/music/a.cue");
    const auto again = cdplayer::PlayerPathsFor(folder, "/music/./a.cue");
    const auto other = cdplayer::PlayerPathsFor(folder, "/music/b.cue");
    EXPECT_EQ(first.socket, again.socket);
    EXPECT_NE(first.socket, other.socket);
    EXPECT_EQ(first.socket.parent_path(), folder);
    // Only the length counts here: a socket address has room for a short path, so the name must
    // not grow with the source's.
    EXPECT_EQ(first.socket.filename().string().size(),
              std::string("player-0123456789abcdef.sock").size());
}

}  // namespace
