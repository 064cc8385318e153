#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <fstream>
#include <string>

#include "platform/files.h"

namespace files = plat::files;

namespace {

// Each test runs in a fresh directory of its own.
class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    old_ = files::current_dir();
    std::string tmpl = (std::getenv("TMPDIR") ? std::getenv("TMPDIR") : std::string("/tmp")) + "/qetfilesXXXXXX";
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    ASSERT_NE(::mkdtemp(buf.data()), nullptr);
    dir_ = buf.data();
    ASSERT_TRUE(files::change_dir(dir_));
  }
  void TearDown() override {
    files::change_dir(old_);
    EXPECT_EQ(std::system(("chmod -R u+w '" + dir_ + "' && rm -rf '" + dir_ + "'").c_str()), 0);
  }
  static void put(const std::string& name, const std::string& content) {
    std::ofstream(name, std::ios::binary) << content;
  }
  static std::string get(const std::string& name) {
    auto d = files::read_all(name);
    return d ? std::string(d->begin(), d->end()) : std::string("<missing>");
  }
  static std::span<const uint8_t> bytes(const std::string& s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
  }
  std::string old_, dir_;
};

}  // namespace

TEST_F(FilesTest, FindIgnoresCaseAndReturnsTheRealName) {
  put("AB.SYM", "sym");
  mkdir("Sub", 0755);
  put("Sub/Cd.Map", "map");
  EXPECT_EQ(files::find("ab.sym"), "AB.SYM");
  EXPECT_EQ(files::find("AB.SYM"), "AB.SYM");
  // With the directory as a separate argument the result is the bare name. When the directory is
  // part of the name, as in the next check, it comes back in the result too.
  EXPECT_EQ(files::find("cd.map", "Sub"), "Cd.Map");
  EXPECT_EQ(files::find("Sub/CD.MAP"), "Sub/Cd.Map");
  EXPECT_FALSE(files::find("AB.SY"));
  EXPECT_FALSE(files::find(""));
  EXPECT_TRUE(files::exists("Ab.Sym"));
  EXPECT_FALSE(files::exists("sub")) << "a directory is not a file";
  EXPECT_EQ(get("aB.sYm"), "sym");
  EXPECT_FALSE(files::read_all("nothere.ops"));
}

TEST_F(FilesTest, ListMatchesDosPatternsInNameOrder) {
  // Each file holds five bytes, the size checked below. The dot file and the directory DIR.MAP
  // match some of the patterns by name but must not be listed.
  for (const char* n : {"ZZ.MAP", "aa.map", "AB.MAP", "AB.OPS", "NOEXT", "AUTOSAV.OPS", ".hidden.MAP"}) put(n, "12345");
  mkdir("DIR.MAP", 0755);
  // Joining the names into one string lets a single comparison check both which files match and
  // their order.
  auto names = [](const std::string& pat) {
    std::string s;
    for (const auto& e : files::list(pat)) s += e.name + " ";
    return s;
  };
  struct Case {
    const char* pattern;
    const char* expect;
  };
  for (const Case& c : {Case{"*.MAP", "aa.map AB.MAP ZZ.MAP "}, Case{"*.ops", "AB.OPS AUTOSAV.OPS "},
                        Case{"??.*", "aa.map AB.MAP AB.OPS ZZ.MAP "}, Case{"A?.MAP", "aa.map AB.MAP "},
                        Case{"*.*", "aa.map AB.MAP AB.OPS AUTOSAV.OPS NOEXT ZZ.MAP "}, Case{"*", "aa.map AB.MAP AB.OPS AUTOSAV.OPS NOEXT ZZ.MAP "},
                        Case{"Q*", ""}}) {
    EXPECT_EQ(names(c.pattern), c.expect) << c.pattern;
  }
  const auto one = files::list("ZZ.MAP");
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].size, 5u);
  EXPECT_GT(one[0].mtime, 0);
  EXPECT_EQ(files::list_dirs(), std::vector<std::string>{"DIR.MAP"});
}

