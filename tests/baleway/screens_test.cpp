// The file manager driven headless with scripts: its screens and messages, imports that ZANO then
// opens from the main menu, exports and deletes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <cstdlib>
#include <string>
#include <vector>

#include "baleway/baleway.h"
#include "formats/map_file.h"
#include "formats/saved_game.h"
#include "game/shell/shell.h"
#include "game/shell/startup.h"
#include "hublan/hublan.h"
#include "platform/headless/headless_platform.h"
#include "tests/common/temp_dir.h"
#include "tools/sample/sample.h"

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

namespace {

class Screens : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directory(game_);
    fs::create_directory(usb_);
    fs::current_path(game_);
    // Deleted files go to a trash of the test's own.
    const char* old = std::getenv("XDG_DATA_HOME");
    old_data_home_ = old ? std::optional<std::string>(old) : std::nullopt;
    setenv("XDG_DATA_HOME", data_.c_str(), 1);
  }
  void TearDown() override {
    if (old_data_home_) setenv("XDG_DATA_HOME", old_data_home_->c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
    if (HasFailure() && p_)
      for (const auto& l : p_->log()) std::cerr << "  log: " << l << "\n";
  }

  // Runs one program with a script; its exit status (-1 when it returned).
  template <typename F>
  int run_program(const std::string& script, F&& body) {
    plat::HeadlessConfig cfg;
    cfg.script_text = script;
    p_ = std::make_unique<plat::HeadlessPlatform>(cfg);
    try {
      body(*p_);
    } catch (const plat::ProgramExit& e) {
      return e.status;
    }
    return -1;
  }
  int baleway(const std::string& script) {
    return run_program(script, [](plat::Platform& p) { baleway::baleway_main(p, {}); });
  }
  int hublan(const std::vector<std::string>& args) {
    return run_program("", [&](plat::Platform& p) { hublan::hublan_main(p, args); });
  }
  // ZANO as the main menu starts it: autosave off, then whatever it shows until it waits for a person.
  int zano() {
    return run_program("key D\n", [](plat::Platform& p) {
      auto g = std::make_unique<zano::Game>(p);
      zano::register_shell(*g);
      zano::run_zano(*g);
    });
  }

  bool logged_text(const std::string& s) const {
    const std::string q = "\"" + s + "\"";
    return std::any_of(p_->log().begin(), p_->log().end(), [&](const std::string& l) {
      return l.rfind("text ", 0) == 0 && l.size() >= q.size() && l.compare(l.size() - q.size(), q.size(), q) == 0;
    });
  }
  bool logged(const std::string& line) const {
    return std::find(p_->log().begin(), p_->log().end(), line) != p_->log().end();
  }
  int count_text(const std::string& s) const {
    const std::string q = "\"" + s + "\"";
    return static_cast<int>(std::count_if(p_->log().begin(), p_->log().end(), [&](const std::string& l) {
      return l.rfind("text ", 0) == 0 && l.size() >= q.size() && l.compare(l.size() - q.size(), q.size(), q) == 0;
    }));
  }

  // The start of an operation: the main menu item (1-3), the root drive, the directory typed over the
  // drive's "/".
  static std::string choose(int item, const std::string& dir) {
    std::string s;
    for (int i = 0; i < item; ++i) s += "key Down\n";  // from RETURN, Down wraps to item 1
    return s + "key Enter\nkey Enter\nkey Backspace\ntype " + dir + "\nkey Enter\n";
  }
  // The file type menu starts on DONE: SYMBOL SET is one Down, MAP two, GAME one Up.
  static std::string type(const std::string& which) {
    if (which == "SET") return "key Down\nkey Enter\n";
    if (which == "MAP") return "key Down\nkey Down\nkey Enter\n";
    return "key Up\nkey Enter\n";
  }
  // From the type menu (on `from`) to DONE, then from the main menu (on `item`) to RETURN: hublan.
  static std::string leave(int from, int item) {
    std::string s;
    for (int i = from; i < 4; ++i) s += "key Down\n";
    s += "key Enter\n";
    for (int i = item; i < 4; ++i) s += "key Down\n";
    return s + "key Enter\n";
  }

  static void put(const fs::path& p, const Bytes& b) { qet_test::put_file(p, b); }
  static Bytes get(const fs::path& p) { return qet_test::get_file(p); }
  void put_set(const fs::path& dir, const std::string& base) {
    put(dir / (base + ".SET"), sample::set_header_bytes());
    put(dir / (base + ".TER"), sample::terrain_file_bytes());
    put(dir / (base + ".SYM"), sample::unit_file_bytes());
  }
  static formats::MapData small_map() { return sample::make_map({12, 10, 5u, false, "BORDER HILLS"}); }
  // A saved game naming its map by `link`, whatever its length.
  static Bytes game_linked_to(const std::string& link, const std::string& title) {
    Bytes b = formats::write_saved_game(sample::make_game(small_map(), "AA.MAP", title, 6, 3u), false);
    const auto t = std::find(b.begin(), b.end(), 254);
    const auto l = std::find(t + 1, b.end(), 254);
    b.erase(t + 1, l);
    b.insert(b.begin() + (t - b.begin()) + 1, link.begin(), link.end());
    return b;
  }

  qet_test::TempDir tmp_{"baleway_screens"};
  const fs::path game_ = tmp_.path() / "game";
  const fs::path usb_ = tmp_.path() / "usb";
  const fs::path data_ = tmp_.path() / "data";
  std::optional<std::string> old_data_home_;
  std::unique_ptr<plat::HeadlessPlatform> p_;
};

