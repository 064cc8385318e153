#include "platform/window_settings.h"

#include <sys/stat.h>

#include <charconv>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/files.h"

namespace plat {

namespace {

constexpr size_t kMaxFileBytes = 4096;  // the file is a few lines; anything longer is not ours

// Makes the directory (and any missing parents) when it is not there yet.
bool make_dir(const std::string& path, mode_t mode) {
  std::error_code ec;
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (!parent.empty() && !std::filesystem::exists(parent, ec)) std::filesystem::create_directories(parent, ec);
  if (::mkdir(path.c_str(), mode) == 0 || errno == EEXIST) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  }
  return false;
}

std::optional<int> whole_number(std::string_view v) {
  int n = 0;
  const auto r = std::from_chars(v.data(), v.data() + v.size(), n);
  if (v.empty() || r.ec != std::errc() || r.ptr != v.data() + v.size()) return std::nullopt;
  return n;
}

}  // namespace

std::string window_settings_path() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  std::string base;
  if (xdg && xdg[0] == '/') {
    base = xdg;
  } else {
    const std::string home = files::home_dir();
    if (home.empty()) return "";
    base = home + "/.config";
  }
  if (base.size() > 1 && base.back() == '/') base.pop_back();
  return base + "/qet/window";
}

std::optional<WindowSettings> parse_window_settings(std::string_view text) {
  std::optional<int> w, h, full;
  while (!text.empty()) {
    const size_t nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line[0] == '#') continue;
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    const std::string_view key = line.substr(0, eq);
    const std::optional<int> value = whole_number(line.substr(eq + 1));
    std::optional<int>* slot = key == "width" ? &w : key == "height" ? &h : key == "fullscreen" ? &full : nullptr;
    if (!slot || !value || slot->has_value()) return std::nullopt;
    *slot = value;
  }
  if (!w || !h || !full) return std::nullopt;
  if (*w < kWindowMinW || *w > kWindowMaxW || *h < kWindowMinH || *h > kWindowMaxH || (*full != 0 && *full != 1))
    return std::nullopt;
  return WindowSettings{*w, *h, *full == 1};
}

std::string format_window_settings(const WindowSettings& s) {
  return "# The window of the QET suite as it was last left.\nwidth=" + std::to_string(s.width) +
         "\nheight=" + std::to_string(s.height) + "\nfullscreen=" + (s.fullscreen ? "1" : "0") + "\n";
}

std::optional<WindowSettings> load_window_settings() {
  const std::string path = window_settings_path();
  if (path.empty()) return std::nullopt;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return std::nullopt;
  std::string text;
  char buf[512];
  size_t n;
  while (text.size() <= kMaxFileBytes && (n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed || text.size() > kMaxFileBytes) return std::nullopt;
  return parse_window_settings(text);
}

bool save_window_settings(const WindowSettings& s) {
  const std::string path = window_settings_path();
  if (path.empty()) return false;
  const std::string dir = path.substr(0, path.rfind('/'));
  const std::string base = dir.substr(0, dir.rfind('/'));
  // The base directory is the user's own, so it is made private, as the base directory rules ask.
  if (!base.empty() && !make_dir(base, 0700)) return false;
  if (!make_dir(dir, 0755)) return false;
  const std::string text = format_window_settings(s);
  return files::write_atomic(path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

}  // namespace plat
