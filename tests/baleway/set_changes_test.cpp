// A set's three files change as one: a resize, an import or an export stopped after any of its steps is
// finished (or undone) at the next start, so the set always reads as its old or its new form.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "baleway/file_ops.h"
#include "formats/symbol_set_tools.h"
#include "platform/file_change.h"
#include "tests/common/temp_dir.h"

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using Files = std::map<std::string, Bytes>;

namespace {

using baleway::Kind;

size_t g_stop_after = 0;

// Runs work in a child that is killed (ends at once) after step `stop` of its change; true when the
// work ran to its end before that.
bool run_stopped_after(size_t stop, const std::function<void()>& work) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    g_stop_after = stop;
    plat::files::detail::after_change_step = [](size_t i) {
      if (i == g_stop_after) ::_exit(7);
    };
    work();
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Every file of dir, hidden ones included.
Files files_of(const fs::path& dir) {
  Files out;
  for (const auto& e : fs::directory_iterator(dir))
    out[e.path().filename().string()] = e.is_regular_file() ? qet_test::get_file(e.path()) : Bytes{'/'};
  return out;
}

void put_all(const fs::path& dir, const Files& f) {
  for (const auto& [name, bytes] : f) qet_test::put_file(dir / name, bytes);
}

const Bytes kOldHeader = {3, 15, 28, 'O', 'L', 'D'};
const Bytes kNewHeader = {3, 20, 28, 'O', 'L', 'D'};

class SetChanges : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directory(game_);
    fs::create_directory(usb_);
  }
  qet_test::TempDir tmp_{"set_changes"};
  const fs::path game_ = tmp_.path() / "game";
  const fs::path usb_ = tmp_.path() / "usb";
  baleway::Announce quiet_ = [](const std::string&, const std::string&) {};
};

}  // namespace

TEST_F(SetChanges, AStoppedResizeIsFinishedAtTheNextStart) {
  const Files before = {{"AB.SET", kOldHeader}, {"AB.TER", {'{', 'O', ':', 1}}};
  const Files after = {{"AB.SET", kNewHeader}, {"AB.TER", {'{', 'N', ':', 1, 1}}};
  for (size_t stop = 0; stop < 2; ++stop) {
    SCOPED_TRACE(stop);
    fs::remove_all(game_);
    fs::create_directory(game_);
    put_all(game_, before);
    formats::SetHeader h;
    h.zoom2 = 20;
    const bool ran = run_stopped_after(stop, [&] {
      fs::current_path(game_);
      formats::replace_terrain_and_header("AB.TER", after.at("AB.TER"), "AB.SET", h);
    });
    EXPECT_FALSE(ran);
    plat::files::tidy_dir(plat::files::Dir(game_.string()));
    EXPECT_EQ(files_of(game_), after);
  }
}

TEST_F(SetChanges, AStoppedSetImportIsWholeOrAbsentAtTheNextStart) {
  put_all(usb_, {{"forest.set", kOldHeader}, {"FOREST.TER", {'{', 'T', ':'}}, {"forest.sym", {'{', 'U', ':'}}});
  const Files imported = {{"AA.SET", {3, 15, 28, 'P', 'I', 'N', 'E', 'S'}},
                          {"AA.TER", {'{', 'T', ':'}},
                          {"AA.SYM", {'{', 'U', ':'}}};
  for (size_t stop = 0; stop < 3; ++stop) {
    SCOPED_TRACE(stop);
    fs::remove_all(game_);
    fs::create_directory(game_);
    const bool ran = run_stopped_after(stop, [&] {
      baleway::import_files(game_.string(), {usb_.string(), "forest.set", Kind::symbol_set, "PINES", "", "AA"}, quiet_);
    });
    EXPECT_FALSE(ran);
    EXPECT_EQ(fs::exists(game_ / "AA.SET"), stop == 2) << "the header is claimed last";
    plat::files::tidy_dir(plat::files::Dir(game_.string()));
    EXPECT_EQ(files_of(game_), imported);
  }
}

TEST_F(SetChanges, AStoppedExportIsFinishedOrUndoneAtTheNextStart) {
  put_all(game_, {{"AC.SET", kNewHeader}, {"AC.TER", {'{', 'N', ':'}}, {"AC.SYM", {'{', 'S', ':'}}});
  const Files old_set = {{"PINES.SET", kOldHeader}, {"PINES.TER", {'{', 'O', ':'}}};
  const Files new_set = {{"PINES.SET", kNewHeader}, {"PINES.TER", {'{', 'N', ':'}}, {"PINES.SYM", {'{', 'S', ':'}}};
  for (size_t stop = 0; stop < 3; ++stop) {
    for (const bool blocked : {false, true}) {
      SCOPED_TRACE(std::to_string(stop) + (blocked ? " blocked" : ""));
      fs::remove_all(usb_);
      fs::create_directory(usb_);
      put_all(usb_, old_set);
      const auto plan = baleway::plan_export(game_.string(), "AC.SET", Kind::symbol_set, usb_.string(), "pines");
      ASSERT_TRUE(plan);
      EXPECT_FALSE(run_stopped_after(stop, [&] { baleway::run_export(*plan, quiet_); }));
      // A directory where the new unit file should go: the change cannot be finished, so it is undone.
      if (blocked && stop < 2) fs::create_directory(usb_ / "PINES.SYM");
      plat::files::tidy_dir(plat::files::Dir(usb_.string()));
      Files expected = blocked && stop < 2 ? old_set : new_set;
      if (blocked && stop < 2) expected["PINES.SYM"] = Bytes{'/'};
      EXPECT_EQ(files_of(usb_), expected);
    }
  }
}

TEST_F(SetChanges, AFailedExportOverASetLeavesTheOldSetByteForByte) {
  put_all(game_, {{"AC.SET", kNewHeader}, {"AC.TER", {'{', 'N', ':'}}});
  put_all(usb_, {{"BATTLE.SET", kOldHeader}});
  fs::create_directory(usb_ / "BATTLE.TER");
  const auto plan = baleway::plan_export(game_.string(), "AC.SET", Kind::symbol_set, usb_.string(), "battle");
  ASSERT_TRUE(plan);
  EXPECT_FALSE(baleway::run_export(*plan, quiet_));
  EXPECT_EQ(files_of(usb_), (Files{{"BATTLE.SET", kOldHeader}, {"BATTLE.TER", {'/'}}}));
}
