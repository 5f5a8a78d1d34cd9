#include "platform/sdl_keys.h"

namespace sdlkeys {
namespace {

struct KeyPair {
  SDL_Keycode key;
  UINT virtualKey;
};

// Keys whose code is not derived from a run of letters, digits or function keys.
constexpr KeyPair kNamedKeys[] = {
    {SDLK_BACKSPACE, VK_BACK},
    {SDLK_TAB, VK_TAB},
    {SDLK_RETURN, VK_RETURN},
    {SDLK_RETURN2, VK_RETURN},
    {SDLK_KP_ENTER, VK_RETURN},
    {SDLK_LSHIFT, VK_SHIFT},
    {SDLK_RSHIFT, VK_SHIFT},
    {SDLK_LCTRL, VK_CONTROL},
    {SDLK_RCTRL, VK_CONTROL},
    {SDLK_LALT, VK_MENU},
    {SDLK_RALT, VK_MENU},
    {SDLK_PAUSE, kVkPause},
    {SDLK_CAPSLOCK, kVkCapsLock},
    {SDLK_ESCAPE, VK_ESCAPE},
    {SDLK_SPACE, VK_SPACE},
    {SDLK_PAGEUP, kVkPageUp},
    {SDLK_PAGEDOWN, kVkPageDown},
    {SDLK_END, kVkEnd},
    {SDLK_HOME, kVkHome},
    {SDLK_LEFT, VK_LEFT},
    {SDLK_UP, VK_UP},
    {SDLK_RIGHT, VK_RIGHT},
    {SDLK_DOWN, VK_DOWN},
    {SDLK_PRINTSCREEN, kVkPrintScreen},
    {SDLK_INSERT, kVkInsert},
    {SDLK_DELETE, kVkDelete},
    {SDLK_LGUI, kVkLeftWindows},
    {SDLK_RGUI, kVkRightWindows},
    {SDLK_APPLICATION, kVkApplication},
    {SDLK_KP_MULTIPLY, kVkMultiply},
    {SDLK_KP_PLUS, kVkAdd},
    {SDLK_KP_MINUS, kVkSubtract},
    {SDLK_KP_DIVIDE, kVkDivide},
    {SDLK_NUMLOCKCLEAR, kVkNumLock},
    {SDLK_SCROLLLOCK, kVkScrollLock},
    {SDLK_SEMICOLON, kVkSemicolon},
    {SDLK_EQUALS, kVkEquals},
    {SDLK_COMMA, kVkComma},
    {SDLK_MINUS, kVkMinus},
    {SDLK_PERIOD, kVkPeriod},
    {SDLK_SLASH, kVkSlash},
    {SDLK_BACKQUOTE, kVkBackquote},
    {SDLK_LEFTBRACKET, kVkLeftBracket},
    {SDLK_BACKSLASH, kVkBackslash},
    {SDLK_RIGHTBRACKET, kVkRightBracket},
    {SDLK_QUOTE, kVkQuote},
};

// Keypad keys: with Num Lock on, the digit (or point); off, the navigation key.
struct KeypadKey {
  SDL_Keycode key;
  UINT withNumLock;
  UINT withoutNumLock;
};

constexpr KeypadKey kKeypadKeys[] = {
    {SDLK_KP_0, kVkNumpad0 + 0, kVkInsert},  {SDLK_KP_1, kVkNumpad0 + 1, kVkEnd},
    {SDLK_KP_2, kVkNumpad0 + 2, VK_DOWN},    {SDLK_KP_3, kVkNumpad0 + 3, kVkPageDown},
    {SDLK_KP_4, kVkNumpad0 + 4, VK_LEFT},    {SDLK_KP_5, kVkNumpad0 + 5, 0},
    {SDLK_KP_6, kVkNumpad0 + 6, VK_RIGHT},   {SDLK_KP_7, kVkNumpad0 + 7, kVkHome},
    {SDLK_KP_8, kVkNumpad0 + 8, VK_UP},      {SDLK_KP_9, kVkNumpad0 + 9, kVkPageUp},
    {SDLK_KP_PERIOD, kVkDecimal, kVkDelete},
};

// Shifted characters of the US layout for the keys that are not letters.
struct ShiftedPair {
  UINT virtualKey;
  char plain;
  char shifted;
};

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

KeyModifiers modifiersFromSdl(unsigned sdlMod) {
  KeyModifiers mods;
  mods.shift = (sdlMod & KMOD_SHIFT) != 0;
  mods.ctrl = (sdlMod & KMOD_CTRL) != 0;
  mods.alt = (sdlMod & KMOD_ALT) != 0;
  mods.capsLock = (sdlMod & KMOD_CAPS) != 0;
  mods.numLock = (sdlMod & KMOD_NUM) != 0;
  return mods;
}

UINT virtualKeyFromSdl(SDL_Keycode key, bool numLock) {
  if (key >= SDLK_a && key <= SDLK_z) return 'A' + static_cast<UINT>(key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return '0' + static_cast<UINT>(key - SDLK_0);
  if (key >= SDLK_F1 && key <= SDLK_F12) return VK_F1 + static_cast<UINT>(key - SDLK_F1);
  if (key >= SDLK_F13 && key <= SDLK_F24) return VK_F1 + 12 + static_cast<UINT>(key - SDLK_F13);
  for (const KeypadKey& k : kKeypadKeys) {
    if (k.key == key) return numLock ? k.withNumLock : k.withoutNumLock;
  }
  for (const KeyPair& k : kNamedKeys) {
    if (k.key == key) return k.virtualKey;
  }
  return 0;
}

int characterForKey(UINT virtualKey, const KeyModifiers& mods) {
  // Ctrl with Alt is AltGr, which gives nothing more on the US layout.
  if (mods.ctrl && mods.alt) return -1;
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
  return mods.alt || virtualKey == VK_MENU || virtualKey == VK_F10;
}

}  // namespace sdlkeys
