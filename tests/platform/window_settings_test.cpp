// What the desktop keeps of the suite's windows: the remembered size and full screen, the ASCII title,
// the icon's pixels.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/app_icon.h"
#include "platform/platform.h"
#include "platform/window_identity.h"
#include "platform/window_settings.h"
#include "tests/common/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// XDG_CONFIG_HOME and HOME pointed into a fresh directory for one test, put back afterwards.
class ConfigHome : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* v : {"XDG_CONFIG_HOME", "HOME"}) {
      const char* old = std::getenv(v);
      saved_.emplace_back(v, old ? std::optional<std::string>(old) : std::nullopt);
    }
    setenv("XDG_CONFIG_HOME", (tmp_.path() / "config").c_str(), 1);
    setenv("HOME", (tmp_.path() / "home").c_str(), 1);
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      if (value) setenv(name.c_str(), value->c_str(), 1);
      else unsetenv(name.c_str());
    }
  }
  fs::path file() const { return tmp_.path() / "config" / "qet" / "window"; }

  qet_test::TempDir tmp_{"window_settings"};
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(ConfigHome, TheFileIsUnderTheConfigHomeOrTheHomesConfig) {
  EXPECT_EQ(plat::window_settings_path(), file().string());
  setenv("XDG_CONFIG_HOME", "relative/config", 1);  // not absolute: not to be used
  EXPECT_EQ(plat::window_settings_path(), (tmp_.path() / "home" / ".config" / "qet" / "window").string());
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(plat::window_settings_path(), (tmp_.path() / "home" / ".config" / "qet" / "window").string());
}

TEST_F(ConfigHome, WrittenThenReadBackAndAMissingDirectoryIsMade) {
  EXPECT_FALSE(plat::load_window_settings());
  const plat::WindowSettings s{1000, 750, true};
  ASSERT_TRUE(plat::save_window_settings(s));
  EXPECT_EQ(plat::load_window_settings(), s);
  EXPECT_EQ(fs::status(tmp_.path() / "config").permissions() & fs::perms::all, fs::perms::owner_all);
  // Nothing but the file itself is left there (the temporary file was renamed over it).
  EXPECT_EQ(std::distance(fs::directory_iterator(file().parent_path()), fs::directory_iterator()), 1);
}

TEST_F(ConfigHome, ADamagedOrUnreadableFileCountsAsNone) {
  ASSERT_TRUE(plat::save_window_settings({1280, 960, false}));
  const std::vector<std::string> damaged = {
      "",                                           // empty
      "width=1280\nheight=960\n",                   // a key missing
      "width=1280\nheight=960\nfullscreen=2\n",     // not a yes or no
      "width=12x0\nheight=960\nfullscreen=0\n",     // not a number
      "width=1280\nheight=960\nfullscreen=0\nwidth=640\n",  // a key twice
      "width=1280\nheight=960\nfullscreen=0\ncolour=3\n",   // a key not ours
      "width=99999\nheight=960\nfullscreen=0\n",    // beyond any window
      "width=40\nheight=30\nfullscreen=0\n",        // too small to use
      "width=1280\nheight=960\nfullscreen=0\ngarbage\n",
      "\x89PNG\r\n\x1a\n",
      std::string(5000, '#') + "\nwidth=1280\nheight=960\nfullscreen=0\n",  // far longer than ours
  };
  for (const std::string& text : damaged) {
    qet_test::put_file(file(), qet_test::Bytes(text.begin(), text.end()));
    EXPECT_FALSE(plat::load_window_settings()) << text.substr(0, 60);
  }
  // Comments, blank lines and CR LF line ends are fine.
  EXPECT_EQ(plat::parse_window_settings("# kept\r\n\r\nfullscreen=1\r\nheight=480\r\nwidth=640\r\n"),
            (plat::WindowSettings{640, 480, true}));
  // A directory where the file should be: neither read nor written over.
  fs::remove(file());
  fs::create_directory(file());
  EXPECT_FALSE(plat::load_window_settings());
  EXPECT_FALSE(plat::save_window_settings({640, 480, false}));
  EXPECT_TRUE(fs::is_directory(file()));
}

TEST_F(ConfigHome, AHeadlessRunNeitherReadsNorWritesIt) {
  char arg0[] = "test", headless[] = "--headless";
  char* argv[] = {arg0, headless, nullptr};
  auto run = [&] {
    return plat::run_program(2, argv, "test", [](plat::Platform& p, const std::vector<std::string>&) {
      p.screen().text(0, 0, 15, "X");
    });
  };
  EXPECT_EQ(run(), 0);
  EXPECT_FALSE(fs::exists(tmp_.path() / "config")) << "a headless run made the settings";
  ASSERT_TRUE(plat::save_window_settings({1000, 750, false}));
  const auto before = fs::last_write_time(file());
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(fs::last_write_time(file()), before);
  EXPECT_EQ(plat::load_window_settings(), (plat::WindowSettings{1000, 750, false}));
}

TEST(WindowIdentity, TitlesInPlainAscii) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"hublan \xE2\x80\x94 main menu", "hublan - main menu"},
      {"ZANO \xE2\x80\x94 THE RIVER CAMPAIGN (AA.OPS)", "ZANO - THE RIVER CAMPAIGN (AA.OPS)"},
      {"QET", "QET"},
      {"caf\xC3\xA9 \xE2\x80\x93 \xF0\x9F\x8E\xB2", "caf? - ?"},  // other characters, an en dash
      {"cut \xE2\x80", "cut ??"},                                   // a sequence broken off
      {"\xFF\x80x", "??x"},
  };
  for (const auto& [utf8, ascii] : cases) EXPECT_EQ(plat::ascii_title(utf8), ascii) << utf8;
}

TEST(AppIcon, EverySizeIsAHexClusterOnAClearBackground) {
  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    const std::vector<uint8_t> px = plat::app_icon_rgba(size);
    ASSERT_EQ(px.size(), static_cast<size_t>(size * size * 4));
    auto at = [&](int x, int y) { return &px[(static_cast<size_t>(y) * size + x) * 4]; };
    // The corners are clear, the middle solid.
    for (auto [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}})
      EXPECT_EQ(at(x, y)[3], 0) << size;
    EXPECT_EQ(at(size / 2, size / 2)[3], 255) << size;
    // The counter's red face and the dark outlines are big enough to see at every size.
    int red = 0, dark = 0;
    for (int i = 0; i < size * size; ++i) {
      const uint8_t* p = &px[static_cast<size_t>(i) * 4];
      red += p[3] == 255 && p[0] > 150 && p[1] < 100 && p[2] < 100;
      dark += p[3] == 255 && p[0] < 60 && p[1] < 60 && p[2] < 60;
    }
    EXPECT_GE(red, size * size / 60) << size;
    EXPECT_GE(dark, size * size / 20) << size;
  }
  const std::string svg = plat::app_icon_svg();
  EXPECT_NE(svg.find("viewBox=\"0 0 256 256\""), std::string::npos);
  EXPECT_EQ(svg.find("<text"), std::string::npos) << "no letters";
}

}  // namespace