// DELETE's question answered YES (NO is first).
const std::string kYes = "key Down\nkey Enter\n";

TEST_F(Screens, MainMenuOverTheBackdropThenBackToHublan) {
  ASSERT_EQ(baleway("shot menu.png\nkey Enter\n"), 0);
  EXPECT_TRUE(logged("text 199 4 1 \"SELECT THE DESIRED FILE ACTION\""));
  for (const char* item : {"COPY FILES INTO YOUR DIRECTORY", "COPY FILES FROM YOUR DIRECTORY",
                           "DELETE FILES FROM DIRECTORY", "RETURN TO MAIN MENU"})
    EXPECT_TRUE(logged_text(item)) << item;
  EXPECT_TRUE(logged("text 287 112 1 \"INTO\""));
  EXPECT_TRUE(logged("text 199 172 1 \"RETURN\""));
  EXPECT_EQ(p_->log().back(), "exec hublan");
  // The palette with 0 and 7 exchanged: 0 light grey, 7 black.
  EXPECT_EQ(p_->screen().palette(0), 7);
  EXPECT_EQ(p_->screen().palette(7), 0);
  // The title bar and its lines, the box; RETURN highlighted (inverted white).
  EXPECT_EQ(p_->screen().get_pixel(5, 5), 15);
  EXPECT_EQ(p_->screen().get_pixel(5, 18), 7);
  EXPECT_EQ(p_->screen().get_pixel(185, 100), 15);
  EXPECT_EQ(p_->screen().get_pixel(185, 172), 0);
}

TEST_F(Screens, ABadPathIsReportedAndTypedAgain) {
  const std::string script = choose(1, usb_.string() + "/nowhere") + "key Space\n" +
                             "key Esc\n"     // leaves the path entry
                             "key Enter\n";  // the main menu is on COPY INTO again
  EXPECT_EQ(baleway(script), 3);
  EXPECT_TRUE(logged_text("PATH ERROR!"));
  EXPECT_TRUE(logged_text("INVALID DIRECTORY PATH NAME."));
  EXPECT_TRUE(logged_text("PLEASE REENTER, OR ESC TO EXIT."));
  EXPECT_EQ(count_text("ENTER THE DIRECTORY CONTAINING THE FILES TO IMPORT, OR ESC TO CANCEL."), 1);
  EXPECT_EQ(count_text("SELECT DRIVE WITH THE FILES TO IMPORT INTO GAME DIRECTORY, ESC TO QUIT."), 2);
}

