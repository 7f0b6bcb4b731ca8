/*
 * Checks how a client sees a listener that is full, gone or silent. Each test starts with a socket
 * listening in the test's home, and none of them accepts a connection.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <vector>

#include "cdplayer/link/PlayerSocket.h"
#include "support/TempHome.h"

namespace {

using cdplayer::UniqueFd;

class PlayerSocketTest : public ::testing::Test {
protected:
    // The socket's path must be declared before the listener, whose initializer uses it.
    PlayerSocketTest()
        : socket_(testing_support::TestHome() / "test.sock"),
          listening_(cdplayer::ListenOn(socket_)) {}

    std::filesystem::path socket_;
    UniqueFd listening_;
};

TEST_F(PlayerSocketTest, ListenerThatStopsAcceptingIsBusyNotAbsent) {
    ASSERT_TRUE(listening_);
    std::vector<UniqueFd> waiting;
    bool busy = false;
    // Nobody accepts: the queue fills, and then connecting fails at once.
    for (int tries = 0; tries < 100 && !busy; ++tries) {
        UniqueFd connection = cdplayer::ConnectTo(socket_, &busy);
        // On every try a connection is either made or reported busy, never both or neither.
        EXPECT_EQ(!connection, busy);
        if (connection) waiting.push_back(std::move(connection));
    }
    EXPECT_TRUE(busy);
    EXPECT_FALSE(waiting.empty());
}

TEST_F(PlayerSocketTest, NothingListening_IsNeitherConnectedNorBusy) {
    listening_ = UniqueFd();
    // Starts out true so that ConnectTo has to clear it.
    bool busy = true;
    EXPECT_FALSE(cdplayer::ConnectTo(socket_, &busy));
    EXPECT_FALSE(busy);
}

TEST_F(PlayerSocketTest, ExchangeTellsSilenceFromAHangUp) {
    const UniqueFd silent = cdplayer::ConnectTo(socket_);
    ASSERT_TRUE(silent);
    bool timedOut = false;
    EXPECT_EQ(cdplayer::Exchange(silent.Get(), "state", 50, &timedOut), std::nullopt);
    EXPECT_TRUE(timedOut) << "connected, but nobody answers";

    const UniqueFd hungUp = cdplayer::ConnectTo(socket_);
    ASSERT_TRUE(hungUp);
    // The listener goes away with what waited on it.
    listening_ = UniqueFd();
    // The flag is still true from the exchange above, so a hang-up has to reset it.
    EXPECT_EQ(cdplayer::Exchange(hungUp.Get(), "state", 1000, &timedOut), std::nullopt);
    EXPECT_FALSE(timedOut);
}

}  // namespace
