// A saved game given to QET by name: continued in place, copied in under a free name, or refused with
// the reason for the main menu, and never a file written over.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "formats/map_file.h"
#include "formats/saved_game.h"
#include "launcher/saved_game_opening.h"
#include "platform/headless/headless_platform.h"
#include "tests/common/temp_dir.h"
#include "tools/sample/sample.h"

namespace fs = std::filesystem;
using qet_test::Bytes;
using qet_test::get_file;
using qet_test::put_file;

namespace {

// The game directory: map AA.MAP and two saved games, AA.OPS and ab.ops; the mail folder beside it.
class Opening : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directory(top_.path() / "games");
    fs::create_directory(top_.path() / "mail");
    fs::current_path(top_.path() / "games");
    const auto map = sample::make_map({12, 10, 5u, false, "BORDER HILLS"});
    put_file("AA.MAP", formats::write_map(map));
    game_ = formats::write_saved_game(sample::make_game(map, "AA.MAP", "MAILED TURN", 6, 3u), false);
    put_file("AA.OPS", other_);
    put_file("ab.ops", other_);
  }
  void TearDown() override {
    if (HasFailure() && p_)
      for (const auto& l : p_->log()) std::cerr << "  log: " << l << "\n";
  }

  struct Outcome {
    int status = -1;
    std::string out, err;
  };
  Outcome open(const std::vector<std::string>& args) {
    plat::HeadlessConfig cfg;
    cfg.unstartable = unstartable_;
    p_ = std::make_unique<plat::HeadlessPlatform>(cfg);
    Outcome o;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    try {
      launcher::launcher_main(*p_, args);
    } catch (const plat::ProgramExit& e) {
      o.status = e.status;
    }
    o.out = testing::internal::GetCapturedStdout();
    o.err = testing::internal::GetCapturedStderr();
    return o;
  }
  std::string last() const { return p_->log().empty() ? "" : p_->log().back(); }
  static std::vector<std::string> game_dir() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(".")) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  std::string mail(const std::string& name, const Bytes& b) {
    const fs::path p = top_.path() / "mail" / name;
    put_file(p, b);
    return p.string();
  }

  qet_test::TempDir top_{"opening"};
  Bytes game_, other_{'k', 'e', 'p', 't'};
  std::vector<std::string> unstartable_;
  std::unique_ptr<plat::HeadlessPlatform> p_;
};

TEST_F(Opening, AGameFromElsewhereIsCopiedUnderTheFirstFreeNameAndContinued) {
  const std::string from = mail("turn 3.ops", game_);
  const Outcome o = open({from});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.out, "qet: AC.OPS is a copy of " + from + "\n");  // AA and ab are taken
  EXPECT_EQ(get_file("AC.OPS"), game_);
  EXPECT_EQ(get_file("QZRTL.TMP"), formats::write_handover_existing("AC"));
  EXPECT_EQ(last(), "exec ZANO");
  EXPECT_EQ(get_file("AA.OPS"), other_);
  EXPECT_EQ(get_file("ab.ops"), other_);
  EXPECT_EQ(get_file(from), game_);

  // A file of the game directory the hand-over cannot name is continued from a copy too.
  put_file("AUTOSAV.OPS", game_);
  const Outcome autosave = open({"AUTOSAV.OPS"});
  ASSERT_EQ(autosave.status, 0) << autosave.err;
  EXPECT_EQ(autosave.out, "qet: AD.OPS is a copy of AUTOSAV.OPS\n");
  EXPECT_EQ(get_file("AD.OPS"), game_);
}

TEST_F(Opening, AGameOfTheGameDirectoryIsContinuedInPlace) {
  put_file("AB.OPS", game_);
  fs::remove("ab.ops");
  const auto before = game_dir();
  for (const std::string& given : {(fs::current_path() / "AB.OPS").string(), std::string("AB.OPS")}) {
    SCOPED_TRACE(given);
    fs::remove("QZRTL.TMP");
    const Outcome o = open({"--some-option", given});
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(get_file("QZRTL.TMP"), formats::write_handover_existing("AB"));
    EXPECT_EQ(last(), "exec ZANO");
    auto now = game_dir();
    now.erase(std::remove(now.begin(), now.end(), "QZRTL.TMP"), now.end());
    EXPECT_EQ(now, before);
  }
}

TEST_F(Opening, WhatCannotBePlayedGoesToTheMainMenuWithTheReasonAndCopiesNothing) {
  const auto map = sample::make_map({12, 10, 5u, false, "BORDER HILLS"});
  const Bytes other_map = formats::write_saved_game(sample::make_game(map, "QQ.MAP", "ELSEWHERE", 6, 3u), false);
  struct Case {
    std::string file;
    std::string log;
  };
  const Case cases[] = {
      {mail("NOMAP.OPS", other_map), "exec hublan --notice \"THE MAP QQ.MAP OF THIS GAME IS NOT IN THE GAME DIRECTORY.\""},
      {mail("LETTER.OPS", Bytes{'D', 'e', 'a', 'r', ' ', 'J', 'o', '\n'}), "exec hublan --notice \"THIS FILE IS NOT A SAVED GAME.\""},
      {mail("EMPTY.OPS", Bytes{}), "exec hublan --notice \"THIS FILE IS NOT A SAVED GAME.\""},
  };
  const auto before = game_dir();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const Outcome o = open({c.file});
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(last(), c.log);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(game_dir(), before);
  }
  // ZANO missing: said before anything is copied.
  unstartable_ = {"ZANO"};
  const Outcome no_zano = open({mail("GOOD.OPS", game_)});
  EXPECT_EQ(last(), "exec hublan --notice \"THE PROGRAM ZANO CAN NOT BE STARTED: IT IS NOT INSTALLED OR CAN NOT BE RUN.\"");
  EXPECT_EQ(game_dir(), before);
  unstartable_.clear();
  // A file that is not there, or a folder, is no game at all: said on stderr, nothing started.
  for (const std::string& missing : {(top_.path() / "mail" / "GONE.OPS").string(), (top_.path() / "mail").string()}) {
    const Outcome o = open({missing});
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.err, "qet: cannot read the file " + missing + "\n");
    EXPECT_EQ(o.out, "");
  }
  EXPECT_EQ(open({"AA.OPS", "AB.OPS"}).status, 1);
  EXPECT_EQ(game_dir(), before);
}

TEST_F(Opening, EveryNameTakenCopiesNothing) {
  for (char a = 'A'; a <= 'Z'; ++a)
    for (char b = 'A'; b <= 'Z'; ++b)
      if (!fs::exists(std::string{a, b, '.', 'O', 'P', 'S'}) && !(a == 'A' && b == 'B')) put_file(std::string{a, b, '.', 'O', 'P', 'S'}, other_);
  const std::string from = mail("TURN.OPS", game_);
  const Outcome o = open({from});
  EXPECT_EQ(last(), "exec hublan --notice \"EVERY NAME AA.OPS ... ZZ.OPS IS TAKEN: THE GAME CAN NOT BE COPIED.\"");
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(get_file("ab.ops"), other_);
  EXPECT_EQ(get_file("ZZ.OPS"), other_);
}

}  // namespace