TEST_F(Screens, ThePathFieldScrollsAndTakesADosPathInAnyCase) {
  fs::create_directories(usb_ / "Old Games" / "Campaign-Number-Seven");
  put(usb_ / "Old Games" / "Campaign-Number-Seven" / "x.map", formats::write_map(small_map()));
  // Typed with backslashes and in other cases; the field shows its last 29 characters and the cursor.
  std::string dos = usb_.string() + "\\OLD GAMES\\campaign-number-seven";
  std::replace(dos.begin(), dos.end(), '/', '\\');
  ASSERT_EQ(baleway(choose(3, dos) + type("MAP") + "key Enter\n" + kYes + leave(2, 3)), 0);
  std::string shown;  // as the log quotes it: a backslash doubled
  for (char c : dos.substr(dos.size() - 29)) shown += c == '\\' ? std::string("\\\\") : std::string(1, c);
  EXPECT_TRUE(logged("text 200 120 14 \"" + shown + "\""));
  EXPECT_FALSE(logged_text("PATH ERROR!"));
  EXPECT_FALSE(fs::exists(usb_ / "Old Games" / "Campaign-Number-Seven" / "x.map"));
}

TEST_F(Screens, AHomePathTypedAfterTheFieldsSlashIsFoundInTheHome) {
  const fs::path home = tmp_.path() / "home";
  fs::create_directories(home / "incoming");
  put(home / "incoming" / "X.MAP", formats::write_map(small_map()));
  const char* old_home = std::getenv("HOME");
  const std::string saved = old_home ? old_home : "";
  setenv("HOME", home.c_str(), 1);
  // DELETE, drive A (the field holds "/"), then "~/incoming" typed after it; the maps listed there.
  const int status = baleway("key Down\nkey Down\nkey Down\nkey Enter\nkey Enter\ntype ~/incoming\nkey Enter\n" + type("MAP"));
  if (old_home) setenv("HOME", saved.c_str(), 1);
  else unsetenv("HOME");
  EXPECT_EQ(status, 3);
  EXPECT_FALSE(logged_text("PATH ERROR!"));
  EXPECT_TRUE(logged_text("SELECT THE MAP TO DELETE, OR QUIT."));
  EXPECT_TRUE(logged("text 120 26 1 \"BORDER HILLS\"")) << "X.MAP of ~/incoming listed by its title";
}

TEST_F(Screens, AnEmptyDirectoryShowsTheNoFilesBoxThenTheTypeMenu) {
  const std::string script = choose(3, usb_.string()) + type("MAP") + "key Space\n" + leave(2, 3);
  EXPECT_EQ(baleway(script), 0);
  EXPECT_TRUE(logged_text("FILE NOT FOUND!"));
  EXPECT_TRUE(logged_text("SELECTED DIRECTORY."));
  EXPECT_EQ(count_text("SELECT THE FILE TYPE TO DELETE."), 2);
}

