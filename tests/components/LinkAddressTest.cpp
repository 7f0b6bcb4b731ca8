/*
 * Checks how the web and mail labels turn a given value into an address, and what a new label
 * shows before anything is set. Tables of cases drive the prefix rules, the refusal of mail
 * addresses without an at sign and the defaults, each case running on labels built for it alone.
 * The remaining tests cover the separation of address, text and hint, and the hint as seen through
 * the form's window. Refusals are read from the fixture's dialog recorder, so no real message box
 * has to be answered.
 */
#include "LinkTestSupport.h"
#include "platform/vcl/ScreenObject.h"
#include "platform/window/Cursors.h"

namespace link_tests {
namespace {

// Compared character for character with the recorded dialog text, so it has to stay identical to
// what the label reports.
const char* const kMailRefusal = "E-mail adress should include '@'.";

struct AddressCase {
    const char* name;
    const char* value;
    const char* address;
};

class WebAddressTest : public LinkTest, public ::testing::WithParamInterface<AddressCase> {};

TEST_P(WebAddressTest, SetAddressPutsTheLowerCasePrefixInFrontUnlessPresent) {
    TLink link(form.get());
    link.SetAddress(GetParam().value);
    EXPECT_EQ(link.Address(), GetParam().address);
}

INSTANTIATE_TEST_SUITE_P(
    Values, WebAddressTest,
    ::testing::Values(
        AddressCase{"PrefixPresent", "http://www.example.org/", "http://www.example.org/"},
        AddressCase{"PrefixAbsent", "www.example.org", "http://www.example.org"},
        AddressCase{"PrefixInCapitals", "HTTP://www.example.org/",
                    "http://HTTP://www.example.org/"},
        AddressCase{"SecureScheme", "https://www.example.org/", "http://https://www.example.org/"},
        AddressCase{"LocalFile", "file:///etc/passwd", "http://file:///etc/passwd"},
        AddressCase{"ShorterThanThePrefix", "http:/", "http://http:/"},
        AddressCase{"Empty", "", "http://"}),
    [](const ::testing::TestParamInfo<AddressCase>& info) { return std::string(info.param.name); });

struct MailCase {
    const char* name;
    const char* value;
    const char* address;  // after a first address of "other@example.net"
    // When true, one message is expected and the address set before must survive.
    bool refused;
};

class MailAddressTest : public LinkTest, public ::testing::WithParamInterface<MailCase> {};

TEST_P(MailAddressTest, SetAddressNeedsAnAtSignAndPutsThePrefixInFrontUnlessPresent) {
    const MailCase& c = GetParam();
    TMail mail(form.get());
    mail.SetAddress("other@example.net");
    mail.SetAddress(c.value);
    EXPECT_EQ(mail.Address(), c.address);
    // The recorder has seen both calls, so an empty list also means that the first address raised
    // no message.
    if (!c.refused) {
        EXPECT_TRUE(dialogs.messages.empty());
        return;
    }
    // Must stop the test on failure, because messages[0] is read next.
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, kMailRefusal);
    EXPECT_EQ(dialogs.messages[0].caption, Application->Title());
}

// The at sign is required in addition to the prefix: "mailto:" alone has the prefix and is still
// refused. A capital "MAILTO:" does not count as the prefix and gets another in front.
INSTANTIATE_TEST_SUITE_P(
    Values, MailAddressTest,
    ::testing::Values(
        MailCase{"PrefixAbsent", "zubo@example.org", "mailto:zubo@example.org", false},
        MailCase{"PrefixPresent", "mailto:zubo@example.org", "mailto:zubo@example.org", false},
        MailCase{"PrefixInCapitals", "MAILTO:zubo@example.org", "mailto:MAILTO:zubo@example.org",
                 false},
        MailCase{"AnotherScheme", "http://zubo@example.org", "mailto:http://zubo@example.org",
                 false},
        MailCase{"NoAtSign", "zubo.example.org", "mailto:other@example.net", true},
        MailCase{"BarePrefix", "mailto:", "mailto:other@example.net", true},
        MailCase{"Empty", "", "mailto:other@example.net", true}),
    [](const ::testing::TestParamInfo<MailCase>& info) { return std::string(info.param.name); });

TEST_F(LinkTest, SettingTheAddressLeavesTextAndHintAndTheDescriptionLeavesTheAddress) {
    TLink link(form.get());
    TMail mail(form.get());
    // The casts give both list elements one type, which the braced list needs for deduction.
    for (TLink_base* label : {static_cast<TLink_base*>(&link), static_cast<TLink_base*>(&mail)}) {
        const std::string caption = label->Caption(), hint = label->Hint();
        // Contains an at sign so that the mail label accepts it too.
        label->SetAddress("someone@example.net");
        EXPECT_EQ(label->Caption(), caption);
        EXPECT_EQ(label->Description(), caption);
        EXPECT_EQ(label->Hint(), hint);
        // Read back instead of written out, because the two kinds store the value with different
        // prefixes.
        const std::string address = label->Address();
        label->SetDescription("Zubo");
        EXPECT_EQ(label->Caption(), "Zubo");
        EXPECT_EQ(label->Description(), "Zubo");
        EXPECT_EQ(label->Address(), address);
        EXPECT_EQ(label->Hint(), hint);
    }
}

// The maker is a function so that the label is constructed inside the test, after the cursor slot
// has been prepared.
struct DefaultsCase {
    const char* name;
    std::function<TLink_base*(TForm*)> make;
    const char* text;
    const char* address;
    const char* hint;
};

class NewLabelTest : public LinkTest, public ::testing::WithParamInterface<DefaultsCase> {};

TEST_P(NewLabelTest, ShowsItsDefaultAddressNavyAndUnderlinedWithItsHint) {
    const DefaultsCase& c = GetParam();
    // Each construction registers the module's (missing) link cursor again.
    Screen->SetCursors(crLink, LoadCursorA(nullptr, IDC_HAND));
    // A local owner, so the label is destroyed before the fixture's form that it was constructed
    // with.
    std::unique_ptr<TLink_base> label(c.make(form.get()));
    EXPECT_EQ(label->Caption(), c.text);
    EXPECT_EQ(label->Description(), c.text);
    EXPECT_EQ(label->Address(), c.address);
    EXPECT_EQ(label->Hint(), c.hint);
    EXPECT_TRUE(label->ShowHint());
    EXPECT_EQ(label->Font().Color(), clNavy);
    EXPECT_EQ(label->Font().Style(), TFontStyles{fsUnderline});
    EXPECT_EQ(label->InactiveColor(), clNavy);
    EXPECT_EQ(label->ActiveColor(), clBlack);
    EXPECT_FALSE(label->ShowAccelChar());
    EXPECT_FALSE(label->WordWrap());
    EXPECT_EQ(label->Cursor(), crLink);
    // The slot held the hand before construction, so finding the arrow proves that the constructor
    // wrote it. Without that preset, an arrow left by an earlier label would pass as well.
    EXPECT_EQ(Screen->Cursors(crLink), LoadCursorA(nullptr, IDC_ARROW));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, NewLabelTest,
    ::testing::Values(DefaultsCase{"Link", [](TForm* owner) { return new TLink(owner); },
                                   "http://www.example.org/zubo/", "http://www.example.org/zubo/",
                                   "Link to http://www.example.org/zubo/"},
                      DefaultsCase{"Mail", [](TForm* owner) { return new TMail(owner); },
                                   "zubo@example.org", "mailto:zubo@example.org",
                                   "Send a message to zubo@example.org"}),
    [](const ::testing::TestParamInfo<DefaultsCase>& info) {
        return std::string(info.param.name);
    });

TEST_F(LinkTest, HintShowsOverTheLabelThoughTheFormShowsNoHints) {
    TMail* mail = Place(new TMail(form.get()));
    // Rules out the form as the reason for the hint: it must come from the label's own ShowHint.
    ASSERT_FALSE(form->ShowHint());
    EXPECT_EQ(platform::WindowHintAt(form->Handle(), POINT{mail->Left() + 5, mail->Top() + 5}),
              "Send a message to zubo@example.org");
}

}  // namespace
}  // namespace link_tests
