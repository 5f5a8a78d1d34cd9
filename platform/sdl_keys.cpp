/*
 * Turns SDL's keycodes and modifier bits into virtual-key codes and plain flags for building key
 * messages. For a key event the caller first unpacks the modifier mask, then passes its Num Lock
 * flag to the key lookup, because some keypad keys change their code with it. The lookup computes
 * letters, digits and function keys by offset and searches two constant tables for the rest.
 * Nothing here keeps state between calls.
 */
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

// Keypad 5 has no navigation key here, so without Num Lock it yields 0, the same answer as an
// unmapped key.
constexpr KeypadKey kKeypadKeys[] = {
    {SDLK_KP_0, kVkNumpad0 + 0, kVkInsert},  {SDLK_KP_1, kVkNumpad0 + 1, kVkEnd},
    {SDLK_KP_2, kVkNumpad0 + 2, VK_DOWN},    {SDLK_KP_3, kVkNumpad0 + 3, kVkPageDown},
    {SDLK_KP_4, kVkNumpad0 + 4, VK_LEFT},    {SDLK_KP_5, kVkNumpad0 + 5, 0},
    {SDLK_KP_6, kVkNumpad0 + 6, VK_RIGHT},   {SDLK_KP_7, kVkNumpad0 + 7, kVkHome},
    {SDLK_KP_8, kVkNumpad0 + 8, VK_UP},      {SDLK_KP_9, kVkNumpad0 + 9, kVkPageUp},
    {SDLK_KP_PERIOD, kVkDecimal, kVkDelete},
};

}  // namespace

KeyModifiers modifiersFromSdl(unsigned sdlMod) {
  KeyModifiers mods;
  // The shift, ctrl and alt masks each join a left and a right bit, so either key sets the flag.
  mods.shift = (sdlMod & KMOD_SHIFT) != 0;
  mods.ctrl = (sdlMod & KMOD_CTRL) != 0;
  mods.alt = (sdlMod & KMOD_ALT) != 0;
  mods.capsLock = (sdlMod & KMOD_CAPS) != 0;
  mods.numLock = (sdlMod & KMOD_NUM) != 0;
  return mods;
}

UINT virtualKeyFromSdl(SDL_Keycode key, bool numLock) {
  // SDL's letter keycodes are lowercase ASCII, virtual keys uppercase: SDLK_d lies 3 past SDLK_a
  // and gives 'A' + 3 = 'D'.
  if (key >= SDLK_a && key <= SDLK_z) return 'A' + static_cast<UINT>(key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return '0' + static_cast<UINT>(key - SDLK_0);
  if (key >= SDLK_F1 && key <= SDLK_F12) return VK_F1 + static_cast<UINT>(key - SDLK_F1);
  // SDL numbers F13 to F24 apart from F1 to F12, so this run needs its own base: F14 gives 0x70 +
  // 12 + 1 = 0x7D.
  if (key >= SDLK_F13 && key <= SDLK_F24) return VK_F1 + 12 + static_cast<UINT>(key - SDLK_F13);
  for (const KeypadKey& k : kKeypadKeys) {
    if (k.key == key) return numLock ? k.withNumLock : k.withoutNumLock;
  }
  for (const KeyPair& k : kNamedKeys) {
    if (k.key == key) return k.virtualKey;
  }
  // On 0, translateKeyEvent drops the event without making a message.
  return 0;
}

}  // namespace sdlkeys