TEST_F(FilesTest, WriteAtomicReplacesAndLeavesNoTemporary) {
  put("ab.ops", "old");
  const std::string data = "new content";
  // The file on disk is ab.ops, so the write has to find that entry first. On a file system that
  // tells case apart, a direct write would create a second file.
  ASSERT_TRUE(files::write_atomic("AB.OPS", bytes(data)));
  EXPECT_EQ(get("ab.ops"), data);
  // An empty result also compares unequal to the name, so this fails both when nothing is found
  // and when another spelling is.
  EXPECT_FALSE(files::find("AB.OPS") != "ab.ops") << "the existing name is rewritten, not a second file";
  // No bytes to write still means a file must be created.
  ASSERT_TRUE(files::write_atomic("NEW.SET", bytes(std::string())));
  EXPECT_EQ(get("NEW.SET"), "");
  std::string all;
  for (const auto& e : files::list("*")) all += e.name + " ";
  EXPECT_EQ(all, "ab.ops NEW.SET ");
  int entries = 0;
  // files::list leaves out dot files, so a leftover with such a name would escape the check above.
  // The directory is therefore counted again without it.
  for (const auto& e : std::filesystem::directory_iterator(".")) entries += e.is_regular_file();
  EXPECT_EQ(entries, 2) << "a temporary file was left behind";
}

