// Imports, exports and deletes on real directories, and the typed path's mapping onto the host.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "baleway/file_ops.h"
#include "baleway/paths.h"
#include "platform/files.h"
#include "tests/common/temp_dir.h"

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

namespace {

using baleway::Kind;

// Checks the file operations by running them between two real directories, one as the game's and
// one as an outside medium, and comparing names and bytes afterwards. The fixture makes both
// directories afresh for each test, so the tests share no files and can run in any order. Import
// tests choose or pass a two-letter base name, export tests make a plan and then run it, and
// failures are judged by what is left on disk as well as by the result. The path and drive tests
// at the end compare computed strings and lists.
class FileOps : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directory(game_);
    fs::create_directory(usb_);
  }
  static void put(const fs::path& p, const Bytes& b) { qet_test::put_file(p, b); }
  static Bytes get(const fs::path& p) { return qet_test::get_file(p); }
  static std::vector<std::string> names(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    // Directory iteration has no fixed order, so the names are sorted before they are compared.
    std::sort(out.begin(), out.end());
    return out;
  }
  // Must stay ahead of the two paths, which are built from it: members are initialised in the
  // order of their declaration.
  qet_test::TempDir tmp_{"baleway_ops"};
  const std::string game_ = (tmp_.path() / "game").string();
  const std::string usb_ = (tmp_.path() / "usb").string();
  baleway::Announce quiet_ = [](const std::string&, const std::string&) {};
};

// Three bytes and then the title. An import keeps the three and puts the new title in place of the
// rest.
const Bytes kHeader = {3, 15, 28, 'W', 'O', 'O', 'D', 'S'};
const Bytes kTer = {'{', 'G', 'R', 'A', 'S', 'S', ':', 1, 2, 3};
const Bytes kSym = {'{', 'I', 'N', 'F', ':', 1, 1, 5};

// AA is taken by a header and AB by a lower-case terrain file alone, so AC is the first free name.
// The source files differ in case too, and all three must still be found as one set.
TEST_F(FileOps, ASetTakesTheFirstNameNoneOfWhoseFilesExist) {
  put(game_ + "/AA.SET", kHeader);
  put(game_ + "/ab.ter", kTer);  // an orphan terrain file still takes AB
  put(usb_ + "/forest.set", kHeader);
  put(usb_ + "/FOREST.TER", kTer);
  put(usb_ + "/Forest.Sym", kSym);
  const auto base = baleway::free_import_name(game_, Kind::symbol_set);
  ASSERT_EQ(base, "AC");
  std::vector<std::string> announced;
  ASSERT_TRUE(baleway::import_files(game_, {usb_, "forest.set", Kind::symbol_set, "PINES", "", *base},
                                    [&](const std::string&, const std::string& to) { announced.push_back(to); }));
  EXPECT_EQ(get(game_ + "/AC.SET"), (Bytes{3, 15, 28, 'P', 'I', 'N', 'E', 'S'}));
  EXPECT_EQ(get(game_ + "/AC.TER"), kTer);
  EXPECT_EQ(get(game_ + "/AC.SYM"), kSym);
  // One announcement per file, with the full target path, in the order header, terrain, units.
  EXPECT_EQ(announced, (std::vector<std::string>{game_ + "/AC.SET", game_ + "/AC.TER", game_ + "/AC.SYM"}));
  // Capitals sort before small letters, which puts ab.ter last. Its presence also shows that the
  // import left it alone.
  EXPECT_EQ(names(game_), (std::vector<std::string>{"AA.SET", "AC.SET", "AC.SYM", "AC.TER", "ab.ter"}));
}

TEST_F(FileOps, ASetWithoutUnitSymbolsCopiesWhatItHas) {
  put(usb_ + "/XY.SET", kHeader);
  put(usb_ + "/XY.TER", kTer);
  // An absent unit file is no error, unlike one that is there but can't be read, as in the next
  // test.
  ASSERT_TRUE(baleway::import_files(game_, {usb_, "XY.SET", Kind::symbol_set, "WOODS", "", "AA"}, quiet_));
  EXPECT_EQ(names(game_), (std::vector<std::string>{"AA.SET", "AA.TER"}));
}

TEST_F(FileOps, AFailedCopyLeavesNothingBehind) {
  put(usb_ + "/XY.SET", kHeader);
  fs::create_directory(usb_ + "/XY.TER");  // there, but not a file that can be read
  EXPECT_FALSE(baleway::import_files(game_, {usb_, "XY.SET", Kind::symbol_set, "WOODS", "", "AA"}, quiet_));
  // The readable header must not stay behind without its terrain file, so the game directory has
  // to be empty again.
  EXPECT_TRUE(names(game_).empty());
  // A damaged source is refused before anything is written.
  put(usb_ + "/BAD.OPS", Bytes(30, 'x'));
  EXPECT_FALSE(baleway::import_files(game_, {usb_, "BAD.OPS", Kind::saved_game, "T", "AA.MAP", "AA"}, quiet_));
  // This header has a zero as its second byte and no title after the three bytes.
  put(usb_ + "/BAD.SET", {3, 0, 28});
  EXPECT_FALSE(baleway::import_files(game_, {usb_, "BAD.SET", Kind::symbol_set, "T", "", "AA"}, quiet_));
  EXPECT_TRUE(names(game_).empty());
}

