// Game directory files on a case-sensitive host: names are looked up without regard to case, and a
// rewrite never leaves a half-written file behind (temporary file, fsync, rename).
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace plat::files {

namespace {

// Changes ASCII letters only, whatever the locale, so the bytes of accented UTF-8 letters must
// match exactly.
char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool same_ignoring_case(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (upper(a[i]) != upper(b[i])) return false;
  return true;
}

std::string upper_copy(const std::string& s) {
  std::string u = s;
  for (char& c : u) c = upper(c);
  return u;
}

// Splits "sub/NAME" into ("sub", "NAME"); a bare name has the directory "".
void split_path(const std::string& path, std::string& dir, std::string& base) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) {
    dir.clear();
    base = path;
  } else {
    // "/NAME" must yield "/", since an empty directory would mean the base directory instead of
    // the root.
    dir = slash == 0 ? "/" : path.substr(0, slash);
    base = path.substr(slash + 1);
  }
}

// An absolute name overrides dir, which is how absolute paths pass through a Dir. With an empty
// dir the name stays relative to the current directory.
std::string join(const std::string& dir, const std::string& name) {
  if (dir.empty() || (!name.empty() && name[0] == '/')) return name;
  if (dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

// stat follows symbolic links, so a link to a directory counts as one.
bool is_dir(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A directory that can't be opened gives no entries and no error. The entries include "." and
// "..", which callers must filter themselves.
template <typename F>
void for_each_entry(const std::string& dir, F&& f) {
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return;
  while (dirent* e = ::readdir(d)) f(std::string(e->d_name));
  ::closedir(d);
}

// Plain glob: * any run, ? exactly one character, case ignored.
bool glob_match(const char* p, const char* s) {
  while (*p) {
    if (*p == '*') {
      while (*p == '*') ++p;
      // A star at the end of the pattern takes whatever is left, even nothing.
      if (!*p) return true;
      // Tries the rest of the pattern at each remaining position: for "*.DAT" and "a.b.dat",
      // ".DAT" fails at ".b.dat" and matches at ".dat". The empty tail needs no try, because the
      // rest starts with something that takes a character.
      for (; *s; ++s)
        if (glob_match(p, s)) return true;
      return false;
    }
    if (!*s || (*p != '?' && upper(*p) != upper(*s))) return false;
    ++p;
    ++s;
  }
  return *s == '\0';
}

// DOS-style match: as the glob, and a trailing ".*" also takes a name without an extension.
bool dos_match(const std::string& pat, const std::string& name) {
  if (glob_match(pat.c_str(), name.c_str())) return true;
  // "*.*" fails on "README" as a glob because there is no dot; with ".*" cut off, "*" takes it.
  if (pat.size() >= 2 && pat.compare(pat.size() - 2, 2, ".*") == 0 && name.find('.') == std::string::npos)
    return glob_match(pat.substr(0, pat.size() - 2).c_str(), name.c_str());
  return false;
}

bool write_fully(int fd, const uint8_t* p, size_t n) {
  // write may take fewer bytes than asked, so the loop carries on from where it stopped; a call
  // interrupted by a signal is simply repeated.
  while (n > 0) {
    const ssize_t w = ::write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

// The operations below work on names relative to a base directory ("" = the current one); the free
// functions use the current directory, a Dir its own absolute path.

std::optional<std::string> find_in(const std::string& base, const std::string& name) {
  if (name.empty()) return std::nullopt;
  std::string sub, file;
  // Only the last component is matched without regard to case; the directory part must be spelled
  // as on disk.
  split_path(name, sub, file);
  // A name ending in a slash has no file part to look for.
  if (file.empty()) return std::nullopt;
  const std::string where = sub.empty() ? base : join(base, sub);
  // The directory part goes back in front of the result, so callers can join it to base again:
  // "sub/name" may come back as "sub/NAME". The root gets a single slash.
  const std::string prefix = sub.empty() ? "" : (sub == "/" ? "/" : sub + "/");
  struct stat st {};
  // An exact spelling wins and saves the directory scan. Directories match here too, so callers
  // that want a file check for themselves.
  if (::stat(join(where, file).c_str(), &st) == 0) return prefix + file;
  std::optional<std::string> hit;
  for_each_entry(where, [&](const std::string& e) {
    // Of several names differing only in case the first in name order wins, so the choice is stable.
    if (same_ignoring_case(e, file) && (!hit || e < *hit)) hit = e;
  });
  if (!hit) return std::nullopt;
  return prefix + *hit;
}

// When nothing matches, the name is used as given, so a new file gets the spelling the caller
// asked for.
std::string real_path(const std::string& base, const std::string& name) {
  return join(base, find_in(base, name).value_or(name));
}

bool exists_in(const std::string& base, const std::string& name) {
  const auto real = find_in(base, name);
  return real && !is_dir(join(base, *real));
}

std::optional<std::vector<uint8_t>> read_in(const std::string& base, const std::string& name,
                                            size_t limit = SIZE_MAX) {
  const auto real = find_in(base, name);
  if (!real) return std::nullopt;
  // Only a regular file is a game file: a pipe in its place would wait forever for a writer, and a
  // device such as /dev/zero would never end. Opened without waiting, then checked on the open file.
  const int fd = ::open(join(base, *real).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  std::vector<uint8_t> data;
  std::vector<uint8_t> buf(65536);
  bool bad = false;
  // Each read asks for no more than is left up to limit, so a limit of 100 never takes in byte
  // 101. A limit of 0 gives an empty vector, not nullopt.
  while (data.size() < limit) {
    const ssize_t n = ::read(fd, buf.data(), std::min(buf.size(), limit - data.size()));
    if (n < 0) {
      if (errno == EINTR) continue;
      bad = true;
      break;
    }
    if (n == 0) break;
    data.insert(data.end(), buf.begin(), buf.begin() + n);
  }
  ::close(fd);
  // After a read error the part already read is dropped, so callers never take a truncated file
  // for a whole one.
  if (bad) return std::nullopt;
  return data;
}

bool write_in(const std::string& base, const std::string& name, std::span<const uint8_t> data) {
  if (name.empty()) return false;
  // An existing file in another case is the one rewritten, so no second copy appears beside it.
  const std::string target = real_path(base, name);
  if (is_dir(target)) return false;
  std::string dir, file;
  split_path(target, dir, file);
  if (file.empty()) return false;
  struct stat old {};
  const auto mode = ::stat(target.c_str(), &old) == 0 ? std::optional<unsigned>(old.st_mode & 07777) : std::nullopt;
  const auto tmp = write_temp_beside(target, data, mode);
  if (!tmp) return false;
  if (::rename(tmp->c_str(), target.c_str()) != 0) {
    ::unlink(tmp->c_str());
    return false;
  }
  sync_dir_of(target);
  return true;
}

bool remove_in(const std::string& base, const std::string& name) {
  const auto real = find_in(base, name);
  // unlink gets the real name that was found, so "save.dat" removes "SAVE.DAT" if that is the file
  // on disk.
  if (!real || is_dir(join(base, *real))) return false;
  return ::unlink(join(base, *real).c_str()) == 0;
}

bool rename_in(const std::string& base, const std::string& from, const std::string& to) {
  const auto src = find_in(base, from);
  if (!src || to.empty()) return false;
  const std::string dst = real_path(base, to);
  if (is_dir(dst)) return false;
  return ::rename(join(base, *src).c_str(), dst.c_str()) == 0;
}

std::vector<DirEntry> list_in(const std::string& base, const std::string& pattern) {
  std::string sub, pat;
  split_path(pattern, sub, pat);
  const std::string where = sub.empty() ? base : join(base, sub);
  std::vector<DirEntry> out;
  for_each_entry(where, [&](const std::string& e) {
    // Dot files are host files (and our own temporaries), never game files.
    if (e.empty() || e[0] == '.') return;
    if (!dos_match(pat, e)) return;
    struct stat st {};
    // Checked after the name, so only matching entries cost a stat. Links are followed, and a link
    // to a regular file is listed with that file's size and time.
    if (::stat(join(where, e).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
    out.push_back({e, static_cast<uint64_t>(st.st_size), static_cast<int64_t>(st.st_mtime)});
  });
  std::sort(out.begin(), out.end(), [](const DirEntry& a, const DirEntry& b) {
    const std::string ua = upper_copy(a.name), ub = upper_copy(b.name);
    // Names equal but for case fall back to a byte comparison, so the order doesn't depend on how
    // the directory is read: "README" comes before "readme".
    return ua != ub ? ua < ub : a.name < b.name;
  });
  return out;
}

std::vector<std::string> list_dirs_in(const std::string& dir) {
  std::vector<std::string> out;
  for_each_entry(dir, [&](const std::string& e) {
    if (e == "." || e == "..") return;
    // Unlike list_in, this keeps names starting with a dot, and links to directories count as
    // well.
    if (is_dir(join(dir, e))) out.push_back(e);
  });
  std::sort(out.begin(), out.end(), [](const std::string& a, const std::string& b) {
    const std::string ua = upper_copy(a), ub = upper_copy(b);
    return ua != ub ? ua < ub : a < b;
  });
  return out;
}

}  // namespace

namespace detail {
int (*set_mode_call)(int, mode_t) = ::fchmod;
}

unsigned new_file_mode() {
  const mode_t mask = ::umask(022);
  ::umask(mask);
  return static_cast<unsigned>(0666 & ~mask);
}

bool set_file_mode(int fd, unsigned mode) {
  if (detail::set_mode_call(fd, static_cast<mode_t>(mode)) == 0) return true;
  // File systems that keep no modes (a FAT stick through FUSE) still keep the data.
  return errno == ENOSYS || errno == EPERM || errno == ENOTSUP || errno == EOPNOTSUPP;
}

bool write_to_fd(int fd, std::span<const uint8_t> data) { return write_fully(fd, data.data(), data.size()); }

std::optional<std::string> write_temp_beside(const std::string& target, std::span<const uint8_t> data,
                                             std::optional<unsigned> mode) {
  std::string dir, file;
  split_path(target, dir, file);
  if (file.empty()) return std::nullopt;
  std::string path = join(dir, "." + file + ".tmpXXXXXX");
  const int fd = ::mkstemp(path.data());
  if (fd < 0) return std::nullopt;
  bool ok = write_fully(fd, data.data(), data.size());
  ok = ok && set_file_mode(fd, mode.value_or(new_file_mode()));
  ok = ok && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (!ok) {
    ::unlink(path.c_str());
    return std::nullopt;
  }
  return path;
}

void sync_dir_of(const std::string& path) {
  std::string dir, file;
  split_path(path, dir, file);
  // Makes a rename or link durable; a failure here no longer risks the data.
  const int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
}

Create link_exclusive(const std::string& from, const std::string& to) {
  // link() refuses an existing name, so a file made meanwhile is never replaced.
  if (::link(from.c_str(), to.c_str()) == 0) return Create::created;
  if (errno == EEXIST) return Create::exists;
  // File systems without hard links (a FAT stick): an exclusive create and a copy, removed if it fails.
  const auto data = read_in("", from);
  if (!data) return Create::failed;
  const int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return errno == EEXIST ? Create::exists : Create::failed;
  bool ok = write_fully(fd, data->data(), data->size()) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (!ok) {
    ::unlink(to.c_str());
    return Create::failed;
  }
  return Create::created;
}

Create create_exclusive(const std::string& path, std::span<const uint8_t> data) {
  std::string dir, file;
  split_path(path, dir, file);
  if (file.empty()) return Create::failed;
  // Names are matched without regard to case, so a name taken in another case is taken too.
  if (find_in(dir, file)) return Create::exists;
  const auto tmp = write_temp_beside(path, data);
  if (!tmp) return Create::failed;
  const Create c = link_exclusive(*tmp, path);
  ::unlink(tmp->c_str());
  if (c == Create::created) sync_dir_of(path);
  return c;
}

std::optional<std::string> find(const std::string& name, const std::string& dir) { return find_in(dir, name); }
bool exists(const std::string& name) { return exists_in("", name); }
std::optional<std::vector<uint8_t>> read_all(const std::string& name) { return read_in("", name); }
bool write_atomic(const std::string& name, std::span<const uint8_t> data) { return write_in("", name, data); }
bool remove(const std::string& name) { return remove_in("", name); }
bool rename(const std::string& from, const std::string& to) { return rename_in("", from, to); }

bool copy(const std::string& from, const std::string& to) {
  // The source is read whole into memory before the target is touched, so copying a file onto
  // itself works.
  const auto data = read_all(from);
  if (!data) return false;
  return write_atomic(to, *data);
}

std::vector<DirEntry> list(const std::string& pattern, const std::string& dir) { return list_in(dir, pattern); }
std::vector<std::string> list_dirs(const std::string& dir) { return list_dirs_in(dir); }

Dir::Dir(const std::string& path) {
  std::filesystem::path p = path.empty() ? std::filesystem::path(current_dir()) : std::filesystem::path(path);
  // The path is fixed at construction, so a later change_dir doesn't move this Dir.
  if (p.is_relative()) p = std::filesystem::path(current_dir()) / p;
  // Resolves "." and ".." by text alone, without following links: "/games/qet/.." becomes
  // "/games/", and the loop below cuts the slash. The root keeps its own.
  std::string s = p.lexically_normal().string();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  path_ = s;
}

bool Dir::is_valid() const { return is_dir(path_); }
bool Dir::is_writable() const { return is_valid() && ::access(path_.c_str(), W_OK | X_OK) == 0; }
std::optional<std::string> Dir::find(const std::string& name) const { return find_in(path_, name); }
std::string Dir::path_of(const std::string& name) const { return real_path(path_, name); }
bool Dir::exists(const std::string& name) const { return exists_in(path_, name); }
std::optional<std::vector<uint8_t>> Dir::read_all(const std::string& name) const { return read_in(path_, name); }
std::optional<std::vector<uint8_t>> Dir::read_head(const std::string& name, size_t max_bytes) const {
  return read_in(path_, name, max_bytes);
}
bool Dir::write_atomic(const std::string& name, std::span<const uint8_t> data) const {
  return write_in(path_, name, data);
}
Create Dir::create_exclusive(const std::string& name, std::span<const uint8_t> data) const {
  return plat::files::create_exclusive(join(path_, name), data);
}
Create Dir::create_first_free(const std::string& ext, std::span<const uint8_t> data, std::string& name) const {
  for (char a = 'A'; a <= 'Z'; ++a)
    for (char b = 'A'; b <= 'Z'; ++b) {
      const std::string candidate = std::string{a, b} + ext;
      const Create made = create_exclusive(candidate, data);
      if (made == Create::exists) continue;
      if (made == Create::created) name = candidate;
      return made;
    }
  return Create::exists;
}
bool Dir::remove(const std::string& name) const { return remove_in(path_, name); }
bool Dir::rename(const std::string& from, const std::string& to) const { return rename_in(path_, from, to); }
bool Dir::copy(const std::string& from, const std::string& to) const { return copy_to(from, *this, to); }
bool Dir::copy_to(const std::string& from, const Dir& dest, const std::string& to) const {
  const auto data = read_all(from);
  return data && dest.write_atomic(to, *data);
}
std::vector<DirEntry> Dir::list(const std::string& pattern) const { return list_in(path_, pattern); }
std::vector<std::string> Dir::list_dirs() const { return list_dirs_in(path_); }
Dir Dir::sub(const std::string& name) const { return Dir(join(path_, name)); }

std::string current_dir() {
  std::vector<char> buf(4096);
  for (;;) {
    if (::getcwd(buf.data(), buf.size())) return std::string(buf.data());
    // ERANGE means the buffer is too short: it doubles from 4096 bytes, with a last try at
    // 2097152. After that, or on another error, "." still names the current directory.
    if (errno != ERANGE || buf.size() > (1u << 20)) return ".";
    buf.resize(buf.size() * 2);
  }
}

// The current directory belongs to the whole process, so this moves the base of all the free
// functions above.
bool change_dir(const std::string& path) { return !path.empty() && ::chdir(path.c_str()) == 0; }

std::vector<std::string> drives_from_mounts(const std::string& mounts_text) {
  // Kernel and memory file systems hold no user files; everything else that is mounted is a disk.
  static const char* const kNotDisks[] = {"proc", "sysfs", "devtmpfs", "devpts", "tmpfs", "cgroup", "cgroup2",
                                          "securityfs", "pstore", "debugfs", "tracefs", "mqueue", "hugetlbfs",
                                          "configfs", "fusectl", "binfmt_misc", "autofs", "bpf", "efivarfs",
                                          "rpc_pipefs", "nsfs", "ramfs", "overlay", "squashfs"};
  std::vector<std::string> out;
  size_t pos = 0;
  while (pos < mounts_text.size()) {
    size_t end = mounts_text.find('\n', pos);
    // The last line may lack its newline; pos then lands past the end and stops the loop.
    if (end == std::string::npos) end = mounts_text.size();
    const std::string line = mounts_text.substr(pos, end - pos);
    pos = end + 1;
    // device mount-point type options ...
    const size_t a = line.find(' ');
    if (a == std::string::npos) continue;
    const size_t b = line.find(' ', a + 1);
    if (b == std::string::npos) continue;
    const size_t c = line.find(' ', b + 1);
    const std::string raw = line.substr(a + 1, b - a - 1);
    // From "/dev/sda1 /mnt/My\040Disk ext4 rw", raw is "/mnt/My\040Disk" and type is "ext4".
    // Without a third space the type runs to the end of the line.
    const std::string type = line.substr(b + 1, c == std::string::npos ? std::string::npos : c - b - 1);
    if (std::find_if(std::begin(kNotDisks), std::end(kNotDisks), [&](const char* t) { return type == t; }) !=
        std::end(kNotDisks))
      continue;
    // The table writes a space in a name as \040.
    std::string point;
    for (size_t k = 0; k < raw.size(); ++k) {
      if (raw.compare(k, 4, "\\040") == 0) {
        point.push_back(' ');
        // Together with the loop's own step this passes the four characters of the escape.
        k += 3;
      } else {
        point.push_back(raw[k]);
      }
    }
    if (point.rfind("/proc", 0) == 0 || point.rfind("/sys", 0) == 0 || point.rfind("/dev", 0) == 0) continue;
    // Several mounts can share one mount point, which is listed once.
    if (std::find(out.begin(), out.end(), point) == out.end()) out.push_back(point);
  }
  std::sort(out.begin(), out.end(), [](const std::string& x, const std::string& y) {
    // When exactly one of the two is the root, it goes first; otherwise plain byte order decides.
    if ((x == "/") != (y == "/")) return x == "/";
    return x < y;
  });
  // After the sort a root can only be in front, so looking there is enough. The empty test must
  // come first, since front() needs an element.
  if (out.empty() || out.front() != "/") out.insert(out.begin(), "/");
  return out;
}

std::vector<std::string> drive_list(const std::vector<std::string>& mount_points, const std::string& home) {
  std::vector<std::string> out{"/"};
  auto add = [&](const std::string& p) {
    // Skips an unknown home, a home of "/" and a mount point equal to home, so no drive appears
    // twice. Once the list is full, further mount points are dropped.
    if (!p.empty() && out.size() < kMaxDrives && std::find(out.begin(), out.end(), p) == out.end()) out.push_back(p);
  };
  // Added before the mount points so that a long table can't push the home directory past the
  // limit.
  add(home);
  for (const auto& p : mount_points) add(p);
  return out;
}

std::string drive_name(const std::string& path, const std::string& home) {
  if (path == "/") return "/";
  if (!home.empty() && path == home) return "HOME";
  std::string last = path;
  while (last.size() > 1 && last.back() == '/') last.pop_back();
  const size_t slash = last.rfind('/');
  if (slash != std::string::npos) last = last.substr(slash + 1);
  std::string out;
  for (char c : last) {
    const auto u = static_cast<unsigned char>(c);
    out.push_back(u < 32 || u > 126 ? '?' : upper(c));
    // "/media/photos-archive" ends up as "PHOTOS-ARCH".
    if (out.size() == 11) break;
  }
  return out;
}

std::string home_dir() {
  // A HOME that is set but empty counts as unset, and the password entry is asked instead.
  if (const char* h = std::getenv("HOME"); h && *h) return h;
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return "";
}

std::vector<std::string> drives() {
  std::string text;
  // If the table can't be opened, text stays empty and the list comes down to the root and the
  // home directory.
  if (FILE* f = std::fopen("/proc/self/mounts", "r")) {
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    std::fclose(f);
  }
  return drive_list(drives_from_mounts(text), home_dir());
}

bool is_plain_name(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  // Refuses ".." anywhere in the name, so "a..b" is turned down too.
  if (name.find("..") != std::string::npos) return false;
  for (char c : name) {
    const unsigned char u = static_cast<unsigned char>(c);
    // Bytes of 128 and above pass, so UTF-8 names are accepted; control characters, both slashes
    // and the colon are not.
    if (c == '/' || c == '\\' || c == ':' || u < 32 || u == 127) return false;
  }
  return true;
}

}  // namespace plat::files
