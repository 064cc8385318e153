#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/sdl/key_translate.h"
#include "platform/sdl/sdl_platform.h"

using plat::translate_key;

TEST(KeyTranslate, KeysWithoutACharacterGiveZeroAndTheScanCode) {
  struct Case {
    SDL_Keycode key;
    uint16_t mod;
    std::vector<uint8_t> bytes;
  };
  const std::vector<Case> cases = {
      {SDLK_RETURN, 0, {13}},          {SDLK_KP_ENTER, 0, {13}},       {SDLK_ESCAPE, 0, {27}},
      {SDLK_BACKSPACE, 0, {8}},        {SDLK_TAB, 0, {9}},             {SDLK_F1, 0, {0, 59}},
      {SDLK_F2, KMOD_SHIFT, {0, 60}},  {SDLK_F10, 0, {0, 68}},         {SDLK_UP, 0, {0, 72}},
      {SDLK_DOWN, 0, {0, 80}},         {SDLK_LEFT, 0, {0, 75}},        {SDLK_RIGHT, 0, {0, 77}},
      {SDLK_PAGEUP, 0, {0, 73}},       {SDLK_PAGEDOWN, 0, {0, 81}},    {SDLK_HOME, 0, {0, 71}},
      {SDLK_END, 0, {0, 79}},          {SDLK_DELETE, 0, {0, 83}},
      // The numeric pad: digits with Num Lock, the movement keys without it.
      {SDLK_KP_1, KMOD_NUM, {'1'}},    {SDLK_KP_5, KMOD_NUM, {'5'}},   {SDLK_KP_9, KMOD_NUM, {'9'}},
      {SDLK_KP_0, KMOD_NUM, {'0'}},    {SDLK_KP_8, 0, {0, 72}},        {SDLK_KP_2, 0, {0, 80}},
      {SDLK_KP_7, 0, {0, 71}},         {SDLK_KP_3, 0, {0, 81}},        {SDLK_KP_5, 0, {}},
      {SDLK_KP_MINUS, 0, {'-'}},       {SDLK_KP_PLUS, KMOD_NUM, {'+'}},
      // Undo and redo.
      {SDLK_z, KMOD_LCTRL, {26}},      {SDLK_y, KMOD_RCTRL, {25}},     {SDLK_z, KMOD_LCTRL | KMOD_LSHIFT, {25}},
      {SDLK_z, KMOD_LCTRL | KMOD_LALT, {}},
      // Printable keys come through text input, so the key event itself gives nothing.
      {SDLK_a, 0, {}},                 {SDLK_SPACE, 0, {}},            {SDLK_LSHIFT, KMOD_SHIFT, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(translate_key(c.key, c.mod), c.bytes) << SDL_GetKeyName(c.key) << " " << c.mod;
}

TEST(ProgramLookup, QetBinComesFirstThenPath) {
  const std::string dir = ::testing::TempDir();
  // The result is compared as text, so find_program must join directory, slash and name in just
  // this way, even if the directory already ends in a slash.
  const std::string prog = dir + "/qet_fake_prog";
  std::FILE* f = std::fopen(prog.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs("#!/bin/sh\n", f);
  std::fclose(f);
  chmod(prog.c_str(), 0755);
  setenv("QET_BIN", dir.c_str(), 1);
  EXPECT_EQ(plat::find_program("qet_fake_prog"), prog);
  EXPECT_EQ(plat::find_program("../qet_fake_prog"), "") << "only bare names are looked up";
  unsetenv("QET_BIN");
  // The file still exists, so finding nothing now shows that the earlier hit came through QET_BIN.
  EXPECT_EQ(plat::find_program("qet_fake_prog"), "");
  EXPECT_NE(plat::find_program("sh"), "") << "found on PATH";
  std::remove(prog.c_str());
}
