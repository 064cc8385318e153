// The window backend against SDL's offscreen video driver: events pushed into SDL's queue come out
// as the programs read them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <cstdlib>
#include <filesystem>

#include "platform/platform.h"
#include "platform/window_identity.h"
#include "platform/window_settings.h"

namespace {

// The settings of the windows these tests open, away from the user's and from other test processes.
const std::string kConfigHome = ::testing::TempDir() + "qet_sdl_config_" + std::to_string(::getpid());
struct RemoveConfigHome {
  ~RemoveConfigHome() {
    std::error_code ec;
    std::filesystem::remove_all(kConfigHome, ec);
  }
} remove_config_home;

std::unique_ptr<plat::Platform> window(const std::string& script = "", const std::string& log = "", int scale = 1,
                                       bool fullscreen = false) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("XDG_CONFIG_HOME", kConfigHome.c_str(), 1);
  plat::Options o;
  o.scale = scale;
  o.fullscreen = fullscreen;
  o.script = script;
  o.log = log;
  return plat::make_platform(o, "sdltest");
}

void push_key(SDL_Keycode k, uint16_t mod = 0) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = k;
  e.key.keysym.mod = mod;
  SDL_PushEvent(&e);
}

void push_text(const char* t) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  std::snprintf(e.text.text, sizeof e.text.text, "%s", t);
  SDL_PushEvent(&e);
}

std::vector<int> read_all_keys(plat::Platform& p) {
  std::vector<int> keys;
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
  while (std::chrono::steady_clock::now() < end)
    while (p.key_waiting()) keys.push_back(p.read_key());
  return keys;
}

}  // namespace

TEST(SdlBackend, KeysTextAndTheNumericPad) {
  auto p = window();
  push_text("a");
  push_key(SDLK_F1);
  push_key(SDLK_KP_1, KMOD_NUM);  // Num Lock on: the host's text says which digit
  push_text("1");
  push_key(SDLK_KP_8);  // Num Lock off: no text follows, the movement key stands
  push_text("\xc3\xa9Z");  // a non-ASCII character is dropped, the rest kept
  push_key(SDLK_RETURN);
  EXPECT_EQ(read_all_keys(*p), (std::vector<int>{'a', 0, 59, '1', 0, 72, 'Z', 13}));
}

TEST(SdlBackend, FullScreenKeysAreTheWindowsNotTheProgramsAndTheTitleIsSet) {
  auto p = window();
  p->set_title("hublan \xe2\x80\x94 main menu");
  EXPECT_STREQ(SDL_GetWindowTitle(SDL_GetWindowFromID(1)), "hublan \xe2\x80\x94 main menu");
  push_key(SDLK_F11);
  push_key(SDLK_RETURN, KMOD_LALT);
  push_key(SDLK_F11);
  push_key(SDLK_RETURN, KMOD_LALT);
  push_key(SDLK_RETURN);
  EXPECT_EQ(read_all_keys(*p), std::vector<int>{13});
}

TEST(SdlBackend, ButtonPressesAreCountedWithTheirPosition) {
  auto p = window();
  EXPECT_TRUE(p->mouse_reset());
  for (int i = 0; i < 2; ++i) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_RIGHT;
    e.button.x = 700;  // beyond the screen: kept inside the limits
    e.button.y = 30 + i;
    SDL_PushEvent(&e);
  }
  read_all_keys(*p);
  const plat::PressReading r = p->mouse_presses(plat::kRight);
  EXPECT_EQ(r.count, 2);
  EXPECT_EQ(r.x, 639);
  EXPECT_EQ(r.y, 31);
  EXPECT_EQ(p->mouse_presses(plat::kRight).count, 0);
  EXPECT_EQ(p->mouse_position().buttons, 2) << "right button still held";
}

TEST(SdlBackend, ClosingTheWindowCallsTheHandlerOnceAndEnds) {
  auto p = window();
  int calls = 0;
  p->set_close_handler([&] { ++calls; });
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  int status = -1;
  try {
    read_all_keys(*p);
  } catch (const plat::ProgramExit& x) {
    status = x.status;
  }
  EXPECT_EQ(status, 0);
  EXPECT_EQ(calls, 1);
}

TEST(SdlBackend, ScriptLogAndRealPauses) {
  const std::string script = ::testing::TempDir() + std::to_string(::getpid()) + "qet_sdl.script";
  const std::string log = ::testing::TempDir() + std::to_string(::getpid()) + "qet_sdl.log";
  std::FILE* f = std::fopen(script.c_str(), "w");
  std::fputs("key Q\n", f);
  std::fclose(f);
  auto p = window(script, log);
  EXPECT_EQ(read_all_keys(*p), std::vector<int>{'Q'});
  p->screen().text(8, 8, 2, "HI");
  const auto t0 = std::chrono::steady_clock::now();
  p->tone(880, 60);
  p->pause_ms(40);
  EXPECT_GE(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(100));
  p.reset();
  f = std::fopen(log.c_str(), "r");
  ASSERT_NE(f, nullptr);
  std::string content;
  for (int c; (c = std::fgetc(f)) != EOF;) content += static_cast<char>(c);
  std::fclose(f);
  EXPECT_EQ(content, "text 8 8 2 \"HI\"\ntone 880 60\n");
  std::remove(script.c_str());
  std::remove(log.c_str());
}

