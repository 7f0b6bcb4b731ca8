/*
 * Drives link labels with simulated mouse input through the form's native window and checks their
 * font colour and what reaches the desktop. The fixture places one web label and shows the form;
 * tests then press, release or click at points inside or beside a label. Opened addresses land in
 * the recorder instead of a browser, and its hook lets a test look at the label in the middle of
 * an opening.
 */
#include <algorithm>
#include <vector>

#include "LinkTestSupport.h"

namespace link_tests {
namespace {

class LinkMouseTest : public LinkTest {
protected:
    // Maroon replaces the default black so that a pressed label is told apart by a colour the test
    // chose. The form is shown last, with the label already on it.
    LinkMouseTest() {
        link = Place(new TLink(form.get()));
        link->SetActiveColor(clMaroon);
        form->Show();
    }

    TLink* link;
};

struct ButtonCase {
    const char* name;
    Qt::MouseButton button;
    bool releaseInside;
    // True only for the left button released over the label; the colours change for every button
    // in the table.
    bool opens;
};

class LinkButtonTest : public LinkMouseTest, public ::testing::WithParamInterface<ButtonCase> {};

// A release 200 pixels right of the label's left edge is outside it.
TEST_P(LinkButtonTest, PressShowsTheActiveColourAndReleaseTheInactiveOne) {
    const ButtonCase& c = GetParam();
    Press(*link, c.button);
    EXPECT_EQ(link->Font().Color(), clMaroon);
    // The label is 142 wide, so x 6 lies inside it and x 200 beyond its right edge.
    Release(*link, c.button, c.releaseInside ? 6 : 200);
    EXPECT_EQ(link->Font().Color(), clNavy);
    EXPECT_EQ(desktop.opened.size(), c.opens ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, LinkButtonTest,
    ::testing::Values(ButtonCase{"LeftReleasedOver", Qt::LeftButton, true, true},
                      ButtonCase{"LeftReleasedOutside", Qt::LeftButton, false, false},
                      ButtonCase{"RightReleasedOver", Qt::RightButton, true, false},
                      ButtonCase{"RightReleasedOutside", Qt::RightButton, false, false},
                      ButtonCase{"MiddleReleasedOver", Qt::MiddleButton, true, false}),
    [](const ::testing::TestParamInfo<ButtonCase>& info) { return std::string(info.param.name); });

TEST_F(LinkMouseTest, ClickOpensExactlyTheAddressWhileTheLabelShowsTheActiveColour) {
    link->SetAddress("www.example.org/zubo/page.html");
    std::vector<TColor> colourWhileOpening;
    // Runs inside Open, before the address is recorded. The colour must be caught there, because
    // it is back to navy by the time the click returns.
    desktop.onOpen = [&] { colourWhileOpening.push_back(link->Font().Color()); };
    QTest::mouseClick(Native(), Qt::LeftButton, Qt::NoModifier, At(*link, 5, 5));
    EXPECT_EQ(desktop.opened, std::vector<std::string>{"http://www.example.org/zubo/page.html"});
    // One element also shows that the desktop was asked exactly once.
    EXPECT_EQ(colourWhileOpening, std::vector<TColor>{clMaroon});
    EXPECT_EQ(link->Font().Color(), clNavy);
}

TEST_F(LinkMouseTest, MailClickOpensItsMailtoAddress) {
    TMail* mail = new TMail(form.get());
    // Set by hand because Place would put it at (10, 10), on top of the web label. That one ends
    // at y 26, so y 40 keeps the two apart.
    mail->SetBounds(10, 40, 142, 16);
    mail->SetParent(form.get());
    QTest::mouseClick(Native(), Qt::LeftButton, Qt::NoModifier, At(*mail, 5, 5));
    EXPECT_EQ(desktop.opened, std::vector<std::string>{"mailto:zubo@example.org"});
}

TEST_F(LinkMouseTest, InactiveColourSetWhileHeldShowsAtOnceAndAgainAtRelease) {
    Press(*link, Qt::LeftButton);
    link->SetInactiveColor(clGreen);
    // The setter writes the font colour immediately, even though the button is down and the active
    // colour was showing.
    EXPECT_EQ(link->Font().Color(), clGreen);
    link->SetInactiveColor(clTeal);
    // Released outside, so the colour returns without an address being opened.
    Release(*link, Qt::LeftButton, 200);
    EXPECT_EQ(link->Font().Color(), clTeal);
}

TEST_F(LinkMouseTest, ActiveColourIsAPlainStoreThatTheNextPressShows) {
    link->SetActiveColor(clPurple);
    EXPECT_EQ(link->Font().Color(), clNavy);
    Press(*link, Qt::RightButton);
    EXPECT_EQ(link->Font().Color(), clPurple);
    Release(*link, Qt::RightButton);
}

// Whatever scheme an address is given with, the click hands the desktop a web
// or mail address, or nothing.
TEST_F(LinkMouseTest, AddressesOfOtherSchemesOpenOnlyAsWebOrMailAddresses) {
    TMail* mail = new TMail(form.get());
    mail->SetBounds(10, 40, 142, 16);
    mail->SetParent(form.get());
    // Every value contains an at sign; otherwise the mail label would refuse it and keep the
    // address of the previous round.
    const char* const values[] = {"file:///etc/passwd@x", "javascript:alert(1)@x",
                                  "ftp://a@example.org/", "zubo@example.org?attach=/etc/passwd"};
    for (const char* value : values) {
        link->SetAddress(value);
        mail->SetAddress(value);
        QTest::mouseClick(Native(), Qt::LeftButton, Qt::NoModifier, At(*link, 5, 5));
        QTest::mouseClick(Native(), Qt::LeftButton, Qt::NoModifier, At(*mail, 5, 5));
    }
    // With nothing opened, the loop below would pass without checking anything.
    ASSERT_FALSE(desktop.opened.empty());
    for (const std::string& url : desktop.opened)
        EXPECT_TRUE(url.rfind("http://", 0) == 0 || url.rfind("mailto:", 0) == 0) << url;
    // The mail form of the last value must not reach the desktop with its attach parameter.
    EXPECT_EQ(std::count(desktop.opened.begin(), desktop.opened.end(),
                         "mailto:zubo@example.org?attach=/etc/passwd"),
              0);
}

}  // namespace
}  // namespace link_tests
