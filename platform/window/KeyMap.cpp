/*
 * Turns a Qt key, its modifiers and the native key code into a Win32 virtual-key code.
 * VirtualKeyFor is a chain of tests in which the first match wins: keypad digits, the physical
 * digit row, ranges that convert by arithmetic, then two lookup tables. It keeps no state.
 */
#include "platform/window/KeyMap.h"

#include <array>
#include <utility>

#include "platform/win32/Keys.h"

namespace platform {
namespace {

// X11 (evdev) key codes of the main row: 10 is '1' through 18 '9', 19 is '0'.
constexpr quint32 kFirstDigitRowKeyCode = 10;
constexpr quint32 kLastDigitRowKeyCode = 19;

// Expects a code from 10 to 19, which the caller checks. Code 12 gives '1' + 2, that is '3'; 19
// needs its own case because '1' + 9 would run past '9'.
WORD DigitRowKey(quint32 keyCode) {
    if (keyCode == kLastDigitRowKeyCode) return '0';
    return static_cast<WORD>('1' + (keyCode - kFirstDigitRowKeyCode));
}

// Without a key code, the shifted digits of a US layout still name their key.
constexpr std::array<std::pair<int, char>, 10> kShiftedDigits{{
    {Qt::Key_Exclam, '1'},
    {Qt::Key_At, '2'},
    {Qt::Key_NumberSign, '3'},
    {Qt::Key_Dollar, '4'},
    {Qt::Key_Percent, '5'},
    {Qt::Key_AsciiCircum, '6'},
    {Qt::Key_Ampersand, '7'},
    {Qt::Key_Asterisk, '8'},
    {Qt::Key_ParenLeft, '9'},
    {Qt::Key_ParenRight, '0'},
}};

// Some Qt keys share one code, such as Tab and Backtab. The length is written out, so a new row
// needs a higher count to compile.
constexpr std::array<std::pair<int, WORD>, 27> kNamedKeys{{
    {Qt::Key_Escape, VK_ESCAPE},   {Qt::Key_Tab, VK_TAB},
    {Qt::Key_Backtab, VK_TAB},     {Qt::Key_Backspace, VK_BACK},
    {Qt::Key_Return, VK_RETURN},   {Qt::Key_Enter, VK_RETURN},
    {Qt::Key_Space, VK_SPACE},     {Qt::Key_PageUp, VK_PRIOR},
    {Qt::Key_PageDown, VK_NEXT},   {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME},       {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},           {Qt::Key_Right, VK_RIGHT},
    {Qt::Key_Down, VK_DOWN},       {Qt::Key_Insert, VK_INSERT},
    {Qt::Key_Delete, VK_DELETE},   {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL}, {Qt::Key_Alt, VK_MENU},
    {Qt::Key_Pause, VK_PAUSE},     {Qt::Key_CapsLock, VK_CAPITAL},
    {Qt::Key_NumLock, VK_NUMLOCK}, {Qt::Key_Slash, VK_DIVIDE},
    {Qt::Key_Minus, VK_SUBTRACT},  {Qt::Key_Plus, VK_ADD},
    {Qt::Key_Period, VK_DECIMAL},
}};

bool IsKeypadOnlyOperator(int key) {
    return key == Qt::Key_Slash || key == Qt::Key_Minus || key == Qt::Key_Plus ||
           key == Qt::Key_Period || key == Qt::Key_Asterisk;
}

}  // namespace

WORD VirtualKeyFor(int key, Qt::KeyboardModifiers modifiers, quint32 scanCode) {
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    // This must come before the plain digit test below, which would give the keypad's 5 the main
    // row's code '5' instead of VK_NUMPAD5.
    if (keypad && key >= Qt::Key_0 && key <= Qt::Key_9)
        return static_cast<WORD>(VK_NUMPAD0 + (key - Qt::Key_0));
    if (keypad && key == Qt::Key_Asterisk) return VK_MULTIPLY;
    // The position on the keyboard outranks the character: key code 10 gives '1' even where the
    // layout puts '&' on that key.
    if (!keypad && scanCode >= kFirstDigitRowKeyCode && scanCode <= kLastDigitRowKeyCode)
        return DigitRowKey(scanCode);
    // Qt numbers its digit and letter keys by their ASCII values, which are also their virtual-key
    // codes.
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<WORD>(key);
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<WORD>(key);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return static_cast<WORD>(VK_F1 + (key - Qt::Key_F1));
    // Reached when the key code is outside the digit row: Key_Exclam with key code 0 still gives
    // '1'.
    for (auto [qtKey, digit] : kShiftedDigits)
        if (key == qtKey && !keypad) return static_cast<WORD>(digit);
    for (auto [qtKey, code] : kNamedKeys) {
        if (key != qtKey) continue;
        // '/', '-', '+', '.' have codes of their own only on the keypad.
        if (IsKeypadOnlyOperator(key) && !keypad) return 0;
        return code;
    }
    return 0;
}

}  // namespace platform