TEST_F(Screens, ImportedGamesOpenInZanoWhateverTheLengthOfTheirOldMapLink) {
  put_set(game_, "AA");
  put(game_ / "CD.MAP", formats::write_map(small_map()));
  const std::vector<std::string> links = {"X.MAP", "XY.MAP", "WXYZ.MAP"};
  for (size_t i = 0; i < links.size(); ++i) {
    fs::remove_all(usb_);
    fs::create_directory(usb_);
    put(usb_ / "OLD.OPS", game_linked_to(links[i], "CAMPAIGN " + std::to_string(i)));
    // Pick the game, keep its name, link it to CD.MAP (the only map), confirm the completion.
    const std::string script = choose(1, usb_.string()) + type("GAME") + "key Enter\nkey Enter\nkey Enter\nkey Space\n" +
                               leave(3, 1);
    ASSERT_EQ(baleway(script), 0) << links[i];
    EXPECT_TRUE(logged_text("COPY COMPLETE.  PLEASE HIT ANY KEY...")) << links[i];
    const std::string name = std::string("A") + static_cast<char>('A' + i);
    const Bytes b = get(game_ / (name + ".OPS"));
    const std::string head(b.begin(), b.begin() + std::min<size_t>(b.size(), 18));
    EXPECT_EQ(head, "CAMPAIGN " + std::to_string(i) + "\xFE" "CD.MAP\xFE") << links[i];

    ASSERT_EQ(hublan({"--open", name}), 0);
    EXPECT_EQ(zano(), 3) << links[i];
    EXPECT_FALSE(logged_text("ERROR - SETS NOT PROPERLY LINKED!")) << links[i];
    EXPECT_TRUE(logged_text("BORDER HILLS")) << links[i];
    EXPECT_TRUE(logged_text("UNITS    COMBAT    MOVE UNITS    FEATURES    GOTO    OPTIONS    ZOOM    DONE")) << links[i];
  }
}

TEST_F(Screens, ASetImportedBesideTwoOthersAndAMapLinkedToItWhichZanoDraws) {
  put(game_ / "AA.SET", {3, 15, 28, 'A'});
  put(game_ / "AB.SET", {3, 15, 28, 'B'});
  put(game_ / "XYZ.SET", {3, 15, 28, 'N', 'O', 'T', ' ', 'O', 'F', 'F', 'E', 'R', 'E', 'D'});  // no two-letter name
  put_set(usb_, "WOODS");
  formats::MapData m = small_map();
  m.link = {};
  std::copy_n("FOREST.SET", 10, m.link.begin());
  put(usb_ / "HILLS.MAP", formats::write_map(m));
  // The set, its name kept; then the map, its title refused with a '{' in it, then kept; the map linked
  // to the set after AA and AB.
  const std::string script = choose(1, usb_.string()) + type("SET") + "key Enter\nkey Enter\n" +
                             "key Down\nkey Enter\nkey Enter\ntype {X\nkey Enter\nkey Backspace\nkey Backspace\nkey Enter\n" +
                             "key Down\nkey Enter\n"  // the link page starts on AA; AC is the row below
                             "key Space\n" +
                             leave(2, 1);
  ASSERT_EQ(baleway(script), 0);
  EXPECT_EQ(get(game_ / "AC.SET"), sample::set_header_bytes());
  EXPECT_EQ(get(game_ / "AC.TER"), sample::terrain_file_bytes());
  EXPECT_EQ(get(game_ / "AC.SYM"), sample::unit_file_bytes());
  const Bytes map = get(game_ / "AA.MAP");
  const auto relinked = formats::read_map_header(map);
  ASSERT_TRUE(relinked);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(relinked->link.data()), 6), "AC.SET");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(relinked->map_name.data())), "BORDER HILLS");
  EXPECT_TRUE(std::any_of(p_->log().begin(), p_->log().end(), [](const std::string& l) { return l.rfind("tone ", 0) == 0; }));
  EXPECT_FALSE(std::any_of(p_->log().begin(), p_->log().end(),
                           [](const std::string& l) { return l.find("NOT OFFERED") != std::string::npos; }));

  put(game_ / "QZRTL.TMP", formats::write_handover_new("AA.MAP", "NEW WAR"));
  EXPECT_EQ(zano(), 3);
  EXPECT_FALSE(logged_text("ERROR - SETS NOT PROPERLY LINKED!"));
  EXPECT_TRUE(logged_text("LOADING IN TERRAIN FOR MAP:"));
  EXPECT_TRUE(logged_text("UNITS    COMBAT    MOVE UNITS    FEATURES    GOTO    OPTIONS    ZOOM    DONE"));
  // The imported set's unit symbols are loaded and the map is drawn, its placenames on it.
  EXPECT_TRUE(logged_text("RED INF"));
  EXPECT_TRUE(logged_text("DRAWING MAP"));
  EXPECT_TRUE(logged_text("KASTELBURGEN"));
}

