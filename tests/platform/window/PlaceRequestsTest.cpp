// What a report of a window's shown place means, given the places the layer
// asked for: the window manager answers each request in order, also the ones
// it refuses or changes; the record follows once every request is answered.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/window/PlaceRequests.h"

namespace {

using platform::PlaceRequests;
using Verdict = PlaceRequests::Verdict;
using namespace std::chrono_literals;

// One step: a request for a place, or a report of the shown place (an answer
// of the window manager's or a report of the server's) with the verdict it
// must get. Steps are a tenth of a second apart unless a step waits longer.
struct Step {
    enum Kind { Request, Answer, ServerReport } kind;
    POINT place;
    Verdict expected = Verdict::Wait;
    std::chrono::milliseconds after = 100ms;
};

struct Case {
    std::string name;
    std::vector<Step> steps;
};

const POINT kAt{400, 32}, kUp{400, 4}, kUp2{400, 2}, kDown{300, 200}, kElsewhere{500, 300};

const std::vector<Case> kCases{
    {"answered as asked", {{Step::Request, kDown}, {Step::Answer, kDown, Verdict::Follow}}},
    {"refused: shown where it stayed",
     {{Step::Request, kUp}, {Step::Answer, kAt, Verdict::Follow}}},
    {"changed: shown elsewhere",
     {{Step::Request, kUp}, {Step::Answer, kElsewhere, Verdict::Follow}}},
    {"a drag refused step by step waits for the last answer",
     {{Step::Request, kUp},
      {Step::Request, kUp2},
      {Step::Answer, kAt, Verdict::Wait},
      {Step::Answer, kAt, Verdict::Follow}}},
    {"an early request answered late is no move of its own",
     {{Step::Request, kDown},
      {Step::Request, kElsewhere},
      {Step::Answer, kDown, Verdict::Wait},
      {Step::Answer, kElsewhere, Verdict::Follow}}},
    {"the server showing a later request settles the earlier ones",
     {{Step::Request, kDown},
      {Step::Request, kElsewhere},
      {Step::ServerReport, kElsewhere, Verdict::Follow}}},
    {"the server's report of another place answers nothing",
     {{Step::Request, kDown},
      {Step::ServerReport, kAt, Verdict::Wait},
      {Step::Answer, kDown, Verdict::Follow}}},
    {"a repeat of an answered request is nothing",
     {{Step::Request, kDown},
      {Step::ServerReport, kDown, Verdict::Follow},
      {Step::Answer, kDown, Verdict::OwnRepeat}}},
    {"a place nobody asked for is the window manager's move",
     {{Step::Request, kDown},
      {Step::Answer, kDown, Verdict::Follow},
      {Step::Answer, kElsewhere, Verdict::WindowManagerMove}}},
    {"a request never answered is given up after a second",
     {{Step::Request, kDown},
      {Step::ServerReport, kElsewhere, Verdict::WindowManagerMove, 1500ms}}},
    {"a request given up is no repeat either",
     {{Step::Request, kDown}, {Step::Answer, kDown, Verdict::WindowManagerMove, 1500ms}}},
};

TEST(PlaceRequestsTest, ReportsMeanWhatTheRequestsBeforeThemMake) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        PlaceRequests requests;
        auto now = PlaceRequests::Clock::time_point{} + 1h;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            now += step.after;
            if (step.kind == Step::Request) {
                requests.Requested(step.place, now);
                continue;
            }
            EXPECT_EQ(requests.Shown(step.place, step.kind == Step::Answer, now), step.expected)
                << "step " << i;
        }
    }
}

TEST(PlaceRequestsTest, TheWindowIsHeadedForTheLatestUnansweredRequestElseWhereItIsShown) {
    PlaceRequests requests;
    POINT latest{-1, -1};
    EXPECT_FALSE(requests.Latest(&latest)) << "nothing asked for or shown yet";
    const auto now = PlaceRequests::Clock::time_point{} + 1h;
    requests.Requested(kUp, now);
    requests.Requested(kUp2, now);
    ASSERT_TRUE(requests.Latest(&latest));
    EXPECT_EQ(latest.y, kUp2.y);
    requests.Shown(kAt, true, now);
    requests.Shown(kAt, true, now);
    ASSERT_TRUE(requests.Latest(&latest));
    EXPECT_EQ(latest.x, kAt.x);
    EXPECT_EQ(latest.y, kAt.y) << "both refused: the window stays where it is shown";
}

}  // namespace
