// Changes of several files as one, the start-up tidying, modes where a file system keeps none, and writes
// past a file-size limit.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/file_change.h"
#include "platform/files.h"
#include "platform/platform.h"

namespace fs = std::filesystem;
namespace files = plat::files;
using Bytes = std::vector<uint8_t>;

namespace {

class FileChange : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = fs::temp_directory_path().string() + "/qetchangeXXXXXX";
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    files::detail::clock_call = ::time;
    files::detail::after_change_step = nullptr;
    files::detail::set_mode_call = ::fchmod;
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string at(const std::string& n) const { return dir_ + "/" + n; }
  void put(const std::string& n, const std::string& text) const { std::ofstream(at(n), std::ios::binary) << text; }
  std::string get(const std::string& n) const {
    std::ifstream in(at(n), std::ios::binary);
    if (!in) return "<missing>";
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir_)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
  static Bytes bytes(const std::string& s) { return Bytes(s.begin(), s.end()); }
  std::string dir_;
};

time_t g_clock_offset = 0;
time_t shifted_clock(time_t*) { return ::time(nullptr) + g_clock_offset; }

}  // namespace

TEST_F(FileChange, TemporariesOlderThanTenMinutesGoUnlessAnIntentNamesThem) {
  put("AB.OPS", "GAME");
  put(".AB.OPS.tmpQx3k9Z", "OLD COPY");
  put(".AB.OPS.tmpShort", "not ours: five letters");
  put(".AB.OPS.tmp", "not ours");
  put(".hidden", "the user's");
  put("AC.OPS.tmpQx3k9Z", "not hidden: not ours");
  put(".qet-intent-Torn00", "QET-CHANGE 1\nP .AB.MAP.tmpTorn01 AB.MAP -\n");  // stopped while written
  put(".AB.MAP.tmpTorn01", "NEVER USED");
  // A whole intent that a running program holds: its files are its own.
  put(".qet-intent-Ab12Cd", "QET-CHANGE 1\nP .AB.SET.tmpNamed1 AB.SET -\nEND\n");
  put(".AB.SET.tmpNamed1", "NAMED");
  const int held = ::open(at(".qet-intent-Ab12Cd").c_str(), O_RDONLY);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  files::detail::clock_call = shifted_clock;

  g_clock_offset = 5 * 60;
  files::tidy_dir(files::Dir(dir_));
  EXPECT_EQ(get(".AB.OPS.tmpQx3k9Z"), "OLD COPY") << "five minutes old: perhaps a running program's";
  EXPECT_EQ(get(".qet-intent-Torn00").substr(0, 5), "QET-C") << "a young torn intent may still be being written";

  g_clock_offset = 11 * 60;
  files::tidy_dir(files::Dir(dir_));
  EXPECT_EQ(names(), (std::vector<std::string>{".AB.OPS.tmp", ".AB.OPS.tmpShort", ".AB.SET.tmpNamed1", ".hidden",
                                               ".qet-intent-Ab12Cd", "AB.OPS", "AC.OPS.tmpQx3k9Z"}));
  ::close(held);
  files::tidy_dir(files::Dir(dir_));
  EXPECT_EQ(get("AB.SET"), "NAMED") << "once its program is gone the change is finished";
  EXPECT_EQ(get(".qet-intent-Ab12Cd"), "<missing>");
  EXPECT_EQ(get(".AB.SET.tmpNamed1"), "<missing>");

  for (const char* n : {".AB.OPS.tmpQx3k9Z", ".a.tmp000000", ".Z.SET.TER.tmpabcDEF"}) EXPECT_TRUE(files::is_temporary_name(n)) << n;
  for (const char* n : {".AB.OPS.tmpQx3k9", ".tmpQx3k9Z", "AB.OPS.tmpQx3k9Z", ".AB.OPS.tmpQx3k9Z.x", ".qet-intent-Ab12Cd"})
    EXPECT_FALSE(files::is_temporary_name(n)) << n;
  EXPECT_TRUE(files::is_intent_name(".qet-intent-Ab12Cd.undo"));
}

