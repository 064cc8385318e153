#pragma once
// Drives and typed directory paths: how the file manager's DOS-style drive and path entry maps onto a
// Linux disk. The game directory is never changed into; every path is made absolute and checked with
// stat.
#include <optional>
#include <string>
#include <vector>

namespace baleway {

constexpr size_t kPathMax = 255;    // characters a typed path may hold
constexpr size_t kPathShown = 30;   // characters of it the field shows

// A typed path as the host takes it: "\" as "/", a leading "~" (alone or before "/") as home, a
// relative path from the game directory. A path beginning with "/~" that names no directory is taken
// without its first "/" (typed after the field's "/").
std::string host_path(const std::string& typed, const std::string& home, const std::string& game_dir);

// The directory a host path names: the path itself when it is one, else the same path with each
// component matched without regard to case, as game files are. Nothing when there is no such directory.
std::optional<std::string> resolve_directory(const std::string& path);

// A directory and a file name in it, joined with one "/".
std::string join_path(const std::string& dir, const std::string& name);

}  // namespace baleway
