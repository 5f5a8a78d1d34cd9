// Keyboard translation of the SDL layer: SDL keycodes to virtual-key codes.
// Pure functions over plain values, so they are checked without a display.
// The characters and system keys that follow from a virtual-key code are
// every platform's (platform/key_messages.h).
#pragma once

#include <SDL_keycode.h>

#include "platform/key_messages.h"
#include "platform/platform.h"

namespace sdlkeys {

using namespace platformkeys;

KeyModifiers modifiersFromSdl(unsigned sdlMod);

// The virtual-key code of an SDL key, 0 for keys the layer does not map.
// Keypad digits and the keypad point give the navigation keys when Num Lock
// is off, as a PC keyboard does.
UINT virtualKeyFromSdl(SDL_Keycode key, bool numLock);

}  // namespace sdlkeys
