#pragma once
// Game files. Names are matched without regard to case; every rewrite of a file the user keeps goes
// through a temporary file in the same directory and a rename. A Dir names the directory the files are
// in; the free functions below work in the current directory.
#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace plat::files {

// The real name of a file in the directory dir ("" = current) matching name without regard to case.
std::optional<std::string> find(const std::string& name, const std::string& dir = "");
bool exists(const std::string& name);
std::optional<std::vector<uint8_t>> read_all(const std::string& name);
// Writes to a temporary file beside the target, flushes it, then renames it over the target.
// On any failure the target is left as it was and false is returned.
bool write_atomic(const std::string& name, std::span<const uint8_t> data);
bool remove(const std::string& name);
bool rename(const std::string& from, const std::string& to);

// A new name taken exclusively: the file appears whole under path only when no file of that name (in any
// case) is there, even when another program creates one meanwhile.
enum class Create { created, exists, failed };
Create create_exclusive(const std::string& path, std::span<const uint8_t> data);
// A finished file linked under a new name that must not exist yet (an exclusive copy where the file
// system has no hard links); from stays.
Create link_exclusive(const std::string& from, const std::string& to);
// A finished, flushed file beside target under the hidden name .NAME.tmpXXXXXX; its path, or nothing.
// mode: the file's permissions (default: those of a new file under the umask).
std::optional<std::string> write_temp_beside(const std::string& target, std::span<const uint8_t> data,
                                             std::optional<unsigned> mode = std::nullopt);
// Sets a file's permissions; a file system that keeps none (ENOSYS, EPERM, ENOTSUP) is no failure.
bool set_file_mode(int fd, unsigned mode);
unsigned new_file_mode();
bool write_to_fd(int fd, std::span<const uint8_t> data);
// Flushes the directory holding path, so a rename or link there survives a power cut.
void sync_dir_of(const std::string& path);

namespace detail {
// The call that sets a file's mode: a seam for the tests of file systems without modes.
extern int (*set_mode_call)(int, mode_t);
}
bool copy(const std::string& from, const std::string& to);  // atomic on the target


struct DirEntry {
  std::string name;
  uint64_t size = 0;
  int64_t mtime = 0;  // seconds since the epoch
};
// Files matching a DOS-style pattern (* and ?), case-insensitive, in name order.
std::vector<DirEntry> list(const std::string& pattern, const std::string& dir = "");
std::vector<std::string> list_dirs(const std::string& dir = "");

std::string current_dir();
bool change_dir(const std::string& path);

// The host's disks, as the programs' drives: the root first, then the user's home, then the mount points
// of real file systems in name order (removable media among them); at most 24.
std::vector<std::string> drives();
// Parses a mounts table (the format of /proc/self/mounts) into mount points, the root first; split out to
// be testable.
std::vector<std::string> drives_from_mounts(const std::string& mounts_text);
// The drive list from mount points and the home directory ("" when unknown): root, home, the rest.
std::vector<std::string> drive_list(const std::vector<std::string>& mount_points, const std::string& home);
constexpr size_t kMaxDrives = 24;
// A drive's short name: "/" for the root, "HOME" for the home directory, else the mount point's last
// component in capitals, at most 11 characters (so "C: USB-STICK" fits 14).
std::string drive_name(const std::string& path, const std::string& home);
// The user's home directory ($HOME, else the password entry); "" when neither is known.
std::string home_dir();

// A directory through which its files are found, read, written, listed, renamed and removed, whatever
// the process's current directory is: the game directory stays known while a program browses others.
// Names given to it are relative to it (a sub/NAME path or an absolute path also works).
class Dir {
 public:
  // A relative path is taken against the current directory now; "" is the current directory.
  explicit Dir(const std::string& path = "");
  static Dir current() { return Dir(); }

  const std::string& path() const { return path_; }
  // The directory exists (and is a directory).
  bool is_valid() const;
  // Files can be created in it.
  bool is_writable() const;

  // The real name (relative to this directory) of a file matching name without regard to case.
  std::optional<std::string> find(const std::string& name) const;
  // The absolute path of name: the real file's when one matches, else as given.
  std::string path_of(const std::string& name) const;
  bool exists(const std::string& name) const;  // a file (not a directory) of that name
  std::optional<std::vector<uint8_t>> read_all(const std::string& name) const;  // regular files only
  // At most the first max_bytes of a regular file (a file listed in a page is read no further).
  std::optional<std::vector<uint8_t>> read_head(const std::string& name, size_t max_bytes) const;
  bool write_atomic(const std::string& name, std::span<const uint8_t> data) const;
  Create create_exclusive(const std::string& name, std::span<const uint8_t> data) const;
  // data under the first of AA<ext> ... ZZ<ext> (ext with its dot) that is free, taken exclusively: a
  // name another program takes meanwhile is passed over for the next. created (name says which),
  // exists when all 676 are taken, failed when the file cannot be written.
  Create create_first_free(const std::string& ext, std::span<const uint8_t> data, std::string& name) const;
  bool remove(const std::string& name) const;
  bool rename(const std::string& from, const std::string& to) const;
  bool copy(const std::string& from, const std::string& to) const;  // atomic on the target
  // Copies a file of this directory into another one.
  bool copy_to(const std::string& from, const Dir& dest, const std::string& to) const;
  std::vector<DirEntry> list(const std::string& pattern) const;
  std::vector<std::string> list_dirs() const;
  // A subdirectory (or "..") as a directory of its own.
  Dir sub(const std::string& name) const;

 private:
  std::string path_;
};

// Validates a bare file name from a file's content: no separators, no "..", not empty.
bool is_plain_name(const std::string& name);

}  // namespace plat::files
