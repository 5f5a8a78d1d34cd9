/*
 * Builds Windows-style key messages from a virtual-key code and the modifiers held. keyMessage
 * makes the message number and lParam of a press or release; characterMessage later takes such a
 * press and asks characterForKey what it types. The functions keep no state, so the modifiers
 * passed in must be those of the moment of the key event.
 */
#include "platform/key_messages.h"

namespace platformkeys {
namespace {

// Shifted characters of the US layout for the keys that are not letters.
struct ShiftedPair {
  UINT virtualKey;
  char plain;
  char shifted;
};

// Searched from the top by characterForKey, after letters, keypad digits and Ctrl combinations are
// dealt with. Keys that Shift does not change carry the same character twice.
constexpr ShiftedPair kPrintableKeys[] = {
    {'0', '0', ')'},
    {'1', '1', '!'},
    {'2', '2', '@'},
    {'3', '3', '#'},
    {'4', '4', '$'},
    {'5', '5', '%'},
    {'6', '6', '^'},
    {'7', '7', '&'},
    {'8', '8', '*'},
    {'9', '9', '('},
    {VK_SPACE, ' ', ' '},
    {kVkSemicolon, ';', ':'},
    {kVkEquals, '=', '+'},
    {kVkComma, ',', '<'},
    {kVkMinus, '-', '_'},
    {kVkPeriod, '.', '>'},
    {kVkSlash, '/', '?'},
    {kVkBackquote, '`', '~'},
    {kVkLeftBracket, '[', '{'},
    {kVkBackslash, '\\', '|'},
    {kVkRightBracket, ']', '}'},
    {kVkQuote, '\'', '"'},
    {kVkMultiply, '*', '*'},
    {kVkAdd, '+', '+'},
    {kVkSubtract, '-', '-'},
    {kVkDivide, '/', '/'},
    {kVkDecimal, '.', '.'},
};

}  // namespace

int characterForKey(UINT virtualKey, const KeyModifiers& mods) {
  // Ctrl with Alt is AltGr, which gives nothing more on the US layout.
  if (mods.ctrl && mods.alt) return -1;
  // Letter keys have the codes of the capital letters, so Ctrl+C gives 1 + 2 = 3. Shift and Caps
  // Lock together cancel out to a small letter.
  if (virtualKey >= 'A' && virtualKey <= 'Z') {
    const int index = static_cast<int>(virtualKey - 'A');
    if (mods.ctrl) return 1 + index;
    return (mods.shift != mods.capsLock ? 'A' : 'a') + index;
  }
  switch (virtualKey) {
    case VK_ESCAPE:
      return 27;
    case VK_RETURN:
      return mods.ctrl ? 10 : 13;
    case VK_BACK:
      return mods.ctrl ? 127 : 8;
    case VK_TAB:
      return mods.ctrl ? -1 : 9;
    default:
      break;
  }
  if (virtualKey >= kVkNumpad0 && virtualKey <= kVkNumpad0 + 9) {
    return mods.ctrl ? -1 : '0' + static_cast<int>(virtualKey - kVkNumpad0);
  }
  // Returns in every case, so Ctrl never reaches the table below: Ctrl+1 yields no character.
  if (mods.ctrl) {
    // The control characters a PC keyboard gives besides Ctrl+letter.
    if (virtualKey == kVkLeftBracket) return 27;
    if (virtualKey == kVkBackslash) return 28;
    if (virtualKey == kVkRightBracket) return 29;
    if (virtualKey == VK_SPACE) return ' ';
    return -1;
  }
  for (const ShiftedPair& p : kPrintableKeys) {
    if (p.virtualKey == virtualKey) return mods.shift ? p.shifted : p.plain;
  }
  return -1;
}

bool isSystemKey(UINT virtualKey, const KeyModifiers& mods) {
  // The Alt key itself is named too, so its own messages are system ones even when mods.alt is not
  // set.
  return mods.alt || virtualKey == VK_MENU || virtualKey == VK_F10;
}

KeyMessage keyMessage(UINT virtualKey, bool down, bool repeat, const KeyModifiers& mods) {
  const bool system = isSystemKey(virtualKey, mods);
  KeyMessage m{};
  if (down) {
    m.message = system ? WM_SYSKEYDOWN : WM_KEYDOWN;
  } else {
    m.message = system ? WM_SYSKEYUP : WM_KEYUP;
  }
  m.lParam = 1;  // repeat count: one event comes per repeat
  if (mods.alt) m.lParam |= kKeyAltDownBit;
  // A key being released was down before, so a release carries this bit as well. A repeat with Alt
  // held gives 0x60000001.
  if (!down || repeat) m.lParam |= kKeyPreviouslyDownBit;
  if (!down) m.lParam |= kKeyReleasedBit;
  return m;
}

bool characterMessage(const MSG& key, const KeyModifiers& mods, MSG* character) {
  if (key.message != WM_KEYDOWN && key.message != WM_SYSKEYDOWN) return false;
  const int ch = characterForKey(static_cast<UINT>(key.wParam), mods);
  // The caller's character is written only when the answer is true.
  if (ch < 0) return false;
  *character = key;
  character->message = key.message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
  character->wParam = static_cast<WPARAM>(ch);
  return true;
}

bool isCloseShortcut(WPARAM virtualKey, LPARAM lParam) {
  // The message number is not looked at, and a release with Alt held matches too, so the caller
  // must ask only about key-down messages.
  return virtualKey == kVkF4 && (lParam & kKeyAltDownBit) != 0;
}

}  // namespace platformkeys