TEST_F(FilesTest, WriteAtomicFailureKeepsTheOldFile) {
  // A path whose directory is missing fails cleanly.
  EXPECT_FALSE(files::write_atomic("nodir/AB.OPS", bytes(std::string("x"))));
  EXPECT_FALSE(files::write_atomic("", bytes(std::string("x"))));
  mkdir("locked", 0755);
  put("locked/AB.OPS", "precious");
  EXPECT_FALSE(files::write_atomic("locked", bytes(std::string("x")))) << "a directory is never overwritten";
  // No entry can be created or renamed in the directory now, but AB.OPS keeps its own mode. Code
  // that opened the old file and wrote in place could still succeed, and the checks below would
  // show it.
  chmod("locked", 0555);
  // Root writes into read-only directories anyway, so the attempt runs as an ordinary user then.
  auto attempt = [&] {
    const bool wrote = files::write_atomic("locked/AB.OPS", bytes(std::string("replacement")));
    const bool copied = files::copy("locked/AB.OPS", "locked/CD.OPS");
    return !wrote && !copied;
  };
  if (geteuid() == 0) {
    // mkdtemp creates the directory with mode 0700. Another user could not even enter it, and the
    // attempt would fail for that reason instead of because of "locked".
    chmod(dir_.c_str(), 0755);
    // Giving up root cannot be undone, so a child process does it and the test itself keeps its
    // rights.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // The group must change first, since after setuid the process may no longer change it.
      // Status 2 means the switch failed, status 1 that a write or copy went through.
      if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
      // _exit leaves without running the exit handlers of the copied test process.
      _exit(attempt() ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a write into a read-only directory reported success";
  } else {
    EXPECT_TRUE(attempt());
  }
  EXPECT_EQ(get("locked/AB.OPS"), "precious");
  EXPECT_FALSE(files::exists("locked/CD.OPS"));
  chmod("locked", 0755);
}

TEST_F(FilesTest, CreateNewNeverTakesAUsedName) {
  put("ab.ops", "kept");
  EXPECT_EQ(files::create_exclusive("AB.OPS", bytes(std::string("copy"))), files::Create::exists) << "a name in another case is used";
  EXPECT_EQ(get("ab.ops"), "kept");
  ASSERT_EQ(files::create_exclusive("AC.OPS", bytes(std::string("copy"))), files::Create::created);
  EXPECT_EQ(get("AC.OPS"), "copy");
  EXPECT_EQ(files::create_exclusive("AC.OPS", bytes(std::string("again"))), files::Create::exists);
  EXPECT_EQ(get("AC.OPS"), "copy");
  EXPECT_EQ(files::create_exclusive("nodir/AD.OPS", bytes(std::string("x"))), files::Create::failed);
  mkdir("sub", 0755);
  EXPECT_EQ(files::create_exclusive("sub", bytes(std::string("x"))), files::Create::exists) << "a directory's name is used too";
  int entries = 0;
  for (const auto& e : std::filesystem::directory_iterator(".")) entries += e.is_regular_file();
  EXPECT_EQ(entries, 2) << "a temporary file was left behind";
}

TEST_F(FilesTest, ReadAllTakesRegularFilesOnly) {
  put("real.dat", "content");
  ASSERT_EQ(::symlink("real.dat", "LINK.OPS"), 0);
  EXPECT_EQ(get("link.ops"), "content") << "a link to a regular file is that file";
  // Reading this device would succeed with no bytes, and get would return "". Only a refusal gives
  // the marker.
  ASSERT_EQ(::symlink("/dev/null", "DEV.OPS"), 0);
  EXPECT_EQ(get("DEV.OPS"), "<missing>") << "a device is no game file";
  mkdir("DIR.OPS", 0755);
  EXPECT_EQ(get("DIR.OPS"), "<missing>");

  // A pipe in a game file's place: a reader that waits for a writer would hang the program. The writer
  // here comes only if someone opens the pipe for reading, so a waiting reader fails instead of hanging.
  ASSERT_EQ(::mkfifo("PIPE.OPS", 0644), 0);
  std::atomic<bool> done{false};
  std::thread writer([&] {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done && std::chrono::steady_clock::now() < give_up) {
      // Opening a pipe for writing without blocking fails until someone has it open for reading.
      // Success therefore shows that a reader came, which then gets one byte and the end of the
      // data.
      const int fd = ::open("PIPE.OPS", O_WRONLY | O_NONBLOCK);
      if (fd >= 0) {
        (void)!::write(fd, "x", 1);
        ::close(fd);
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  });
  const std::string piped = get("PIPE.OPS");
  // Set only after the read has returned, so the writer stays ready to release a stuck reader. The
  // thread must be joined before it goes out of scope, or the program is terminated.
  done = true;
  writer.join();
  EXPECT_EQ(piped, "<missing>");
}

TEST_F(FilesTest, RenameRemoveCopy) {
  put("temp.dat", "fresh");
  put("ab.sym", "stale");
  // Both names differ in case from those on disk, so source and target each need the lookup.
  ASSERT_TRUE(files::rename("TEMP.DAT", "AB.SYM"));
  EXPECT_EQ(get("ab.sym"), "fresh");
  EXPECT_FALSE(files::exists("temp.dat"));
  EXPECT_EQ(files::list("*").size(), 1u) << "renaming onto another case of a name replaces it";
  ASSERT_TRUE(files::copy("AB.SYM", "CD.SYM"));
  EXPECT_EQ(get("CD.SYM"), "fresh");
  EXPECT_FALSE(files::copy("missing", "EF.SYM"));
  EXPECT_FALSE(files::exists("EF.SYM"));
  EXPECT_TRUE(files::remove("cd.sym"));
  EXPECT_FALSE(files::remove("cd.sym"));
  EXPECT_FALSE(files::rename("missing", "x"));
}

TEST(FileNames, PlainNamesOnly) {
  struct Case {
    const char* name;
    bool plain;
  };
  // Either slash, a drive colon or a control character is enough for refusal. So are two dots in a
  // row, even inside a name as in AB..MAP.
  for (const Case& c : {Case{"AB.MAP", true}, Case{"AUTOSAV.OPS", true}, Case{"", false}, Case{"..", false},
                        Case{".", false}, Case{"../AB.MAP", false}, Case{"a/b", false}, Case{"C:AB.MAP", false},
                        Case{"A\\B", false}, Case{"AB..MAP", false}, Case{"A\tB", false}}) {
    EXPECT_EQ(files::is_plain_name(c.name), c.plain) << c.name;
  }
}

TEST(Drives, RealDisksFromTheMountsTableRootFirst) {
  // The expected list is sorted, not in table order: /home comes before the stick although it is
  // mounted later. \040 is the octal escape for a space, and the line without fields is skipped.
  const std::string mounts =
      "/dev/vda1 / ext4 rw,relatime 0 0\n"
      "proc /proc proc rw 0 0\n"
      "tmpfs /run tmpfs rw 0 0\n"
      "/dev/sdb1 /media/usb\\040stick vfat rw 0 0\n"
      "/dev/vda2 /home ext4 rw 0 0\n"
      "sysfs /sys sysfs rw 0 0\n"
      "garbage-line\n";
  EXPECT_EQ(plat::files::drives_from_mounts(mounts),
            (std::vector<std::string>{"/", "/home", "/media/usb stick"}));
  // Without a table (or inside a bare container) there is still the root.
  EXPECT_EQ(plat::files::drives_from_mounts(""), std::vector<std::string>{"/"});
  EXPECT_EQ(plat::files::drives().front(), "/");
}

TEST_F(FilesTest, DirKeepsItsDirectoryWhateverTheCurrentOneIs) {
  const std::string top = files::current_dir();  // the fixture's directory as the host resolves it
  mkdir("game", 0755);
  mkdir("other", 0755);
  put("game/Ab.Ops", "saved");
  const files::Dir game("game");  // relative: taken against the current directory now
  EXPECT_EQ(game.path(), top + "/game");
  EXPECT_TRUE(game.is_valid());
  EXPECT_TRUE(game.is_writable());
  ASSERT_TRUE(files::change_dir("other"));  // as the file manager does while browsing

  EXPECT_EQ(game.find("AB.OPS"), "Ab.Ops");
  // An existing file gives its real name, Ab.Ops. A name not yet on disk is kept as given, so the
  // path can be used to create it.
  EXPECT_EQ(game.path_of("ab.ops"), top + "/game/Ab.Ops");
  EXPECT_EQ(game.path_of("NEW.OPS"), top + "/game/NEW.OPS");
  EXPECT_TRUE(game.exists("ab.OPS"));
  EXPECT_FALSE(files::exists("AB.OPS")) << "the free functions stay in the current directory";
  const auto data = game.read_all("AB.OPS");
  ASSERT_TRUE(data);
  EXPECT_EQ(std::string(data->begin(), data->end()), "saved");

  ASSERT_TRUE(game.write_atomic("AB.OPS", bytes(std::string("again"))));
  ASSERT_TRUE(game.write_atomic("CD.MAP", bytes(std::string("map"))));
  std::string names;
  for (const auto& e : game.list("*.*")) names += e.name + " ";
  EXPECT_EQ(names, "Ab.Ops CD.MAP ") << "the rewrite kept the file's own name and left no temporary";
  EXPECT_TRUE(files::list("*").empty()) << "nothing was written to the current directory";

  const files::Dir here = files::Dir::current();
  EXPECT_EQ(here.path(), top + "/other");
  // The source is looked up in game without regard to case. The current directory is other, so get
  // reads the copy there.
  ASSERT_TRUE(game.copy_to("cd.map", here, "EF.MAP"));
  EXPECT_EQ(get("EF.MAP"), "map");
  EXPECT_FALSE(game.copy_to("missing", here, "GH.MAP"));
  EXPECT_FALSE(files::exists("GH.MAP"));

  ASSERT_TRUE(game.rename("CD.MAP", "XY.MAP"));
  EXPECT_FALSE(game.exists("CD.MAP"));
  EXPECT_TRUE(game.remove("xy.map"));
  EXPECT_FALSE(game.remove("xy.map"));
  EXPECT_EQ(game.list("*").size(), 1u);

  // The parent is resolved, not appended: the path is top itself and not top/other/.. as text.
  EXPECT_EQ(here.sub("..").path(), top);
  EXPECT_EQ(here.sub("..").list_dirs(), (std::vector<std::string>{"game", "other"}));
  // A Dir may be made for a directory that does not exist. Its closing slash is dropped, writing
  // returns false and listing gives nothing.
  const files::Dir gone(top + "/missing/");
  EXPECT_EQ(gone.path(), top + "/missing");
  EXPECT_FALSE(gone.is_valid());
  EXPECT_FALSE(gone.write_atomic("AB.OPS", bytes(std::string("x"))));
  EXPECT_TRUE(gone.list("*").empty());
}