TEST_F(FileChange, AStepThatFailsHalfWayPutsEveryOldFileBack) {
  put("AB.SET", "OLD HEADER");
  put("AB.TER", "OLD TERRAIN");
  // After the first rename a directory takes the place where the unit file should go.
  static std::string blocker;
  blocker = at("AB.SYM");
  files::detail::after_change_step = [](size_t i) {
    if (i == 0) fs::create_directory(blocker);
  };
  files::Change change{files::Dir(dir_)};
  ASSERT_TRUE(change.put("AB.SET", bytes("NEW HEADER")));
  ASSERT_TRUE(change.put("AB.SYM", bytes("NEW UNITS")));
  ASSERT_TRUE(change.put("ab.ter", bytes("NEW TERRAIN")));
  EXPECT_EQ(change.commit(), files::Change::Result::failed);
  EXPECT_EQ(get("AB.SET"), "OLD HEADER");
  EXPECT_EQ(get("AB.TER"), "OLD TERRAIN");
  EXPECT_EQ(names(), (std::vector<std::string>{"AB.SET", "AB.SYM", "AB.TER"})) << "nothing hidden is left";
}

TEST_F(FileChange, ClaimedNamesAreAllOrNothing) {
  put("AC.SYM", "SOMEONE ELSE'S");
  {
    files::Change change{files::Dir(dir_)};
    ASSERT_TRUE(change.claim("AC.TER", bytes("T")));
    ASSERT_TRUE(change.claim("AC.SET", bytes("H")));
    ASSERT_TRUE(change.claim("ac.sym", bytes("U")));
    EXPECT_EQ(change.commit(), files::Change::Result::taken) << "a name taken in another case is taken";
  }
  EXPECT_EQ(names(), std::vector<std::string>{"AC.SYM"});
  // Taken between the choice and the link: the links made are undone, the other file stays.
  static std::string late;
  late = at("AD.SET");
  files::detail::after_change_step = [](size_t i) {
    if (i == 0) std::ofstream(late) << "LATE";
  };
  files::Change change{files::Dir(dir_)};
  ASSERT_TRUE(change.claim("AD.TER", bytes("T")));
  ASSERT_TRUE(change.claim("AD.SET", bytes("H")));
  EXPECT_EQ(change.commit(), files::Change::Result::taken);
  EXPECT_EQ(names(), (std::vector<std::string>{"AC.SYM", "AD.SET"}));
  EXPECT_EQ(get("AD.SET"), "LATE");
}

TEST_F(FileChange, AFileSystemThatKeepsNoModesStillSaves) {
  struct Case {
    int err;
    bool saved;
  };
  static int error;
  files::detail::set_mode_call = [](int, mode_t) {
    errno = error;
    return -1;
  };
  for (const Case c : {Case{ENOSYS, true}, Case{EPERM, true}, Case{ENOTSUP, true}, Case{EIO, false}}) {
    error = c.err;
    SCOPED_TRACE(c.err);
    EXPECT_EQ(files::Dir(dir_).write_atomic("AB.OPS", bytes("GAME")), c.saved);
    EXPECT_EQ(files::Dir(dir_).create_exclusive("N" + std::to_string(c.err) + ".OPS", bytes("NEW")) ==
                  files::Create::created,
              c.saved);
  }
  EXPECT_EQ(get("AB.OPS"), "GAME");
}

// Without the program's own start-up a write past the limit ends the process (SIGXFSZ); with it the
// write fails and the old file stays.
TEST_F(FileChange, AWritePastAFileSizeLimitFailsInsteadOfEndingTheProgram) {
  put("AB.OPS", "OLD GAME");
  for (const bool started : {false, true}) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      std::signal(SIGXFSZ, SIG_DFL);
      if (::chdir(dir_.c_str()) != 0) ::_exit(9);
      if (started) plat::start_in_game_dir();
      rlimit lim{};
      ::getrlimit(RLIMIT_FSIZE, &lim);
      lim.rlim_cur = 1000;
      ::setrlimit(RLIMIT_FSIZE, &lim);
      const bool ok = files::write_atomic("AB.OPS", Bytes(5000, 'x'));
      ::_exit(ok ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    if (started) {
      ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
      EXPECT_EQ(WEXITSTATUS(status), 0) << "the write was reported as failed";
    } else {
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ);
    }
    EXPECT_EQ(get("AB.OPS"), "OLD GAME");
  }
}
