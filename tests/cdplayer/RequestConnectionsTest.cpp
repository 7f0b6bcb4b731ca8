/*
 * Plays the part of the player's loop over a local socket: it polls, lets RequestConnections
 * answer complete lines, then accepts new clients. Clients connect and send before the first round
 * runs, so their bytes wait in the socket until they are accepted. The handler records each line
 * it is given in heard_, which the tests compare, and its reply goes back to the client.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <chrono>

#include "cdplayer/RequestConnections.h"
#include "support/TempHome.h"

namespace {

using namespace std::chrono_literals;
using cdplayer::UniqueFd;

class RequestConnectionsTest : public ::testing::Test {
protected:
    RequestConnectionsTest()
        : socket_(testing_support::TestHome() / "test.sock"),
          listening_(cdplayer::ListenOn(socket_)),
          connections_(200ms) {}

    // One round of the player's loop: waits, answers what is complete, accepts.
    void Round(int waitMs = 100) {
        // The listening socket takes index 0 and the connections' entries follow, which is why
        // Serve is told to start at 1.
        std::vector<pollfd> waits = {{listening_.Get(), POLLIN, 0}};
        connections_.AddWaits(waits);
        // The wait is cut to the time the connections have left, so that an expiring client is
        // noticed without any traffic.
        poll(waits.data(), waits.size(), std::min(waitMs, connections_.MillisecondsLeft(waitMs)));
        connections_.Serve(waits, 1, [this](const std::string& line) {
            heard_.push_back(line);
            return "ok " + line;
        });
        // Accepting comes after Serve because waits has no entry for a client that joins now.
        if (waits[0].revents & POLLIN) connections_.Accept(listening_.Get());
    }

    UniqueFd Client(const std::string& text) {
        UniqueFd fd = cdplayer::ConnectTo(socket_);
        if (fd && !text.empty()) send(fd.Get(), text.data(), text.size(), MSG_NOSIGNAL);
        return fd;
    }

    // Members are built in the order declared: ListenOn needs socket_ to be set already.
    std::filesystem::path socket_;
    UniqueFd listening_;
    cdplayer::RequestConnections connections_;
    std::vector<std::string> heard_;
};

TEST_F(RequestConnectionsTest, ClientsThatSendNothingDoNotHoldUpOneThatAsks) {
    ASSERT_TRUE(listening_);
    const UniqueFd silent = Client("");
    const UniqueFd halfLine = Client("sta");
    const UniqueFd asking = Client("state\n");
    ASSERT_TRUE(silent && halfLine && asking);
    for (int round = 0; round < 5 && heard_.empty(); ++round) Round();
    EXPECT_EQ(heard_, std::vector<std::string>{"state"});
    EXPECT_EQ(cdplayer::ReadLine(asking.Get(), 1000), "ok state");
}

TEST_F(RequestConnectionsTest, LineSentInPiecesIsAnsweredWhenComplete) {
    const UniqueFd client = Client("pa");
    // One round accepts the client and the next can read "pa", so the fragment has to be kept
    // until the newline comes.
    Round();
    Round();
    send(client.Get(), "use\n", 4, MSG_NOSIGNAL);
    for (int round = 0; round < 5 && heard_.empty(); ++round) Round();
    EXPECT_EQ(heard_, std::vector<std::string>{"pause"});
}

TEST_F(RequestConnectionsTest, ClientThatNeverFinishesIsDroppedWhenItsTimeIsUp) {
    const UniqueFd client = Client("sta");
    // Dropped: the client's end reads the close.
    const auto dropped = [&] {
        char byte;
        // recv gives 0 once the other end has closed; while it is open and quiet, MSG_DONTWAIT
        // makes it return -1.
        return recv(client.Get(), &byte, 1, MSG_DONTWAIT) == 0;
    };
    // The client is accepted in a round after this moment, so its 200 ms cannot end earlier than
    // start plus 200 ms.
    const auto start = std::chrono::steady_clock::now();
    while (!dropped() && std::chrono::steady_clock::now() - start < 10s) Round();
    EXPECT_TRUE(dropped());
    EXPECT_GE(std::chrono::steady_clock::now() - start, 200ms) << "dropped before its time";
    EXPECT_TRUE(heard_.empty());
    // With no connection left to expire, the limit passed in comes back unchanged.
    EXPECT_EQ(connections_.MillisecondsLeft(1000), 1000) << "nothing waits any more";
}

}  // namespace