TEST_F(Screens, ExportCopiesAGameUnchangedAndRefusesBadNames) {
  const Bytes game = game_linked_to("AB.MAP", "RIVER WAR");
  put(game_ / "AB.OPS", game);
  const std::string export_to = choose(2, usb_.string()) + type("GAME") + "key Enter\n";
  ASSERT_EQ(baleway(export_to + "type battle\nkey Enter\nkey Space\n" + leave(3, 2)), 0);
  EXPECT_EQ(get(usb_ / "BATTLE.OPS"), game);
  EXPECT_TRUE(logged_text("PLEASE ENTER THE THE NEW FILE NAME."));
  EXPECT_TRUE(logged("text 371 5 4 \"DO NOT ADD THE FILE EXTENSION!\""));

  struct Case {
    const char* what;
    std::string dir, name;
  };
  const std::vector<Case> refused = {{"an empty name", usb_.string(), ""},
                                     {"a name with a path", usb_.string(), "../X"},
                                     {"a name with a dot", usb_.string(), "A.B"},
                                     {"the file itself", game_.string(), "ab"}};
  for (const auto& c : refused) {
    ASSERT_EQ(baleway(choose(2, c.dir) + type("GAME") + "key Enter\ntype " + c.name + "\nkey Enter\nkey Space\n" +
                      leave(3, 2)),
              0)
        << c.what;
    EXPECT_TRUE(logged_text("GENERAL FILE ERROR!")) << c.what;
    EXPECT_TRUE(logged_text("NOT BE CREATED.  COPY ABORTED!")) << c.what;
    EXPECT_FALSE(logged_text("COPY COMPLETE.  PLEASE HIT ANY KEY...")) << c.what;
  }
  EXPECT_EQ(get(game_ / "AB.OPS"), game);
  EXPECT_FALSE(fs::exists(tmp_.path() / "X.OPS"));
}

TEST_F(Screens, ExportOverAnExistingFileAsksWithNoFirst) {
  const Bytes game = game_linked_to("AB.MAP", "RIVER WAR");
  put(game_ / "AB.OPS", game);
  put(usb_ / "BATTLE.OPS", {1, 2, 3});
  const std::string ask = choose(2, usb_.string()) + type("GAME") + "key Enter\ntype BATTLE\nkey Enter\n";
  ASSERT_EQ(baleway(ask + "key Enter\n" + leave(3, 2)), 0);  // NO
  EXPECT_TRUE(logged_text("FILE EXISTS.  REPLACE IT?"));
  EXPECT_EQ(get(usb_ / "BATTLE.OPS"), (Bytes{1, 2, 3}));
  ASSERT_EQ(baleway(ask + "key Down\nkey Enter\nkey Space\n" + leave(3, 2)), 0);  // YES
  EXPECT_EQ(get(usb_ / "BATTLE.OPS"), game);
  EXPECT_TRUE(logged_text("COPY COMPLETE.  PLEASE HIT ANY KEY..."));
}

TEST_F(Screens, DeletingASetRemovesItsThreeFiles) {
  put_set(usb_, "ZZ");
  put(usb_ / "KEEP.TER", {1});
  ASSERT_EQ(baleway(choose(3, usb_.string()) + type("SET") + "key Enter\n" + kYes + leave(1, 3)), 0);
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(usb_)) left.push_back(e.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"KEEP.TER"});

  // A file that is there but cannot be removed is reported, and the set's header stays.
  put(usb_ / "YY.SET", sample::set_header_bytes());
  fs::create_directory(usb_ / "YY.SYM");
  ASSERT_EQ(baleway(choose(3, usb_.string()) + type("SET") + "key Enter\n" + kYes + "key Space\n" + leave(1, 3)), 0);
  EXPECT_TRUE(logged_text("FILE ERROR!"));
  EXPECT_TRUE(logged_text("THE FILE COULD NOT BE DELETED."));
  EXPECT_TRUE(fs::exists(usb_ / "YY.SET"));
}

