#pragma once
// Changes of several files that must look as one (a symbol set's three files): every new file is
// written and flushed under a hidden name first, replaced files are kept aside, and only then a small
// hidden intent file names the whole change. The renames follow; the intent and the kept-aside files go
// last. A program stopped half-way leaves the intent, and the next start finishes the change from it, so
// a set always reads as its old or its new form, never a mix.
#include <cstdint>
#include <ctime>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/files.h"

namespace plat::files {

class Change {
 public:
  // The intent file is written in dir; the files changed are named by paths (relative to dir, or
  // absolute), an existing file in another case being the one changed.
  explicit Change(Dir dir);
  ~Change();  // an uncommitted change leaves nothing behind
  Change(const Change&) = delete;
  Change& operator=(const Change&) = delete;

  // name gets these bytes, replacing what is there. False when the new file cannot be written.
  bool put(const std::string& name, std::span<const uint8_t> data);
  // name is created with these bytes; the change is refused when a file of that name exists or appears.
  bool claim(const std::string& name, std::span<const uint8_t> data);
  // name is removed when it exists.
  void drop(const std::string& name);
  // An existing file moves to another path on the same file system.
  void move(const std::string& from, const std::string& to);

  enum class Result { done, taken, failed };
  // Carries the change out. done: every step; taken: a claimed name was in use (nothing changed);
  // failed: a file could not be written or moved (nothing changed).
  Result commit();

  // The steps as they are carried out and as the intent names them (public for the recovery code).
  enum class Op : char { put = 'P', claim = 'C', drop = 'D', move = 'M' };
  struct Step {
    Op op;
    std::string src, dst, aside;  // absolute paths; "" for none
  };

 private:
  Dir dir_;
  std::vector<Step> steps_;
  bool write_failed_ = false;
  bool committed_ = false;
  void discard();
};

// Finishes every change whose intent was left in dir by a stopped program (rolled forward; rolled back
// when a step cannot be done), then removes each of the suite's temporaries (.NAME.tmpXXXXXX) older than
// ten minutes that no intent names. A directory that cannot be written is left as it is. Changes still
// being made by a running program are left to it.
void tidy_dir(const Dir& dir);
// Only the first half of that, for a directory that is not the game directory (a copy's target): its
// other hidden files are not the suite's to judge.
void finish_changes(const Dir& dir);
// Whether name is one of the suite's temporaries: "." NAME ".tmp" and six letters or digits.
bool is_temporary_name(const std::string& name);
// Whether name is an intent file's.
bool is_intent_name(const std::string& name);

namespace detail {
// Seams for the tests: the clock that ages temporaries, and a call after each step of a change.
extern time_t (*clock_call)(time_t*);
extern void (*after_change_step)(size_t);
}  // namespace detail

// A write past a file-size limit fails (EFBIG) instead of ending the program: every program calls this
// first thing.
void ignore_file_size_signal();

}  // namespace plat::files
