// What a virtual-key code means for the key messages on every platform the
// layer serves: the codes beyond the ones the game names, the lParam bits,
// the character a press yields and which keys are system keys. Pure
// functions over plain values.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace platformkeys {

// Virtual-key codes the layer produces beyond the ones the game names.
inline constexpr UINT kVkPause = 0x13;
inline constexpr UINT kVkCapsLock = 0x14;
inline constexpr UINT kVkPageUp = 0x21;
inline constexpr UINT kVkPageDown = 0x22;
inline constexpr UINT kVkEnd = 0x23;
inline constexpr UINT kVkHome = 0x24;
inline constexpr UINT kVkPrintScreen = 0x2C;
inline constexpr UINT kVkInsert = 0x2D;
inline constexpr UINT kVkDelete = 0x2E;
inline constexpr UINT kVkLeftWindows = 0x5B;
inline constexpr UINT kVkRightWindows = 0x5C;
inline constexpr UINT kVkApplication = 0x5D;
inline constexpr UINT kVkNumpad0 = 0x60;  // through 0x69 for 9
inline constexpr UINT kVkMultiply = 0x6A;
inline constexpr UINT kVkAdd = 0x6B;
inline constexpr UINT kVkSubtract = 0x6D;
inline constexpr UINT kVkDecimal = 0x6E;
inline constexpr UINT kVkDivide = 0x6F;
inline constexpr UINT kVkF4 = 0x73;
inline constexpr UINT kVkF24 = 0x87;
inline constexpr UINT kVkNumLock = 0x90;
inline constexpr UINT kVkScrollLock = 0x91;
inline constexpr UINT kVkSemicolon = 0xBA;  // ; :
inline constexpr UINT kVkEquals = 0xBB;     // = +
inline constexpr UINT kVkComma = 0xBC;      // , <
inline constexpr UINT kVkMinus = 0xBD;      // - _
inline constexpr UINT kVkPeriod = 0xBE;     // . >
inline constexpr UINT kVkSlash = 0xBF;      // / ?
inline constexpr UINT kVkBackquote = 0xC0;  // ` ~
inline constexpr UINT kVkLeftBracket = 0xDB;
inline constexpr UINT kVkBackslash = 0xDC;
inline constexpr UINT kVkRightBracket = 0xDD;
inline constexpr UINT kVkQuote = 0xDE;

// The lParam of the key messages the layer makes, as on Windows: the repeat
// count in the low 16 bits (always 1: one event comes per repeat), and
// the context (Alt held), previous-state and transition bits.
inline constexpr LPARAM kKeyRepeatCountMask = 0xFFFF;
inline constexpr LPARAM kKeyAltDownBit = LPARAM{1} << 29;
inline constexpr LPARAM kKeyPreviouslyDownBit = LPARAM{1} << 30;
inline constexpr LPARAM kKeyReleasedBit = static_cast<LPARAM>(std::uintptr_t{1} << 31);

// The modifier state that matters for key messages and characters.
struct KeyModifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool capsLock = false;
  bool numLock = false;
};

// The character code a press of the key yields with the US layout, or -1
// when it yields none (arrows, function keys, modifiers, ...).
int characterForKey(UINT virtualKey, const KeyModifiers& mods);

// Alt held, or F10, makes a key a system key (WM_SYSKEYDOWN / WM_SYSKEYUP).
bool isSystemKey(UINT virtualKey, const KeyModifiers& mods);

// The message number and lParam of a key going down (or repeating) or up.
struct KeyMessage {
  UINT message;
  LPARAM lParam;
};
KeyMessage keyMessage(UINT virtualKey, bool down, bool repeat, const KeyModifiers& mods);

// For TranslateMessage: the character message (WM_CHAR or WM_SYSCHAR, same
// window and lParam) a key message yields, with its time left to the caller.
// False for key messages that yield none and for other messages.
bool characterMessage(const MSG& key, const KeyModifiers& mods, MSG* character);

// Alt+F4, which asks the window to close (DefWindowProcA's WM_SYSKEYDOWN).
bool isCloseShortcut(WPARAM virtualKey, LPARAM lParam);

}  // namespace platformkeys