TEST_F(Screens, ImportsThatCannotBeNamedOrLinkedSaySo) {
  put(usb_ / "OLD.OPS", game_linked_to("AB.MAP", "WAR"));
  const std::string import_game = choose(1, usb_.string()) + type("GAME") + "key Enter\nkey Enter\nkey Space\n" + leave(3, 1);
  // No map to link the game to.
  ASSERT_EQ(baleway(import_game), 0);
  EXPECT_TRUE(logged_text("FILE NOT FOUND!"));
  // Every name taken.
  for (char a = 'A'; a <= 'Z'; ++a)
    for (char b = 'A'; b <= 'Z'; ++b) put(game_ / (std::string{a, b} + ".OPS"), {});
  ASSERT_EQ(baleway(import_game), 0);
  EXPECT_TRUE(logged_text("NO FREE FILE NAME!"));
  EXPECT_TRUE(logged_text("ALL 676 NAMES AA TO ZZ OF THIS"));
}

TEST_F(Screens, FortyOneGamesArePagedAndTheFortyFirstDeleted) {
  for (int i = 0; i <= 40; ++i) {
    const std::string n = (i < 10 ? "0" : "") + std::to_string(i);
    put(usb_ / ("G" + n + ".OPS"), game_linked_to("AB.MAP", "GAME " + n));
  }
  // Left twice: QUIT, then PGDN; on the second page Left twice reaches PGUP (there is no PGDN).
  const std::string pages = "key Left\nkey Left\nkey Enter\n"   // PGDN
                            "key Left\nkey Left\nkey Enter\n"   // PGUP
                            "key PgDn\n";                             // the key turns the page too
  ASSERT_EQ(baleway(choose(3, usb_.string()) + type("GAME") + pages + "key Enter\n" + kYes + leave(3, 3)), 0);
  EXPECT_EQ(count_text("PGDN"), 2);
  EXPECT_EQ(count_text("PGUP"), 2);
  // The writer pads a title with zero bytes; the page shows them as spaces.
  const std::string pad(13, ' ');
  EXPECT_EQ(count(p_->log().begin(), p_->log().end(), "text 140 26 1 \"GAME 00" + pad + "\""), 2);
  EXPECT_EQ(count(p_->log().begin(), p_->log().end(), "text 140 26 1 \"GAME 40" + pad + "\""), 2);
  EXPECT_FALSE(fs::exists(usb_ / "G40.OPS"));
  int left = 0;
  for (const auto& e : fs::directory_iterator(usb_)) left += e.path().extension() == ".OPS";
  EXPECT_EQ(left, 40);
}

TEST_F(Screens, DamagedFilesAreListedAsFarAsTheyGoAndRefused) {
  put(usb_ / "BAD.SET", {3, 0});                    // under three bytes
  put(usb_ / "ODD.SET", {3, 99, 28, 'X', 7, 'Y'});  // a factor out of range, an odd byte in the name
  ASSERT_EQ(baleway(choose(1, usb_.string()) + type("SET") + "key Enter\nkey Enter\nkey Space\n" +
                    "key Enter\nkey Right\nkey Enter\nkey Enter\nkey Space\n" + leave(1, 1)),
            0);
  EXPECT_TRUE(logged("text 439 26 1 \"X Y\""));  // ODD.SET's name on the right, its odd byte a space
  EXPECT_EQ(count_text("GENERAL FILE ERROR!"), 2);
  EXPECT_TRUE(fs::is_empty(game_));
}

