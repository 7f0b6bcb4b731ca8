/*
 * Checks how Qt key events become Win32 virtual-key codes, first in the mapping function alone and
 * then through a shown form. The table hands a Qt key, modifiers and a scan code straight to the
 * mapping; the other tests type into the native widget and read what the form's OnKeyDown and a
 * message log receive.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "platform/win32/Keys.h"
#include "platform/window/KeyMap.h"
#include "platform/window/NativeWindow.h"
#include "support/WindowTestSupport.h"

namespace window_tests {
namespace {

TEST(KeyMapTest, DigitsOfTheMainRowKeepTheirCodeWhateverTheShiftAndKeypadDigitsDoNot) {
    struct Case {
        const char* what;
        int key;
        Qt::KeyboardModifiers modifiers;
        // The keyboard's own code for the key, or 0 when the event carries none. With 12, even
        // Key_section maps to '3'; with 0, the Qt key and modifiers have to be enough.
        quint32 scanCode;
        // 0 means that the mapping has no virtual key for this input.
        WORD expected;
    };
    const Case cases[] = {
        {"3", Qt::Key_3, Qt::NoModifier, 12, '3'},
        {"Shift+3 on X11", Qt::Key_NumberSign, Qt::ShiftModifier, 12, '3'},
        {"Shift+3 on a German layout", Qt::Key_section, Qt::ShiftModifier, 12, '3'},
        {"Shift+3 without key code", Qt::Key_NumberSign, Qt::ShiftModifier, 0, '3'},
        {"Shift+3 as Qt synthesises it", Qt::Key_3, Qt::ShiftModifier, 0, '3'},
        {"0", Qt::Key_0, Qt::NoModifier, 19, '0'},
        {"keypad 3", Qt::Key_3, Qt::KeypadModifier, 89, VK_NUMPAD0 + 3},
        {"keypad 3 without Num Lock", Qt::Key_PageDown, Qt::KeypadModifier, 89, VK_NEXT},
        {"Esc", Qt::Key_Escape, Qt::NoModifier, 9, VK_ESCAPE},
        {"a", Qt::Key_A, Qt::NoModifier, 38, 'A'},
        {"F4", Qt::Key_F4, Qt::AltModifier, 70, VK_F4},
        {"keypad minus", Qt::Key_Minus, Qt::KeypadModifier, 82, VK_SUBTRACT},
        {"main minus has no code of ours", Qt::Key_Minus, Qt::NoModifier, 20, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::VirtualKeyFor(c.key, c.modifiers, c.scanCode), c.expected) << c.what;
}

using KeyDeliveryTest = WindowTest;

bool IsModifier(WORD key) { return key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU; }

TEST_F(KeyDeliveryTest, KeyPressReachesOnKeyDownWithCodeAndShiftState) {
    auto form = MakeForm();
    form->Show();
    std::vector<std::pair<WORD, bool>> seen;
    form->SetOnKeyDown([&](TObject*, WORD& key, TShiftState shift) {
        // The modifier keys arrive as keys of their own, as on the platform.
        if (!IsModifier(key)) seen.emplace_back(key, shift.Contains(ssShift));
    });
    QWidget* native = platform::NativeWindowOf(form->Handle());
    QTest::keyClick(native, Qt::Key_3, Qt::ShiftModifier);
    QTest::keyClick(native, Qt::Key_3, Qt::KeypadModifier);
    QTest::keyClick(native, Qt::Key_Escape);
    // An ASSERT, since the lines below index three entries.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], std::make_pair(WORD('3'), true));
    // The keypad modifier changes the key's code but does not count as Shift.
    EXPECT_EQ(seen[1], std::make_pair(WORD(VK_NUMPAD0 + 3), false));
    EXPECT_EQ(seen[2], std::make_pair(WORD(VK_ESCAPE), false));
}

TEST_F(KeyDeliveryTest, AltKeysComeAsSystemKeysAndStillReachOnKeyDown) {
    auto form = MakeForm();
    form->Show();
    MessageLog log(form->Handle());
    std::vector<std::pair<WORD, bool>> seen;
    form->SetOnKeyDown([&](TObject*, WORD& key, TShiftState shift) {
        seen.emplace_back(key, shift.Contains(ssAlt));
    });
    QTest::keyClick(platform::NativeWindowOf(form->Handle()), Qt::Key_1, Qt::AltModifier);
    // Two, because the Alt key itself comes as a system key before the digit does.
    EXPECT_EQ(log.Count(WM_SYSKEYDOWN), 2);
    EXPECT_EQ(log.Count(WM_KEYDOWN), 0);
    // Alt is already part of the shift state in its own key press.
    EXPECT_EQ(seen, (std::vector<std::pair<WORD, bool>>{{VK_MENU, true}, {'1', true}}));
}

}  // namespace
}  // namespace window_tests
