#include "baleway/paths.h"

#include <sys/stat.h>

#include <algorithm>

#include "platform/files.h"

namespace baleway {

namespace {

bool is_directory(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool same_ignoring_case(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return upper(x) == upper(y);
         });
}

}  // namespace

std::string join_path(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  if (dir.back() == '/') return dir + name;
  return dir + "/" + name;
}


std::string host_path(const std::string& typed, const std::string& home, const std::string& game_dir) {
  std::string p = typed;
  std::replace(p.begin(), p.end(), '\\', '/');
  // The field starts with "/", so "~/x" typed after it reads "/~/x": unless that is a real directory,
  // it was meant from the home directory.
  if (p.starts_with("/~") && !resolve_directory(p)) p.erase(0, 1);
  if (!home.empty() && !p.empty() && p[0] == '~' && (p.size() == 1 || p[1] == '/')) p = home + p.substr(1);
  if (p.empty() || p[0] != '/') p = join_path(game_dir, p);
  return p;
}

std::optional<std::string> resolve_directory(const std::string& path) {
  if (path.empty() || path[0] != '/') return std::nullopt;
  if (is_directory(path)) return path;
  // Walk the components, each taken as typed when it exists, else the directory entry of that name in
  // another case.
  std::string have = "/";
  size_t pos = 1;
  while (pos <= path.size()) {
    size_t end = path.find('/', pos);
    if (end == std::string::npos) end = path.size();
    const std::string part = path.substr(pos, end - pos);
    pos = end + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      // Taken by name, as the user reads the path.
      const size_t cut = have.find_last_of('/', have.size() - 1);
      have = cut == 0 || cut == std::string::npos ? "/" : have.substr(0, cut);
      continue;
    }
    std::string next = join_path(have, part);
    // A directory spelt exactly as typed wins over one that differs only in case.
    if (!is_directory(next)) {
      const auto dirs = plat::files::list_dirs(have);
      const auto hit = std::find_if(dirs.begin(), dirs.end(), [&](const std::string& d) { return same_ignoring_case(d, part); });
      if (hit == dirs.end()) return std::nullopt;
      next = join_path(have, *hit);
    }
    if (!is_directory(next)) return std::nullopt;
    have = next;
  }
  return have;
}

}  // namespace baleway