TEST_F(Screens, ThePointerPicksAnEntryAndEscCancelsTheNameEdit) {
  put(usb_ / "A1.OPS", game_linked_to("AB.MAP", "FIRST"));
  put(usb_ / "A2.OPS", game_linked_to("AB.MAP", "SECOND"));
  // The second game, on the right, by the pointer; then Esc in the display-name edit copies nothing.
  ASSERT_EQ(baleway(choose(1, usb_.string()) + type("GAME") + "mouse 400 30\nclick\nkey Esc\n" + leave(3, 1)), 0);
  EXPECT_TRUE(logged_text("YOU MAY CHANGE THE NAME OF THIS SAVED GAME.  HIT ENTER WHEN DONE."));
  EXPECT_TRUE(logged("text 239 120 14 \"SECOND\""));
  EXPECT_TRUE(fs::is_empty(game_));
  // In the delete page the same click removes that game alone.
  ASSERT_EQ(baleway(choose(3, usb_.string()) + type("GAME") + "mouse 400 30\nclick\n" + kYes + leave(3, 3)), 0);
  EXPECT_TRUE(fs::exists(usb_ / "A1.OPS"));
  EXPECT_FALSE(fs::exists(usb_ / "A2.OPS"));
}

// DELETE asks first, NO kept first; YES moves the file (a set: its three files) to the trash with the
// records a file manager restores it from.
TEST_F(Screens, DeleteAsksFirstAndMovesTheFileToTheTrash) {
  put(usb_ / "AB.OPS", game_linked_to("AB.MAP", "NORMANDY"));
  const Bytes game = get(usb_ / "AB.OPS");
  ASSERT_EQ(baleway(choose(3, usb_.string()) + type("GAME") + "key Enter\nkey Enter\n" + leave(3, 3)), 0);
  EXPECT_TRUE(logged("text 264 110 4 \"DELETE AB.OPS?\""));
  EXPECT_TRUE(logged_text("NORMANDY"));
  EXPECT_TRUE(logged_text("NO"));
  EXPECT_TRUE(logged_text("YES"));
  EXPECT_EQ(get(usb_ / "AB.OPS"), game) << "NO keeps the file";

  put_set(usb_, "CD");
  ASSERT_EQ(baleway(choose(3, usb_.string()) + type("GAME") + "key Enter\n" + kYes + leave(3, 3)), 0);
  ASSERT_EQ(baleway(choose(3, usb_.string()) + type("SET") + "key Enter\n" + kYes + leave(1, 3)), 0);
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(usb_)) left.push_back(e.path().filename().string());
  EXPECT_TRUE(left.empty());
  const fs::path trash = data_ / "Trash";
  EXPECT_EQ(get(trash / "files" / "AB.OPS"), game);
  EXPECT_EQ(get(trash / "files" / "CD.SET"), sample::set_header_bytes());
  EXPECT_EQ(get(trash / "files" / "CD.TER"), sample::terrain_file_bytes());
  EXPECT_EQ(get(trash / "files" / "CD.SYM"), sample::unit_file_bytes());
  const Bytes info = get(trash / "info" / "AB.OPS.trashinfo");
  const std::string text(info.begin(), info.end());
  EXPECT_EQ(text.rfind("[Trash Info]\nPath=" + (usb_ / "AB.OPS").string() + "\nDeletionDate=", 0), 0u) << text;
  EXPECT_EQ(text.size(), std::string("[Trash Info]\nPath=\nDeletionDate=YYYY-MM-DDThh:mm:ss\n").size() +
                             (usb_ / "AB.OPS").string().size());
  EXPECT_TRUE(fs::exists(trash / "info" / "CD.SET.trashinfo"));

  // A second file of the same name gets a name of its own in the trash.
  put(usb_ / "AB.OPS", {1, 2});
  ASSERT_EQ(baleway(choose(3, usb_.string()) + type("GAME") + "key Enter\n" + kYes + leave(3, 3)), 0);
  EXPECT_EQ(get(trash / "files" / "AB.2.OPS"), (Bytes{1, 2}));
  EXPECT_EQ(get(trash / "files" / "AB.OPS"), game);
  EXPECT_TRUE(fs::exists(trash / "info" / "AB.2.OPS.trashinfo"));
}

}  // namespace
