#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/files.h"
#include "platform/headless/headless_platform.h"
#include "platform/printer.h"

namespace {

// Each test prints inside a fresh directory of its own, with QET_PRINTER set as it asks.
class PrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    old_ = plat::files::current_dir();
    std::string tmpl = ::testing::TempDir() + "qetprintXXXXXX";
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    ASSERT_TRUE(plat::files::change_dir(dir_));
  }
  void TearDown() override {
    unsetenv("QET_PRINTER");
    plat::files::change_dir(old_);
    EXPECT_EQ(std::system(("rm -rf '" + dir_ + "'").c_str()), 0);
  }
  static void use(const std::string& target) { setenv("QET_PRINTER", target.c_str(), 1); }
  static std::string content(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    if (!in) return "<missing>";
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  std::string old_, dir_;
};

}  // namespace

TEST_F(PrinterTest, FileSinkAppendsEachJob) {
  unsetenv("QET_PRINTER");
  EXPECT_TRUE(plat::PrinterSink::ready());
  EXPECT_EQ(content("PRN.TXT"), "<missing>") << "asking whether the printer is ready prints nothing";
  plat::PrinterSink sink;
  EXPECT_TRUE(sink.send("UNIT CLASSES\r\n"));
  EXPECT_TRUE(sink.send("END\r\n"));
  EXPECT_TRUE(sink.end_job());
  EXPECT_TRUE(sink.send("UNITS\r\n"));
  EXPECT_TRUE(sink.end_job());
  EXPECT_EQ(content("PRN.TXT"), "UNIT CLASSES\r\nEND\r\nUNITS\r\n");
  EXPECT_TRUE(sink.end_job()) << "an empty job is taken";
}

TEST_F(PrinterTest, FileSinkThatCannotBeWrittenRefuses) {
  mkdir("ADIR", 0755);
  ASSERT_EQ(::mkfifo("FIFO.TXT", 0644), 0);
  for (const char* target : {"ADIR", "missing/PRN.TXT", "FIFO.TXT"}) {
    SCOPED_TRACE(target);
    use(target);
    EXPECT_FALSE(plat::PrinterSink::ready());
    plat::PrinterSink sink;
    EXPECT_FALSE(sink.send("TEXT"));  // a pipe with nobody reading fails at once, never hangs
    EXPECT_FALSE(sink.send("MORE"));
    EXPECT_FALSE(sink.end_job());
  }
}

TEST_F(PrinterTest, CommandSinkRunsOncePerJobAndTakesItOnlyOnExitZero) {
  // Each run adds one END, so the END lines count the runs: one for the two sends of the first
  // job.
  use("|cat >> out.txt; echo END >> out.txt");
  EXPECT_TRUE(plat::PrinterSink::ready());
  plat::PrinterSink sink;
  EXPECT_TRUE(sink.send("FIRST\n"));
  EXPECT_TRUE(sink.send("REPORT\n"));
  EXPECT_TRUE(sink.end_job());
  EXPECT_EQ(content("out.txt"), "FIRST\nREPORT\nEND\n") << "the job ended: the command saw its end and finished";
  EXPECT_TRUE(sink.send("SECOND\n"));
  EXPECT_TRUE(sink.end_job());
  EXPECT_EQ(content("out.txt"), "FIRST\nREPORT\nEND\nSECOND\nEND\n");

  // The command reads its whole input before it exits with 3, so send() succeeds and only
  // end_job() can report the refusal.
  use("|cat > /dev/null; exit 3");
  EXPECT_TRUE(sink.send("REFUSED\n"));
  EXPECT_FALSE(sink.end_job()) << "a command exiting non-zero did not take the report";
  EXPECT_TRUE(sink.send("AGAIN\n")) << "the next job starts afresh";
  EXPECT_FALSE(sink.end_job());
}

TEST_F(PrinterTest, CommandThatStopsReadingRefusesWithoutEndingTheProgram) {
  use("|true");
  plat::PrinterSink sink;
  // A mebibyte is more than a pipe holds by default, so a page cannot just sit in the buffer once
  // the command has ended.
  const std::string page(1 << 20, 'x');
  bool took = true;
  for (int i = 0; i < 4 && took; ++i) took = sink.send(page);
  EXPECT_FALSE(took);
  EXPECT_FALSE(sink.end_job());
}

TEST_F(PrinterTest, CommandReadinessLooksTheCommandUp) {
  struct Case {
    const char* target;
    bool ready;
  };
  // A leading assignment such as LANG=C is passed over to find cat, and a directory such as /tmp
  // is no command.
  for (const Case& c : {Case{"|cat", true}, Case{"| cat -u > x", true}, Case{"|LANG=C cat", true},
                        Case{"|/bin/cat", true}, Case{"|no-such-printer-command-here", false},
                        Case{"|/nonexistent/lp", false}, Case{"|", false}, Case{"|/tmp", false}}) {
    use(c.target);
    EXPECT_EQ(plat::PrinterSink::ready(), c.ready) << c.target;
  }
  use("|no-such-printer-command-here");
  plat::PrinterSink sink;
  // The shell may end before or after the text is written, so the result of send() is not checked.
  sink.send("TEXT");
  EXPECT_FALSE(sink.end_job()) << "a command the shell cannot find took nothing";
}

