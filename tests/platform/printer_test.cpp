#include <gtest/gtest.h>
#include <sys/stat.h>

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

  use("|cat > /dev/null; exit 3");
  EXPECT_TRUE(sink.send("REFUSED\n"));
  EXPECT_FALSE(sink.end_job()) << "a command exiting non-zero did not take the report";
  EXPECT_TRUE(sink.send("AGAIN\n")) << "the next job starts afresh";
  EXPECT_FALSE(sink.end_job());
}

TEST_F(PrinterTest, CommandThatStopsReadingRefusesWithoutEndingTheProgram) {
  use("|true");
  plat::PrinterSink sink;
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
  for (const Case& c : {Case{"|cat", true}, Case{"| cat -u > x", true}, Case{"|LANG=C cat", true},
                        Case{"|/bin/cat", true}, Case{"|no-such-printer-command-here", false},
                        Case{"|/nonexistent/lp", false}, Case{"|", false}, Case{"|/tmp", false}}) {
    use(c.target);
    EXPECT_EQ(plat::PrinterSink::ready(), c.ready) << c.target;
  }
  use("|no-such-printer-command-here");
  plat::PrinterSink sink;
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
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[0], "print \"LINE 1\\x0D\\x0A\"");
  EXPECT_EQ(log[3], "print \" AND ENDED\"");
}
