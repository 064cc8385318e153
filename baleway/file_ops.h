#pragma once
// The file manager's copies and deletes, without a screen: imports that never overwrite, exports that
// replace atomically, set deletes header last. A copy that fails removes what it created.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "formats/relink.h"
#include "platform/files.h"

namespace baleway {

using formats::relink::Kind;

// The base name of a file name ("ab" of "ab.set").
std::string base_of(const std::string& file_name);
// The files of one game file in dir, real names where they exist: the file itself, and for a set its
// TER and SYM files of the same base name (found in any case), in the order header, TER, SYM.
std::vector<std::string> kind_files(const std::string& dir, const std::string& base, Kind kind);

// The first free name AA ... ZZ in the game directory: a set's name is free only when none of its
// three files exists. Nothing when all 676 are taken.
std::optional<std::string> free_import_name(const std::string& game_dir, Kind kind);

using Create = plat::files::Create;
// Creates path with data only when no file of that name (in any case) is there; the file appears whole
// or not at all.
Create create_exclusive(const std::string& path, std::span<const uint8_t> data);

// Called before each file is copied, with the source and destination paths (the COPYING box).
using Announce = std::function<void(const std::string& from, const std::string& to)>;

struct Import {
  std::string src_dir, src_name;  // the chosen file
  Kind kind = Kind::saved_game;
  std::string title;  // the edited display name
  std::string link;   // the new link of a game or map
  std::string base;   // the free name chosen in the game directory
};
// True when every file was written; false (and nothing left behind) when the source is missing or
// damaged or a destination could not be created.
bool import_files(const std::string& game_dir, const Import& im, const Announce& announce);

struct ExportPlan {
  struct File {
    std::string from, to;  // absolute paths
  };
  std::vector<File> files;
  std::vector<std::string> stale;  // files of the replaced set that the source does not have
  bool replaces = false;           // a destination file exists already
};
// What an export of src_name from the game directory to dest_dir under the typed name writes. Nothing
// (the general file error) when the name is not a plain name, the source is missing, or a destination
// is the source file itself.
std::optional<ExportPlan> plan_export(const std::string& game_dir, const std::string& src_name, Kind kind,
                                      const std::string& dest_dir, const std::string& typed_name);
// Writes every file beside its target first, then renames them into place as one change, so an existing
// file or set is replaced whole or left as it was, even by a program stopped half-way.
bool run_export(const ExportPlan& plan, const Announce& announce);

// Deletes a file; for a set the SYM and TER files first (missing ones skipped) and the header last.
// On a file that exists but cannot be removed it stops, naming it in failed.
bool delete_files(const std::string& dir, const std::string& name, Kind kind, std::string& failed);

// DELETE: the file (a set: its SYM, TER and header, as one change) moves to the desktop's trash, so a
// file manager can restore it; where no trash can be used it is deleted as delete_files does. A file that
// is there but is no regular file, or cannot be moved, stops it with nothing changed, named in failed.
bool discard_files(const std::string& dir, const std::string& name, Kind kind, std::string& failed);

}  // namespace baleway