TEST_F(PrinterTest, HeadlessLogsEveryPrintAndReportsTheJob) {
  use("|cat > /dev/null; exit 1");
  plat::HeadlessPlatform p(plat::HeadlessConfig{});
  EXPECT_TRUE(p.printer_ready());
  {
    plat::PrintJob job(p);
    EXPECT_TRUE(job.print("LINE 1\r\n"));
    EXPECT_TRUE(job.print("LINE 2\r\n"));
    EXPECT_FALSE(job.finish());
    EXPECT_FALSE(job.finish()) << "asking again gives the same answer";
  }
  use("out.txt");
  {
    plat::PrintJob job(p);
    EXPECT_TRUE(job.print("KEPT"));
    EXPECT_TRUE(job.finish());
  }
  {
    plat::PrintJob job(p);
    job.print(" AND ENDED");  // ended by leaving its scope
  }
  EXPECT_EQ(content("out.txt"), "KEPT AND ENDED");
  const auto& log = p.log();
  // Four prints make four entries: those of the failed job are logged too, and ending a job adds
  // none.
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[0], "print \"LINE 1\\x0D\\x0A\"");
  EXPECT_EQ(log[3], "print \" AND ENDED\"");
}

// A stalled spooler: the command has not exited by the limit after its report was written, so it and
// everything it started are ended and the report counts as refused.
TEST_F(PrinterTest, ACommandThatNeverEndsIsEndedWithItsGroupAfterTheLimit) {
  setenv("QET_PRINT_TIMEOUT", "1", 1);
  use("|sleep 1000 & echo $! > helper.pid; cat > /dev/null; sleep 1000");
  plat::PrinterSink sink;
  EXPECT_TRUE(sink.send("REPORT\r\n"));
  EXPECT_FALSE(sink.end_job());
  unsetenv("QET_PRINT_TIMEOUT");
  const pid_t helper = std::atoi(content("helper.pid").c_str());
  ASSERT_GT(helper, 0);
  // The started helper went with the command: gone, or a zombie waiting for its new parent.
  bool ended = false;
  for (int i = 0; i < 200 && !ended; ++i) {
    std::ifstream stat("/proc/" + std::to_string(helper) + "/stat");
    std::string line;
    std::getline(stat, line);
    const size_t close_paren = line.rfind(')');
    ended = !stat || close_paren == std::string::npos || line.substr(close_paren + 2, 1) == "Z";
    if (!ended) ::usleep(10000);
  }
  EXPECT_TRUE(ended);
  EXPECT_DOUBLE_EQ(plat::print_timeout_seconds(), 30.0);
  for (const char* bad : {"0", "-3", "soon", "1e9"}) {
    setenv("QET_PRINT_TIMEOUT", bad, 1);
    EXPECT_DOUBLE_EQ(plat::print_timeout_seconds(), 30.0) << bad;
  }
  setenv("QET_PRINT_TIMEOUT", "2.5", 1);
  EXPECT_DOUBLE_EQ(plat::print_timeout_seconds(), 2.5);
  unsetenv("QET_PRINT_TIMEOUT");
}

// What the command says ("request id is ...") is read and dropped; its failure still counts.
TEST_F(PrinterTest, TheCommandsOwnOutputNeverReachesTheTerminal) {
  std::fflush(nullptr);
  const int saved_out = ::dup(1), saved_err = ::dup(2);
  const int sink_fd = ::open("terminal.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(sink_fd, 0);
  ::dup2(sink_fd, 1);
  ::dup2(sink_fd, 2);
  bool took = false, refused = true;
  {
    use("|cat > out.txt; echo request id is PRN-42 '(1 file(s))'; echo 'lp: a warning' >&2");
    plat::PrinterSink sink;
    took = sink.send(std::string(200000, 'x')) && sink.end_job();
    use("|cat > /dev/null; echo 'lp: The printer or class does not exist.' >&2; exit 1");
    sink.send("REPORT");
    refused = !sink.end_job();
  }
  std::fflush(nullptr);
  ::dup2(saved_out, 1);
  ::dup2(saved_err, 2);
  ::close(saved_out);
  ::close(saved_err);
  ::close(sink_fd);
  EXPECT_TRUE(took);
  EXPECT_TRUE(refused);
  EXPECT_EQ(content("out.txt").size(), 200000u);
  const std::string said = content("terminal.txt");
  EXPECT_EQ(said.find("request id"), std::string::npos) << said;
  EXPECT_EQ(said.find("lp:"), std::string::npos) << said;
}