TEST_F(FileOps, ImportsNeverOverwrite) {
  put(game_ + "/aa.ops", {1, 2, 3});
  // The names differ only in case, yet they count as the same file. On a host that tells case
  // apart, a plain exclusive create would succeed here.
  EXPECT_EQ(baleway::create_exclusive(game_ + "/AA.OPS", Bytes{9}), baleway::Create::exists);
  EXPECT_EQ(get(game_ + "/aa.ops"), (Bytes{1, 2, 3}));
  // A saved game starts with its title and its map's name, each closed by byte 254. The import
  // replaces these two fields and carries over the bytes behind them, here 0 and 1.
  put(usb_ + "/G.OPS", {'G', 254, 'A', '.', 'M', 'A', 'P', 254, 0, 1});
  // A name taken after it was chosen makes the copy fail, not replace it.
  EXPECT_FALSE(baleway::import_files(game_, {usb_, "G.OPS", Kind::saved_game, "NEW", "CD.MAP", "AA"}, quiet_));
  EXPECT_EQ(get(game_ + "/aa.ops"), (Bytes{1, 2, 3}));
  EXPECT_EQ(baleway::free_import_name(game_, Kind::saved_game), "AB");
  ASSERT_TRUE(baleway::import_files(game_, {usb_, "G.OPS", Kind::saved_game, "NEW", "CD.MAP", "AB"}, quiet_));
  EXPECT_EQ(get(game_ + "/AB.OPS"), (Bytes{'N', 'E', 'W', 254, 'C', 'D', '.', 'M', 'A', 'P', 254, 0, 1}));
}

// All 676 pairs from AA to ZZ exist, but only as maps. Names are counted by kind, so the first
// saved game can still be AA.
TEST_F(FileOps, AllNamesTaken) {
  for (char a = 'A'; a <= 'Z'; ++a)
    for (char b = 'A'; b <= 'Z'; ++b) put(game_ + "/" + std::string{a, b} + ".MAP", {});
  EXPECT_FALSE(baleway::free_import_name(game_, Kind::map));
  EXPECT_EQ(baleway::free_import_name(game_, Kind::saved_game), "AA");
}

TEST_F(FileOps, ExportCopiesTheBytesAndRefusesBadNamesAndItself) {
  // The body holds another 254 behind the two fields, so an export that split or rewrote the file
  // at that byte would show up in the comparison.
  const Bytes game = {'B', 254, 'A', 'B', '.', 'M', 'A', 'P', 254, 0, 3, 250, 254};
  put(game_ + "/AB.OPS", game);
  // The typed name has no extension and is in small letters; the export makes it BATTLE.OPS.
  auto plan = baleway::plan_export(game_, "AB.OPS", Kind::saved_game, usb_, "battle");
  ASSERT_TRUE(plan);
  EXPECT_FALSE(plan->replaces);
  ASSERT_TRUE(baleway::run_export(*plan, quiet_));
  EXPECT_EQ(get(usb_ + "/BATTLE.OPS"), game);

  // A typed name may not be empty or hold a dot or a slash, so it can't lead out of the chosen
  // directory or bring its own extension.
  for (const char* bad : {"", "../X", "SUB/X", "A.B", ".."})
    EXPECT_FALSE(baleway::plan_export(game_, "AB.OPS", Kind::saved_game, usb_, bad)) << bad;
  EXPECT_FALSE(baleway::plan_export(game_, "AB.OPS", Kind::saved_game, game_, "ab"));  // onto itself
  // A hard link is the same file under another path, so comparing paths isn't enough. Writing to
  // it would write over the source.
  fs::create_hard_link(game_ + "/AB.OPS", usb_ + "/LINKED.OPS");
  EXPECT_FALSE(baleway::plan_export(game_, "AB.OPS", Kind::saved_game, usb_, "LINKED"));
  EXPECT_FALSE(baleway::plan_export(game_, "ZZ.OPS", Kind::saved_game, usb_, "X"));  // no source

  // Over an existing file in another case: that file is replaced, no second one appears.
  put(usb_ + "/old.ops", {7});
  plan = baleway::plan_export(game_, "AB.OPS", Kind::saved_game, usb_, "OLD");
  ASSERT_TRUE(plan && plan->replaces);
  ASSERT_TRUE(baleway::run_export(*plan, quiet_));
  EXPECT_EQ(get(usb_ + "/old.ops"), game);
  EXPECT_FALSE(fs::exists(usb_ + "/OLD.OPS"));
}

// The old set's unit file has to go although the new set brings none, or it would be taken for
// part of the new set.
TEST_F(FileOps, ExportingASetReplacesTheWholeSet) {
  put(game_ + "/AC.SET", kHeader);
  put(game_ + "/AC.TER", kTer);
  put(usb_ + "/PINES.SET", {1});
  put(usb_ + "/PINES.SYM", {2});  // the old set's units; the new set has none
  auto plan = baleway::plan_export(game_, "AC.SET", Kind::symbol_set, usb_, "pines");
  ASSERT_TRUE(plan && plan->replaces);
  ASSERT_TRUE(baleway::run_export(*plan, quiet_));
  EXPECT_EQ(names(usb_), (std::vector<std::string>{"PINES.SET", "PINES.TER"}));
  EXPECT_EQ(get(usb_ + "/PINES.TER"), kTer);
}

