#pragma once
// The desktop's trash, laid out as freedesktop.org desktops share it: a deleted file goes to the user's home
// trash ($XDG_DATA_HOME/Trash) when it is on the same file system, else to its file system's top
// directory trash ($topdir/.Trash-UID), with a .trashinfo record, so a file manager can restore it.
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"

namespace plat::files {

// The trash directory (holding files/ and info/, made when missing) that takes the file at path;
// nothing when no trash can be used for it.
std::optional<std::string> trash_dir_for(const std::string& path);

enum class Trashed { done, no_trash, failed };
// Moves the files (absolute paths of regular files in dir, all of them existing) to the trash as one
// change, in the order given. no_trash: no trash can be used, nothing was changed; failed: a file
// could not be moved, nothing was changed.
Trashed move_to_trash(const Dir& dir, const std::vector<std::string>& paths);

}  // namespace plat::files
