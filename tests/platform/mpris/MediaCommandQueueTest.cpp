#include <gtest/gtest.h>

#include <vector>

#include "platform/mpris/MediaCommandQueue.h"

namespace {

using platform::MediaCommandQueue;
using platform::MprisMethod;

struct Case {
    const char* name;
    std::vector<MprisMethod> added;
    std::vector<MprisMethod> taken;
};

std::vector<MprisMethod> Repeated(MprisMethod method, int times) {
    return std::vector<MprisMethod>(static_cast<size_t>(times), method);
}

class MediaCommandQueueTest : public ::testing::TestWithParam<Case> {};

TEST_P(MediaCommandQueueTest, KeepsFewAndMergesRepeatsThatAskNothingMore) {
    MediaCommandQueue queue;
    for (MprisMethod method : GetParam().added) queue.Add(method);
    std::vector<MprisMethod> taken;
    while (auto method = queue.Take()) taken.push_back(*method);
    EXPECT_EQ(taken, GetParam().taken);
    EXPECT_TRUE(queue.Empty());
}

using M = MprisMethod;
constexpr auto kMost = static_cast<int>(MediaCommandQueue::kMostWaiting);

INSTANTIATE_TEST_SUITE_P(
    Floods, MediaCommandQueueTest,
    ::testing::Values(
        Case{.name = "InOrder",
             .added = {M::Play, M::Next, M::Stop},
             .taken = {M::Play, M::Next, M::Stop}},
        Case{.name = "RepeatedPlayIsOne", .added = Repeated(M::Play, 100000), .taken = {M::Play}},
        Case{.name = "StopPauseStopAreThree",
             .added = {M::Stop, M::Pause, M::Stop},
             .taken = {M::Stop, M::Pause, M::Stop}},
        Case{.name = "TwoNextsAreTwo", .added = {M::Next, M::Next}, .taken = {M::Next, M::Next}},
        Case{.name = "TwoPlayPausesAreTwo",
             .added = {M::PlayPause, M::PlayPause},
             .taken = {M::PlayPause, M::PlayPause}},
        Case{.name = "AFloodOfNextIsCutShort",
             .added = Repeated(M::Next, 100000),
             .taken = Repeated(M::Next, kMost)},
        Case{.name = "WhatComesWhenFullIsDropped",
             .added =
                 [] {
                     std::vector<M> added = Repeated(M::Previous, kMost);
                     added.push_back(M::Stop);
                     return added;
                 }(),
             .taken = Repeated(M::Previous, kMost)}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(MediaCommandQueueRefill, RoomComesBackAsCommandsAreTaken) {
    MediaCommandQueue queue;
    for (int i = 0; i < kMost; ++i) queue.Add(M::Next);
    EXPECT_EQ(queue.Take(), M::Next);
    queue.Add(M::Stop);
    std::vector<M> taken;
    while (auto method = queue.Take()) taken.push_back(*method);
    EXPECT_EQ(taken.size(), static_cast<size_t>(kMost));
    EXPECT_EQ(taken.back(), M::Stop);
}

}  // namespace
