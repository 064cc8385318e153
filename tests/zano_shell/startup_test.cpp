// Start-up questions and defaults, the palette, the memory figures and the clock across midnight.
#include "game/shell/startup.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "game/core/clock.h"
#include "game/core/memory.h"
#include "game/shell/command_loop.h"
#include "game_fixture.h"
#include "platform/files.h"

namespace zano {
namespace {

using testing::Table;

TEST(FastDraw, OfferedOnlyForLargeMaps) {
  struct Case {
    int maxx, maxy;
    bool want;
  };
  const Case cases[] = {{74, 74, false}, {100, 40, false}, {100, 50, true}, {50, 100, true},
                        {75, 67, true},  {75, 66, false},  {253, 19, false}, {253, 20, true}};
  for (const Case& c : cases) {
    Table t(c.maxx, c.maxy);
    EXPECT_EQ(fast_draw_offered(*t.g), c.want) << c.maxx << "x" << c.maxy;
  }
}

TEST(FastDraw, TheQuestionSetsTheOption) {
  Table yes(100, 50, "key Enter\n");
  yes.run([&] { ask_fast_draw(*yes.g); });
  EXPECT_EQ(yes.g->opt.zoom1_fast_draw, 1);
  EXPECT_TRUE(yes.logged("text 227 121 9 \"ZOOM 1 FAST DRAW OPTION\""));
  EXPECT_TRUE(yes.logged("text 167 220 15 \"BE DISPLAYED NORMALLY.\""));
  EXPECT_TRUE(yes.logged("text 163 270 10 \"NO - ALWAYS DRAW HEXLINES AND HEXSIDES.\""));
  EXPECT_EQ(yes.pixel(147, 108), 0);  // the screen under the box is back

  Table no(100, 50, "key Down\nkey Enter\n");
  no.run([&] { ask_fast_draw(*no.g); });
  EXPECT_EQ(no.g->opt.zoom1_fast_draw, 0);

  // A small map is never asked, and an earlier setting does not survive.
  Table small(74, 74, "");
  small.g->opt.zoom1_fast_draw = 1;
  EXPECT_EQ(small.run([&] { ask_fast_draw(*small.g); }), -1);
  EXPECT_EQ(small.g->opt.zoom1_fast_draw, 0);
  EXPECT_TRUE(small.log().empty());
}

TEST(AutosaveQuestion, OnlyDTurnsItOff) {
  struct Case {
    const char* key;
    int want;
  };
  const Case cases[] = {{"D", 0}, {"d", 0}, {"x", 1}, {"Enter", 1}, {"F1", 1}};
  for (const Case& c : cases) {
    Table t(40, 30, std::string("key ") + c.key + "\n");
    t.g->opt.autosave = 7;
    EXPECT_EQ(t.run([&] { ask_autosave(*t.g); }), -1) << c.key;
    EXPECT_EQ(t.g->opt.autosave, c.want) << c.key;
    EXPECT_TRUE(t.logged("text 235 220 11 \"QET AUTOSAVE FEATURE:\""));
    EXPECT_TRUE(t.logged("text 127 260 15 \"SAVED AUTOMATICALLY TO THE FILE: 'AUTOSAV.OPS'.\""));
    EXPECT_TRUE(t.logged("text 127 310 10 \"FEATURE, HIT 'D'.  OTHERWISE, HIT ANY OTHER KEY\""));
    EXPECT_EQ(t.pixel(300, 300), 0) << "the screen is cleared";
  }
}

TEST(StartUp, PaletteAndDefaults) {
  Table t(40, 30);
  Game& g = *t.g;
  g.white = g.black = 0;
  program_palette(g);
  const uint8_t ega[16] = {7, 63, 20, 27, 60, 54, 46, 18, 56, 4, 1, 5, 16, 2, 32, 0};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(t.p->screen().palette(i), ega[i]) << i;
  EXPECT_EQ(g.white, 1);
  EXPECT_EQ(g.black, 15);
  EXPECT_EQ(g.magenta, 11);

  g.opt.draw_names_flag = 1;
  g.opt.scroll_jump_size = {2, 2, 4};
  g.opt.sum_val = {5, 5, 5};
  g.opt.attack_sequence = 1;
  g.opt.history_delay = 9;
  g.opt.diesides = 20;
  g.opt.num_dice_to_roll = 3;
  g.ui.sound_on = 0;
  g.opt.use_mapsheets = 0;
  g.opt.current_unit_class = 4;
  g.map.placename_color = 3;  // as the map left it
  set_start_defaults(g);
  EXPECT_EQ(g.opt.draw_names_flag, 62);
  EXPECT_EQ(g.opt.scroll_jump_size, (std::array<uint8_t, 3>{10, 6, 2}));
  EXPECT_EQ(g.opt.sum_val, (std::array<uint8_t, 3>{0, 1, 2}));
  EXPECT_EQ(g.opt.attack_sequence, 2);
  EXPECT_EQ(g.opt.history_delay, 5);
  EXPECT_EQ(g.opt.diesides, 6);
  EXPECT_EQ(g.opt.num_dice_to_roll, 1);
  EXPECT_EQ(g.ui.sound_on, 1);
  EXPECT_EQ(g.opt.use_mapsheets, 1);
  EXPECT_EQ(g.opt.current_unit_class, 0);
  EXPECT_EQ(g.map.placename_color, 3);
}

TEST(Memory, FreeBytesFollowTheLoadedTables) {
  Table t(0, 0);
  Game& g = *t.g;
  g.map.hex.clear();
  g.unit_in_hex.clear();
  const uint32_t empty = free_memory_bytes(g);
  EXPECT_LE(empty, kArenaBytes);
  EXPECT_GT(empty, kArenaBytes - 1000);

  g.syms.terrain_window[0].zoom3 = plat::Bitmap{56, 56, std::vector<uint8_t>(56 * 56)};
  EXPECT_EQ(free_memory_bytes(g), empty - 56 * 56);
  g.saved.history.assign(2500, 20);
  EXPECT_EQ(free_memory_bytes(g), empty - 56 * 56 - 2499);
  EXPECT_EQ(free_memory_kb(g), free_memory_bytes(g) / 1000);

  // More than the arena holds leaves nothing free rather than wrapping.
  for (auto& s : g.syms.unitsym) s.z3 = plat::Bitmap{60, 60, std::vector<uint8_t>(3600)};
  EXPECT_EQ(free_memory_bytes(g), 0u);
  EXPECT_EQ(kb_field(-5), 0);
  EXPECT_EQ(kb_field(70000), 32767);
}

TEST(Clock, ElapsedTicksAcrossMidnight) {
  struct Case {
    uint32_t now, then, want;
  };
  const Case cases[] = {
      {100, 50, 50},
      {50, 50, 0},
      {20, kTicksPerDay - 10, 30},  // the counter restarted at midnight in between
      {0, kTicksPerDay - 1, 1},
      {kTicksPerDay - 1, 0, kTicksPerDay - 1},
      {5, 0xFFFFFFF0u, 5},          // a nonsense start counts from midnight
  };
  for (const Case& c : cases) EXPECT_EQ(ticks_since(c.now, c.then), c.want) << c.now << " " << c.then;
}

// The autosave timer run by the command loop, with the clock passing midnight during the wait.
class AutosaveTimer : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("zano_core_autosave_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
  }
  void TearDown() override {
    std::filesystem::current_path(old_);
    std::filesystem::remove_all(dir_);
  }
  bool saved_after(int wait_ms, int autosave) {
    const uint32_t start = kTicksPerDay - 200;  // eleven seconds before midnight
    Table t(40, 30, "wait " + std::to_string(wait_ms) + "\nkey 6\n", false, start);
    t.g->opt.autosave = static_cast<uint8_t>(autosave);
    t.g->last_autosave = start;
    t.g->map_file_name = "AA.MAP";
    t.g->game_loaded = true;
    t.run([&] { command_loop(*t.g); });
    const bool shown = t.logged_text("GAME AUTO SAVE");
    EXPECT_EQ(shown, plat::files::exists("AUTOSAV.OPS"));
    plat::files::remove("AUTOSAV.OPS");
    return shown;
  }
  std::filesystem::path dir_, old_;
};

TEST_F(AutosaveTimer, ThirtyMinutesCountAcrossMidnight) {
  EXPECT_FALSE(saved_after(1'700'000, 1));  // 28 minutes: not yet
  EXPECT_TRUE(saved_after(1'850'000, 1));   // 31 minutes
  EXPECT_FALSE(saved_after(1'850'000, 0));  // the timer never saves when autosave is off
}

}  // namespace
}  // namespace zano
