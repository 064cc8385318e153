#pragma once
// The file manager's full-screen file pages (baleway): the plain file page of the copy and delete
// operations, 40 files a page in two columns with QUIT, PGUP and PGDN, and the linked-file page, from
// which a copied game takes its map or a copied map its symbol set (41 files, QUIT). Also the "no files"
// box. Colours are the file manager palette's (tk::kFileManagerPalette).
//
// Entry k of a page lies in row k / 2, column k % 2, its text line at y 26 + 20 * row. Pick codes of the
// plain page: the entry's number on the page, or -1 QUIT, -2 PGUP, -3 PGDN; of the linked-file page: the
// entry's number, or -2 QUIT.
//
// The pages list a directory by pattern and hand back the chosen file's name: the caller puts it in place
// of the pattern's last path component.
#include <optional>
#include <string>

#include "platform/files.h"
#include "toolkit/file_entries.h"
#include "toolkit/rect.h"
#include "toolkit/ui.h"

namespace tk::file_pick {

// File kinds of the plain page (1 saved games, 2 maps, 3 symbol sets) and of the linked-file page
// (1 maps, 2 symbol sets).
enum PlainKind : int { kGames = 1, kMaps = 2, kSets = 3 };
enum LinkKind : int { kLinkMaps = 1, kLinkSets = 2 };
// The file manager's operations: 1 copy into the game directory, 2 copy from it, 3 delete.
enum Action : int { kCopyInto = 1, kCopyFrom = 2, kDelete = 3 };

constexpr int kQuitCode = -1, kPgUpCode = -2, kPgDnCode = -3;  // plain page
constexpr int kLinkQuitCode = -2;                               // linked-file page
constexpr int kPageFiles = 40;                      // plain page
constexpr int kLinkFiles = 41;                      // linked-file page (no further pages)

struct PickedFile {
  int index = 0;     // in the whole listing
  std::string name;  // the file's real name in the directory
};

// The plain page's request for an action and a kind ("SELECT THE MAP TO DELETE, OR QUIT.").
std::string plain_page_title(int action, int kind);

// Draws the title, clears rows 20-479, skips `start` files and draws up to 40 entries, then "QUIT".
// Returns the number of the last entry drawn on the page (-1 when none).
int draw_existing_file_page(Ui& ui, const Listing& files, int action, int start, int kind);
// The picking loop of a drawn plain page. `last` is the page's last entry (above 39 counts as 39);
// pgup and pgdn say whether those targets are shown. Starts on `start` (an entry or a target code).
int get_file_pick(Ui& ui, int last, bool pgup, bool pgdn, int start = 0);
// Toggle the highlight of an entry or target of the plain page by inverting its rectangle.
Rect plain_band(int code);
void highlight_file(Ui& ui, int code);
void higlight_current_file(Ui& ui, int code);
// The whole plain page: pages through the files 40 at a time. No files: the "no files" box, nothing.
std::optional<PickedFile> select_file(Ui& ui, const plat::files::Dir& dir, const std::string& pattern, int action,
                                      int kind);

// The linked-file page of maps (kind 1) or symbol sets (kind 2); returns the last entry drawn.
int draw_existing_map_file_page(Ui& ui, const Listing& files, int kind, int start = 0);
// Its picking loop: an entry, or -2 QUIT (asked to start on -1, it starts on QUIT).
int get_file_selection(Ui& ui, int last, int start = 0);
Rect link_band(int code);
// The two-letter maps or sets of the game directory on a linked-file page, starting on the first.
// Nothing on QUIT or when there are none (after the "no files" box).
std::optional<PickedFile> select_linked_file(Ui& ui, const plat::files::Dir& game_dir, int kind);

// The "FILE NOT FOUND!" box, until a key or a click; its area is then cleared.
void no_existing_files_message(Ui& ui);

}  // namespace tk::file_pick
