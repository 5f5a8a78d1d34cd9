/*
 * Checks, mostly from tables, how SDL keys turn into Windows key messages. The functions form a
 * chain: SDL's modifier bits become KeyModifiers, an SDL key becomes a virtual key, and the two
 * together decide the character and whether the key counts as a system key. Each step is tested
 * alone, with no window and no SDL start-up, so a failure here points at the mapping and not at
 * the message queue. Two answers mean nothing to send: virtual key 0 and character -1.
 */
#include "platform/sdl_keys.h"

#include <gtest/gtest.h>

#include "sim/controls.h"

namespace {

using sdlkeys::KeyModifiers;

TEST(VirtualKeyFromSdl, MapsTheKeysTheGameAndPlayersUse) {
  // Num Lock matters for the keypad: SDLK_KP_8 is 0x68 with it on and the up arrow with it off.
  struct Case {
    SDL_Keycode key;
    bool numLock;
    UINT expected;
  };
  // Function keys count up from 112, so F13 is 112 + 12 = 124. SDL's own codes jump between F12
  // and F13, which is why both sides of the gap have a row.
  const Case cases[] = {
      {SDLK_LEFT, false, kKeyLeft},
      {SDLK_UP, false, kKeyUp},
      {SDLK_RIGHT, false, kKeyRight},
      {SDLK_DOWN, false, kKeyDown},
      {SDLK_F1, false, 112},
      {SDLK_F2, false, kKeyF2},
      {SDLK_F10, false, 121},
      {SDLK_F12, false, 123},
      {SDLK_F13, false, 124},
      {SDLK_a, false, 'A'},
      {SDLK_z, false, 'Z'},
      {SDLK_0, false, '0'},
      {SDLK_9, false, '9'},
      {SDLK_ESCAPE, false, 27},
      {SDLK_RETURN, false, 13},
      {SDLK_KP_ENTER, false, 13},
      {SDLK_BACKSPACE, false, 8},
      {SDLK_TAB, false, 9},
      {SDLK_SPACE, false, 32},
      {SDLK_LSHIFT, false, 16},
      {SDLK_RSHIFT, false, 16},
      {SDLK_LCTRL, false, 17},
      {SDLK_RCTRL, false, 17},
      {SDLK_LALT, false, 18},
      {SDLK_RALT, false, 18},
      {SDLK_DELETE, false, 0x2E},
      {SDLK_MINUS, false, 0xBD},
      {SDLK_KP_8, true, 0x68},
      {SDLK_KP_8, false, kKeyUp},
      {SDLK_KP_4, false, kKeyLeft},
      {SDLK_KP_PERIOD, true, 0x6E},
      {SDLK_KP_PERIOD, false, 0x2E},
      // Keys without a code give no message at all.
      {SDLK_UNKNOWN, false, 0},
      {SDLK_AUDIOPLAY, false, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sdlkeys::virtualKeyFromSdl(c.key, c.numLock), c.expected)
        << "key " << c.key << " numLock " << c.numLock;
  }
}

TEST(CharacterForKey, FollowsShiftCapsLockCtrlAndTheUsLayout) {
  const KeyModifiers none;
  KeyModifiers shift;
  shift.shift = true;
  KeyModifiers caps;
  caps.capsLock = true;
  KeyModifiers shiftCaps = caps;
  shiftCaps.shift = true;
  KeyModifiers ctrl;
  ctrl.ctrl = true;
  KeyModifiers ctrlShift = ctrl;
  ctrlShift.shift = true;
  KeyModifiers alt;
  alt.alt = true;
  // Windows treats AltGr as Ctrl and Alt together. That pair gives no character for 'X', while Alt
  // alone gives 'x'.
  KeyModifiers altGr = ctrl;
  altGr.alt = true;

  struct Case {
    UINT vk;
    KeyModifiers mods;
    int expected;
  };
  // Ctrl with a letter gives its place in the alphabet, whatever Shift does: 'C' is 67, and 67 -
  // 64 = 3. Caps Lock acts on letters alone and cancels against Shift, so '1' stays '1' under it.
  const Case cases[] = {
      {'A', none, 'a'},       {'A', shift, 'A'},     {'A', caps, 'A'},      {'A', shiftCaps, 'a'},
      {'Z', none, 'z'},       {'A', ctrl, 1},        {'Z', ctrl, 26},       {'C', ctrlShift, 3},
      {'X', alt, 'x'},        {'X', altGr, -1},      {'1', none, '1'},      {'1', shift, '!'},
      {'0', shift, ')'},      {'1', caps, '1'},      {'1', ctrl, -1},       {VK_ESCAPE, none, 27},
      {VK_ESCAPE, shift, 27}, {VK_ESCAPE, ctrl, 27}, {VK_RETURN, none, 13}, {VK_RETURN, ctrl, 10},
      {VK_BACK, none, 8},     {VK_BACK, ctrl, 127},  {VK_TAB, none, 9},     {VK_SPACE, none, ' '},
      {VK_SPACE, shift, ' '}, {0xBD, none, '-'},     {0xBD, shift, '_'},    {0xBF, shift, '?'},
      {0xDE, shift, '"'},     {0xDB, ctrl, 27},      {0x60, none, '0'},     {0x69, none, '9'},
      {0x6E, none, '.'},      {VK_LEFT, none, -1},   {VK_UP, shift, -1},    {VK_F2, none, -1},
      {VK_F10, none, -1},     {VK_SHIFT, shift, -1}, {VK_MENU, alt, -1},    {0x2E, none, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sdlkeys::characterForKey(c.vk, c.mods), c.expected)
        << "vk " << c.vk << " shift " << c.mods.shift << " caps " << c.mods.capsLock << " ctrl "
        << c.mods.ctrl << " alt " << c.mods.alt;
  }
}

TEST(IsSystemKey, AltHeldAltItselfAndF10) {
  KeyModifiers alt;
  alt.alt = true;
  EXPECT_TRUE(sdlkeys::isSystemKey('X', alt));
  EXPECT_TRUE(sdlkeys::isSystemKey(VK_F2, alt));
  EXPECT_TRUE(sdlkeys::isSystemKey(VK_MENU, {}));  // Alt's own release comes without Alt held
  EXPECT_TRUE(sdlkeys::isSystemKey(VK_F10, {}));
  EXPECT_FALSE(sdlkeys::isSystemKey('X', {}));
  EXPECT_FALSE(sdlkeys::isSystemKey(VK_F2, {}));
  KeyModifiers shiftCtrl;
  // Shift and Ctrl never make a system key by themselves; only Alt, or the keys Alt and F10, do.
  shiftCtrl.shift = shiftCtrl.ctrl = true;
  EXPECT_FALSE(sdlkeys::isSystemKey(VK_LEFT, shiftCtrl));
}

TEST(ModifiersFromSdl, ReadsEitherSideOfEachModifierAndTheLocks) {
  EXPECT_TRUE(sdlkeys::modifiersFromSdl(KMOD_RSHIFT).shift);
  EXPECT_TRUE(sdlkeys::modifiersFromSdl(KMOD_LCTRL).ctrl);
  EXPECT_TRUE(sdlkeys::modifiersFromSdl(KMOD_RALT).alt);
  EXPECT_TRUE(sdlkeys::modifiersFromSdl(KMOD_CAPS).capsLock);
  EXPECT_TRUE(sdlkeys::modifiersFromSdl(KMOD_NUM).numLock);
  const KeyModifiers none = sdlkeys::modifiersFromSdl(KMOD_NONE);
  EXPECT_FALSE(none.shift || none.ctrl || none.alt || none.capsLock || none.numLock);
  // Modifier bits that KeyModifiers has no use for must not spill over into Shift.
  EXPECT_FALSE(sdlkeys::modifiersFromSdl(KMOD_GUI | KMOD_MODE).shift);
}

}  // namespace
