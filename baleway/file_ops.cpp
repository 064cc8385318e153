#include "baleway/file_ops.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "baleway/paths.h"
#include "platform/file_change.h"
#include "platform/files.h"
#include "platform/trash.h"

namespace baleway {

namespace {

using Bytes = std::vector<uint8_t>;

// Changes only ASCII a to z, whatever the locale: "ab1" becomes "AB1".
std::string upper_copy(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// The real name of name in dir when a file of that name exists there in any case.
std::optional<std::string> existing(const std::string& dir, const std::string& name) {
  const auto real = plat::files::find(name, dir);
  if (!real) return std::nullopt;
  struct stat st {};
  // stat follows symbolic links, so a link that leads nowhere counts as absent here; any_exists
  // asks only whether find returns a name.
  if (::stat(join_path(dir, *real).c_str(), &st) != 0) return std::nullopt;
  return join_path(dir, *real);
}

bool any_exists(const std::string& dir, const std::string& name) {
  return plat::files::find(name, dir).has_value();
}

// Compares device and inode, so two different paths or hard links to one file match. False when
// either cannot be examined.
bool same_file(const std::string& a, const std::string& b) {
  struct stat sa {}, sb {};
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

// Position matters: 0 is the header, and import_files and delete_files pick TER and SYM by index 1
// and 2.
const char* const kSetExtensions[] = {"SET", "TER", "SYM"};

}  // namespace

std::string base_of(const std::string& file_name) {
  // Cuts at the last dot only: "a.b.set" gives "a.b".
  const size_t dot = file_name.rfind('.');
  return dot == std::string::npos ? file_name : file_name.substr(0, dot);
}

std::vector<std::string> kind_files(const std::string& dir, const std::string& base, Kind kind) {
  std::vector<std::string> out;
  if (kind != Kind::symbol_set) {
    out.push_back(join_path(dir, base + "." + formats::relink::extension(kind)));
    return out;
  }
  for (const char* ext : kSetExtensions) {
    const std::string name = base + "." + ext;
    // A missing file still gets an entry with its constructed path, so a set yields three entries
    // and callers must test for existence themselves.
    out.push_back(existing(dir, name).value_or(join_path(dir, name)));
  }
  return out;
}

std::optional<std::string> free_import_name(const std::string& game_dir, Kind kind) {
  // The callback answers whether a base name is taken, not whether it is free.
  return formats::relink::first_free_name([&](const std::string& base) {
    if (kind != Kind::symbol_set) return any_exists(game_dir, base + "." + formats::relink::extension(kind));
    for (const char* ext : kSetExtensions)
      if (any_exists(game_dir, base + "." + ext)) return true;
    return false;
  });
}

Create create_exclusive(const std::string& path, std::span<const uint8_t> data) {
  return plat::files::create_exclusive(path, data);
}

bool import_files(const std::string& game_dir, const Import& im, const Announce& announce) {
  const std::string src = join_path(im.src_dir, im.src_name);
  const auto bytes = plat::files::read_all(src);
  if (!bytes) return false;
  std::optional<Bytes> first;
  switch (im.kind) {
    case Kind::saved_game: first = formats::relink::relink_saved_game(*bytes, im.title, im.link); break;
    case Kind::map: first = formats::relink::relink_map(*bytes, im.title, im.link); break;
    case Kind::symbol_set: first = formats::relink::retitle_set_header(*bytes, im.title); break;
  }
  if (!first) return false;

  const auto targets = kind_files(game_dir, im.base, im.kind);
  plat::files::finish_changes(plat::files::Dir(game_dir));
  announce(src, targets[0]);
  if (im.kind != Kind::symbol_set) return create_exclusive(targets[0], *first) == Create::created;
  // A set's names are claimed together under one intent, its header last: a program stopped half-way
  // never leaves a header that every reader would take for a whole set.
  plat::files::Change change{plat::files::Dir(game_dir)};
  const auto sources = kind_files(im.src_dir, base_of(im.src_name), Kind::symbol_set);
  for (size_t i = 1; i < 3; ++i) {
    // A set without terrain or unit symbols yet is still a set: what exists is copied.
    if (!existing(im.src_dir, sources[i].substr(sources[i].rfind('/') + 1))) continue;
    announce(sources[i], targets[i]);
    const auto data = plat::files::read_all(sources[i]);
    if (!data || !change.claim(targets[i], *data)) return false;
  }
  if (!change.claim(targets[0], *first)) return false;
  return change.commit() == plat::files::Change::Result::done;
}

std::optional<ExportPlan> plan_export(const std::string& game_dir, const std::string& src_name, Kind kind,
                                      const std::string& dest_dir, const std::string& typed_name) {
  if (!formats::relink::is_export_name(typed_name)) return std::nullopt;
  const std::string new_base = upper_copy(typed_name);
  const auto sources = kind_files(game_dir, base_of(src_name), kind);
  ExportPlan plan;
  // Example: a set with SET and TER but no SYM, exported as "new" where NEW.SET and NEW.SYM exist,
  // gives two entries in files, NEW.SYM in stale, and replaces true.
  for (size_t i = 0; i < sources.size(); ++i) {
    const std::string ext = kind == Kind::symbol_set ? kSetExtensions[i] : formats::relink::extension(kind);
    const std::string to_name = new_base + "." + ext;
    // An existing file in another case is the one replaced, so no second copy appears beside it.
    const auto old = existing(dest_dir, to_name);
    const std::string to = old.value_or(join_path(dest_dir, to_name));
    // A game or map is assumed present here; the check after the loop confirms it.
    const bool have_source = kind == Kind::symbol_set ? existing(game_dir, sources[i].substr(sources[i].rfind('/') + 1)).has_value()
                                                      : true;
    // Without its header a set cannot be exported, while TER and SYM may be absent.
    if (i == 0 && kind == Kind::symbol_set && !have_source) return std::nullopt;
    const std::string from = kind == Kind::symbol_set ? sources[i] : join_path(game_dir, src_name);
    // Catches an export onto itself, for instance when the destination is the game directory and
    // the name is unchanged.
    if (old && same_file(from, *old)) return std::nullopt;
    if (old) plan.replaces = true;
    if (have_source)
      plan.files.push_back({from, to});
    else if (old)
      plan.stale.push_back(*old);
  }
  if (!plan.files.empty() && !existing(game_dir, src_name)) return std::nullopt;
  return plan;
}

bool run_export(const ExportPlan& plan, const Announce& announce) {
  if (plan.files.empty()) return false;
  const std::string dest = plan.files[0].to.substr(0, plan.files[0].to.rfind('/'));
  const plat::files::Dir dest_dir(dest.empty() ? "/" : dest);
  // A change left half-done there by a stopped copy is finished before this one begins.
  plat::files::finish_changes(dest_dir);
  // The files of a set replace the old set as one change: a failure anywhere leaves the old set whole.
  plat::files::Change change{dest_dir};
  for (const auto& f : plan.files) {
    announce(f.from, f.to);
    const auto data = plat::files::read_all(f.from);
    if (!data || !change.put(f.to, *data)) return false;
  }
  // A replaced set keeps none of the old set's files beside the new ones.
  for (const auto& s : plan.stale) change.drop(s);
  return change.commit() == plat::files::Change::Result::done;
}

bool delete_files(const std::string& dir, const std::string& name, Kind kind, std::string& failed) {
  std::vector<std::string> order;
  if (kind == Kind::symbol_set) {
    const auto files = kind_files(dir, base_of(name), kind);
    // With the header last, a delete that stops early leaves the picked file in place, so it can
    // be chosen again.
    order = {files[2], files[1]};
  }
  order.push_back(join_path(dir, name));
  for (const auto& f : order) {
    struct stat st {};
    // lstat looks at a symbolic link itself, so a dangling link is still deleted. After any other
    // error st stays zeroed and the unlink decides.
    if (::lstat(f.c_str(), &st) != 0 && errno == ENOENT) continue;
    if (S_ISDIR(st.st_mode) || ::unlink(f.c_str()) != 0) {
      failed = f;
      return false;
    }
  }
  return true;
}

bool discard_files(const std::string& dir, const std::string& name, Kind kind, std::string& failed) {
  const plat::files::Dir d(dir);
  plat::files::finish_changes(d);
  std::vector<std::string> order;
  if (kind == Kind::symbol_set) {
    const auto files = kind_files(dir, base_of(name), kind);
    order = {files[2], files[1]};
  }
  order.push_back(join_path(dir, name));
  std::vector<std::string> there;
  for (const auto& f : order) {
    struct stat st {};
    if (::lstat(f.c_str(), &st) != 0 && errno == ENOENT) continue;
    if (!S_ISREG(st.st_mode)) {
      failed = f;
      return false;
    }
    there.push_back(f);
  }
  switch (plat::files::move_to_trash(d, there)) {
    case plat::files::Trashed::done: return true;
    case plat::files::Trashed::no_trash: return delete_files(dir, name, kind, failed);
    case plat::files::Trashed::failed: break;
  }
  failed = there.empty() ? join_path(dir, name) : there.back();
  return false;
}

}  // namespace baleway