TEST(SdlBackend, EmptyPollsWaitOnTheWindowAtTheOldPaceOfACountedLoop) {
  // 32 empty polls a millisecond: a counted polling wait of 4096 polls lasts about 128 ms, never a spin.
  auto p = window();
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < 4096; ++i) p->key_waiting();
  const auto took = std::chrono::steady_clock::now() - t0;
  EXPECT_GE(took, std::chrono::milliseconds(120));
  EXPECT_LT(took, std::chrono::seconds(2));
  // A key ends the wait it arrives in: it is read at the next poll.
  push_key(SDLK_ESCAPE);
  int polls = 0;
  while (!p->key_waiting() && polls < 5000) ++polls;
  EXPECT_LT(polls, 1100);
  EXPECT_EQ(p->read_key(), 27);
}

namespace {

// Runs f with standard error going to a file; gives back what was written there.
template <typename F>
std::string capture_stderr(F&& f) {
  const std::string path = ::testing::TempDir() + std::to_string(::getpid()) + "qet_stderr.txt";
  std::fflush(stderr);
  const int saved = ::dup(2);
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ::dup2(fd, 2);
  ::close(fd);
  f();
  std::fflush(stderr);
  ::dup2(saved, 2);
  ::close(saved);
  std::ifstream in(path);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::remove(path.c_str());
  return text;
}

}  // namespace

TEST(SdlBackend, WithoutASoundDeviceTonesAreQuietPausesSaidOnce) {
  for (const char* driver : {"no-such-sound-driver", "alsa"}) {
    unsetenv("QET_SOUND_MISSING");
    auto p = window();
    setenv("SDL_AUDIODRIVER", driver, 1);
    std::chrono::steady_clock::duration took{};
    const std::string err = capture_stderr([&] {
      const auto t0 = std::chrono::steady_clock::now();
      p->tone(440, 50);
      p->tone(880, 50);
      took = std::chrono::steady_clock::now() - t0;
    });
    const auto lines = std::count(err.begin(), err.end(), '\n');
    if (std::string(driver) == "alsa") {
      EXPECT_LE(lines, 1) << err;  // a machine with a sound card plays the tones and says nothing
    } else {
      EXPECT_EQ(lines, 1) << err;
      EXPECT_NE(err.find("no sound"), std::string::npos) << err;
    }
    EXPECT_GE(took, std::chrono::milliseconds(100)) << "tones keep their length";
    p.reset();
  }
  unsetenv("QET_SOUND_MISSING");
}

namespace {

std::pair<int, int> window_size() {
  int w = 0, h = 0;
  SDL_GetWindowSize(SDL_GetWindowFromID(1), &w, &h);
  return {w, h};
}

}  // namespace

TEST(SdlBackend, TheWindowOpensAsItWasLeftUnlessTheCommandLineSaysOtherwise) {
  std::filesystem::remove_all(kConfigHome);
  {
    auto p = window("", "", 0);  // no settings yet: the default (the dummy desktop is 1024 x 768)
    EXPECT_EQ(window_size(), std::make_pair(640, 480));
    SDL_SetWindowSize(SDL_GetWindowFromID(1), 1000, 750);
    read_all_keys(*p);  // the resize arrives as the program polls
  }
  EXPECT_EQ(plat::load_window_settings(), (plat::WindowSettings{1000, 750, false}));
  {
    auto p = window("", "", 0);
    EXPECT_EQ(window_size(), std::make_pair(1000, 750));
    push_key(SDLK_F11);  // full screen on: kept, and the window's own size with it
    read_all_keys(*p);
  }
  EXPECT_EQ(plat::load_window_settings(), (plat::WindowSettings{1000, 750, true}));
  {
    auto p = window("", "", 0);
    EXPECT_NE(SDL_GetWindowFlags(SDL_GetWindowFromID(1)) & SDL_WINDOW_FULLSCREEN, 0u);
  }
  {
    auto p = window("", "", 1);  // --scale wins, and asks for a window
    EXPECT_EQ(window_size(), std::make_pair(640, 480));
    EXPECT_EQ(SDL_GetWindowFlags(SDL_GetWindowFromID(1)) & SDL_WINDOW_FULLSCREEN, 0u);
  }
  EXPECT_EQ(plat::load_window_settings(), (plat::WindowSettings{640, 480, false}));
  {
    auto p = window("", "", 0, true);  // --fullscreen wins over a window left windowed
    EXPECT_NE(SDL_GetWindowFlags(SDL_GetWindowFromID(1)) & SDL_WINDOW_FULLSCREEN, 0u);
  }
  EXPECT_EQ(plat::load_window_settings(), (plat::WindowSettings{640, 480, true}));
  // A damaged file gives the default, and is replaced by a sound one at the end.
  std::FILE* f = std::fopen(plat::window_settings_path().c_str(), "w");
  std::fputs("width=huge\n", f);
  std::fclose(f);
  {
    auto p = window("", "", 0);
    EXPECT_EQ(window_size(), std::make_pair(640, 480));
  }
  EXPECT_EQ(plat::load_window_settings(), (plat::WindowSettings{640, 480, false}));
}
