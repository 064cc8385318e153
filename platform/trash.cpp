// Moving files to the desktop's trash, a set's files as one change.
#include "platform/trash.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "platform/file_change.h"

namespace plat::files {

namespace {

std::string parent_of(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos || slash == 0) return "/";
  return path.substr(0, slash);
}

std::string base_of(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string join(const std::string& dir, const std::string& name) {
  return dir == "/" ? "/" + name : dir + "/" + name;
}

// A directory of the user's own (made with mode 0700 when missing); never a link to somewhere else.
bool own_dir(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) {
    if (errno != ENOENT || ::mkdir(path.c_str(), 0700) != 0) return false;
    if (::lstat(path.c_str(), &st) != 0) return false;
  }
  return S_ISDIR(st.st_mode) && st.st_uid == ::getuid();
}

bool trash_ready(const std::string& trash) {
  return own_dir(trash) && own_dir(join(trash, "files")) && own_dir(join(trash, "info")) &&
         ::access(join(trash, "files").c_str(), W_OK | X_OK) == 0 && ::access(join(trash, "info").c_str(), W_OK | X_OK) == 0;
}

// The device of path, or of its nearest existing parent.
std::optional<dev_t> device_of_nearest(std::string path) {
  for (;;) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) return st.st_dev;
    if (path == "/") return std::nullopt;
    path = parent_of(path);
  }
}

std::string home_trash() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  std::string data = xdg && xdg[0] == '/' ? std::string(xdg) : "";
  if (data.empty()) {
    const std::string home = home_dir();
    if (home.empty()) return "";
    data = home + "/.local/share";
  }
  while (data.size() > 1 && data.back() == '/') data.pop_back();
  return data + "/Trash";
}

// The top directory of the file system holding path: the highest parent on the same device.
std::string top_dir_of(const std::string& path, dev_t dev) {
  std::string top = parent_of(path);
  while (top != "/") {
    struct stat st {};
    const std::string up = parent_of(top);
    if (::stat(up.c_str(), &st) != 0 || st.st_dev != dev) break;
    top = up;
  }
  return top;
}

// The path as a .trashinfo record writes it: percent-encoded, slashes kept.
std::string encoded(const std::string& path) {
  std::string out;
  for (const char ch : path) {
    const auto c = static_cast<unsigned char>(ch);
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/' ||
                       c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      out.push_back(ch);
    } else {
      char b[4];
      std::snprintf(b, sizeof b, "%%%02X", c);
      out += b;
    }
  }
  return out;
}

std::string deletion_date() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  char b[32];
  std::strftime(b, sizeof b, "%Y-%m-%dT%H:%M:%S", &local);
  return b;
}

// Reserves a name in the trash by creating its info record exclusively; the name, or nothing.
std::optional<std::string> reserve(const std::string& trash, const std::string& file, const std::string& recorded) {
  const std::string base = base_of(file);
  const size_t dot = base.rfind('.');
  const std::string stem = dot == std::string::npos || dot == 0 ? base : base.substr(0, dot);
  const std::string ext = dot == std::string::npos || dot == 0 ? "" : base.substr(dot);
  const std::string text = "[Trash Info]\nPath=" + encoded(recorded) + "\nDeletionDate=" + deletion_date() + "\n";
  for (int n = 1; n < 10000; ++n) {
    const std::string name = n == 1 ? base : stem + "." + std::to_string(n) + ext;
    struct stat st {};
    if (::lstat(join(join(trash, "files"), name).c_str(), &st) == 0) continue;
    const std::string info = join(join(trash, "info"), name + ".trashinfo");
    const int fd = ::open(info.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return std::nullopt;
    }
    const bool ok = write_to_fd(fd, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size())) &&
                    ::fsync(fd) == 0;
    if (::close(fd) != 0 || !ok) {
      ::unlink(info.c_str());
      return std::nullopt;
    }
    return name;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> trash_dir_for(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return std::nullopt;
  const std::string home = home_trash();
  if (!home.empty() && device_of_nearest(home) == st.st_dev) {
    // Made from its data directory down when missing.
    std::string data = parent_of(home);
    if (device_of_nearest(data) == st.st_dev) {
      std::error_code ec;
      std::filesystem::create_directories(data, ec);
    }
    if (trash_ready(home)) return home;
    return std::nullopt;
  }
  const std::string top = top_dir_of(path, st.st_dev);
  const std::string trash = join(top, ".Trash-" + std::to_string(::getuid()));
  if (trash_ready(trash)) return trash;
  return std::nullopt;
}

Trashed move_to_trash(const Dir& dir, const std::vector<std::string>& paths) {
  if (paths.empty()) return Trashed::done;
  for (const auto& p : paths) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return Trashed::failed;
  }
  const auto trash = trash_dir_for(paths.front());
  if (!trash) return Trashed::no_trash;
  const bool home = *trash == home_trash();
  const std::string top = parent_of(*trash);
  std::vector<std::string> infos;
  auto undo = [&] {
    for (const auto& i : infos) ::unlink(i.c_str());
  };
  Change change{dir};
  for (const auto& p : paths) {
    // The home trash records the whole path; a top directory's trash records it from that directory.
    const std::string recorded = home || top == "/" ? p : p.substr(top.size() + 1);
    const auto name = reserve(*trash, p, recorded);
    if (!name) {
      undo();
      return Trashed::failed;
    }
    infos.push_back(join(join(*trash, "info"), *name + ".trashinfo"));
    change.move(p, join(join(*trash, "files"), *name));
  }
  if (change.commit() != Change::Result::done) {
    undo();
    return Trashed::failed;
  }
  return Trashed::done;
}

}  // namespace plat::files