TEST_F(FileOps, DeletingASetRemovesItsThreeFilesHeaderLast) {
  put(usb_ + "/ab.set", kHeader);
  put(usb_ + "/AB.TER", kTer);
  put(usb_ + "/AB.SYM", kSym);
  put(usb_ + "/CD.SET", kHeader);  // missing TER and SYM are skipped
  // Receives the path of the file that stopped a delete; it is checked only after the failing call
  // below.
  std::string failed;
  EXPECT_TRUE(baleway::delete_files(usb_, "ab.set", Kind::symbol_set, failed));
  EXPECT_TRUE(baleway::delete_files(usb_, "CD.SET", Kind::symbol_set, failed));
  EXPECT_TRUE(names(usb_).empty());

  // A file that is there but cannot be removed stops the delete with the header still in place.
  put(usb_ + "/EF.SET", kHeader);
  fs::create_directory(usb_ + "/EF.SYM");
  EXPECT_FALSE(baleway::delete_files(usb_, "EF.SET", Kind::symbol_set, failed));
  EXPECT_EQ(failed, usb_ + "/EF.SYM");
  EXPECT_TRUE(fs::exists(usb_ + "/EF.SET"));
}

TEST_F(FileOps, TypedPathsMapOntoTheHost) {
  EXPECT_EQ(baleway::host_path("\\MEDIA\\USB\\", "/home/u", "/g"), "/MEDIA/USB/");
  EXPECT_EQ(baleway::host_path("~", "/home/u", "/g"), "/home/u");
  EXPECT_EQ(baleway::host_path("~/games", "/home/u", "/g"), "/home/u/games");
  EXPECT_EQ(baleway::host_path("~x", "/home/u", "/g"), "/g/~x");
  EXPECT_EQ(baleway::host_path("sub", "/home/u", "/g"), "/g/sub");
  // "~/..." typed after the field's "/".
  EXPECT_EQ(baleway::host_path("/~/incoming", "/home/u", "/g"), "/home/u/incoming");
  EXPECT_EQ(baleway::host_path("/~", "/home/u", "/g"), "/home/u");
  EXPECT_EQ(baleway::host_path("\\~\\games", "/home/u", "/g"), "/home/u/games");

  fs::create_directories(usb_ + "/Old Games/Set1");
  EXPECT_EQ(baleway::resolve_directory(usb_ + "/old games/SET1/"), usb_ + "/Old Games/Set1");
  EXPECT_EQ(baleway::resolve_directory(usb_ + "/Old Games"), usb_ + "/Old Games");
  EXPECT_EQ(baleway::resolve_directory(usb_ + "/OLD GAMES/../old games"), usb_ + "/Old Games");
  put(usb_ + "/file", {});
  EXPECT_FALSE(baleway::resolve_directory(usb_ + "/file"));
  EXPECT_FALSE(baleway::resolve_directory(usb_ + "/nowhere"));
  EXPECT_FALSE(baleway::resolve_directory("relative"));
}

}  // namespace

namespace {

TEST(Drives, RootThenHomeThenMountsAtMostTwentyFour) {
  const auto mounts = plat::files::drives_from_mounts(
      "/dev/sda1 / ext4 rw 0 0\n/dev/sdb1 /media/u/USB-STICK vfat rw 0 0\n/dev/sda2 /home ext4 rw 0 0\n"
      "proc /proc proc rw 0 0\n");
  const auto list = plat::files::drive_list(mounts, "/home/u");
  // The mounts follow in path order, although the text names the stick before /home. The proc line
  // is left out, and the root appears once.
  EXPECT_EQ(list, (std::vector<std::string>{"/", "/home/u", "/home", "/media/u/USB-STICK"}));
  std::vector<std::string> names;
  for (const auto& d : list) names.push_back(plat::files::drive_name(d, "/home/u"));
  // A name is the last part of the path in capitals. The home directory shows as HOME whatever its
  // own name is, so it can share that label with the /home mount.
  EXPECT_EQ(names, (std::vector<std::string>{"/", "HOME", "HOME", "USB-STICK"}));
  // Labels are cut to 11 characters.
  EXPECT_EQ(plat::files::drive_name("/mnt/a-very-long-volume-name", ""), "A-VERY-LONG");

  std::vector<std::string> many;
  for (int i = 0; i < 40; ++i) many.push_back("/mnt/d" + std::to_string(i));
  // The root counts towards the 24, so only 23 of these 40 mounts fit. The empty home string adds
  // no entry.
  EXPECT_EQ(plat::files::drive_list(many, "").size(), 24u);
  // This one asks the real machine, where only the root in first place can be relied on.
  EXPECT_EQ(plat::files::drives().front(), "/");
}

}  // namespace
