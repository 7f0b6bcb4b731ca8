// The caption bar's buttons and the hyperlink labels as assistive technologies
// see them through Qt's accessibility interfaces.

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCoreApplication>

#include "CaptionTestSupport.h"
#include "LinkTestSupport.h"
#include "platform/window/NativeWindow.h"

namespace {

// Asks Qt for the interface of the native window behind the form, the same entry point assistive
// technologies use.
QAccessibleInterface* FormInterface(TForm& form) {
    return QAccessible::queryAccessibleInterface(platform::NativeWindowOf(form.Handle()));
}

// The form's shown push buttons by name.
std::vector<std::string> ShownButtons(QAccessibleInterface* form) {
    // Names are gathered in child order, so comparisons with a list check the order of the buttons
    // too.
    std::vector<std::string> names;
    for (int i = 0; i < form->childCount(); ++i) {
        QAccessibleInterface* child = form->child(i);
        // A hidden button can still be among the children, marked invisible, so the role alone
        // does not tell what is shown.
        if (child->role() == QAccessible::PushButton && !child->state().invisible)
            names.push_back(child->text(QAccessible::Name).toStdString());
    }
    return names;
}

// Gives the first child with that name, or nullptr when there is none.
QAccessibleInterface* ChildNamed(QAccessibleInterface* form, const QString& name) {
    for (int i = 0; i < form->childCount(); ++i)
        if (form->child(i)->text(QAccessible::Name) == name) return form->child(i);
    return nullptr;
}

// Events are processed after the action so that whatever it posted has been delivered before the
// caller checks the result.
void PressAction(QAccessibleInterface* element) {
    element->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCoreApplication::processEvents();
}

}  // namespace

namespace caption_tests {
namespace {

using CaptionAccessibilityTest = ShownCaptionTest;

TEST_F(CaptionAccessibilityTest, ShownButtonsArePushButtonsNamedByKindAtTheirBoxes) {
    // Help shows only on a dialog's bar.
    Open({biSystemMenu, biMinimize, biMaximize, biHelp});
    QAccessibleInterface* formInterface = FormInterface(*form);
    EXPECT_EQ(ShownButtons(formInterface),
              (std::vector<std::string>{"Close", "Minimize", "Maximize"}));
    RECT window;
    GetWindowRect(form->Handle(), &window);
    // Box counts from the window's corner, while accessibility rectangles are in screen
    // coordinates and hold width and height instead of right and bottom. A box of {20, 4, 36, 18}
    // in a window at (100, 50) is expected as QRect(120, 54, 16, 14).
    const RECT box = caption->MinimizeButton->Box();
    EXPECT_EQ(ChildNamed(formInterface, "Minimize")->rect(),
              QRect(window.left + box.left, window.top + box.top, box.right - box.left,
                    box.bottom - box.top));
}

TEST_F(CaptionAccessibilityTest, FormWithoutIconsShowsNoButtons) {
    Open({});
    EXPECT_TRUE(ShownButtons(FormInterface(*form)).empty());
}

TEST_F(CaptionAccessibilityTest, HelpIsShownAloneAndItsPressSendsItsSystemCommand) {
    // The dialog style lets Help appear; minimize and maximize are not among the icons, so Close
    // and Help remain.
    Open({biSystemMenu, biHelp}, bsDialog);
    EXPECT_EQ(ShownButtons(FormInterface(*form)), (std::vector<std::string>{"Close", "Help"}));
    PressAction(ChildNamed(FormInterface(*form), "Help"));
    // The count is asserted first: the loop below would pass without checking anything if no
    // command had been sent.
    ASSERT_EQ(behind->Count(WM_SYSCOMMAND), 1);
    for (const TMessage& m : behind->messages)
        if (m.Msg == WM_SYSCOMMAND) {
            EXPECT_EQ(m.WParam, SC_CONTEXTHELP);
        }
}

}  // namespace
}  // namespace caption_tests

namespace link_tests {
namespace {

TEST_F(LinkTest, LinkIsNamedByItsTextAndDescribedByItsAddress) {
    auto* link = Place(new TMail(form.get()));
    link->SetDescription("Write to us");
    // The address is given bare; both the accessible description and the opened target are
    // expected with "mailto:" in front.
    link->SetAddress("zubo@example.org");
    form->Show();
    QAccessibleInterface* element = ChildNamed(FormInterface(*form), "Write to us");
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->role(), QAccessible::Link);
    EXPECT_TRUE(element->state().linked);
    EXPECT_EQ(element->text(QAccessible::Description), "mailto:zubo@example.org");
    // The press has to end in the same request to the desktop as following the link, which
    // desktop.opened records.
    PressAction(element);
    EXPECT_EQ(desktop.opened, (std::vector<std::string>{"mailto:zubo@example.org"}));
}

}  // namespace
}  // namespace link_tests
