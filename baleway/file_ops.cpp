/*
 * Copies, exports and deletes game files with plain POSIX calls and reports through return values
 * alone. An import takes a name from free_import_name, changes the first file's bytes in memory
 * and puts each file in place through create_exclusive. An export is split: plan_export settles
 * sources, targets and leftovers without writing, so the caller can ask about replacing before
 * run_export touches the destination. Symbol sets travel as three files, and the code relies on
 * their order by index.
 */
#include "baleway/file_ops.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "baleway/paths.h"
#include "platform/files.h"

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

mode_t new_file_mode() {
  // The mask can only be read by setting it, so the next call puts it back at once. With a mask of
  // 022 the result is 0644.
  const mode_t mask = ::umask(022);
  ::umask(mask);
  return static_cast<mode_t>(0666 & ~mask);
}

bool write_fully(int fd, std::span<const uint8_t> data) {
  const uint8_t* p = data.data();
  size_t n = data.size();
  // write may take only part of the data, so the loop advances by what was taken; a signal before
  // any byte is written just means another try. Empty data succeeds without a write.
  while (n > 0) {
    const ssize_t w = ::write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

// A finished file beside target under a hidden temporary name; its path, or nothing.
std::optional<std::string> write_temp_beside(const std::string& target, std::span<const uint8_t> data) {
  // The temporary file must share the target's directory, because link and rename work only within
  // one file system. A target "d/AB.SET" gets a name like "d/.AB.SET.tmp" plus six characters
  // filled in by mkstemp.
  const size_t slash = target.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : target.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  std::string tmpl = join_path(dir, "." + base + ".tmpXXXXXX");
  const int fd = ::mkstemp(tmpl.data());
  if (fd < 0) return std::nullopt;
  bool ok = write_fully(fd, data);
  // mkstemp creates the file with mode 0600, so the usual permissions are set before it gets its
  // final name.
  ok = ok && ::fchmod(fd, new_file_mode()) == 0;
  ok = ok && ::fsync(fd) == 0;
  // close stands first so that the descriptor is released even after an earlier failure, and its
  // own error still counts.
  ok = (::close(fd) == 0) && ok;
  if (!ok) {
    ::unlink(tmpl.c_str());
    return std::nullopt;
  }
  return tmpl;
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
  const size_t slash = path.rfind('/');
  const std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // link() below notices only the exact name; this check also stops "AB.MAP" from being made
  // beside an "ab.map".
  if (any_exists(dir, name)) return Create::exists;
  const auto tmp = write_temp_beside(path, data);
  if (!tmp) return Create::failed;
  // link() refuses an existing target, so a file made meanwhile is never replaced.
  if (::link(tmp->c_str(), path.c_str()) == 0) {
    ::unlink(tmp->c_str());
    return Create::created;
  }
  // Saved first, since the unlink that follows may overwrite errno.
  const int err = errno;
  ::unlink(tmp->c_str());
  if (err == EEXIST) return Create::exists;
  // File systems without hard links (a FAT stick): an exclusive create, removed again if it fails.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return errno == EEXIST ? Create::exists : Create::failed;
  bool ok = write_fully(fd, data) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (!ok) {
    ::unlink(path.c_str());
    return Create::failed;
  }
  return Create::created;
}

bool import_files(const std::string& game_dir, const Import& im, const Announce& announce) {
  const std::string src = join_path(im.src_dir, im.src_name);
  const auto bytes = plat::files::read_all(src);
  if (!bytes) return false;
  // Only this first file is altered; TER and SYM are later copied byte for byte. If the bytes
  // cannot be relinked or retitled, the import ends before anything is written.
  std::optional<Bytes> first;
  switch (im.kind) {
    case Kind::saved_game: first = formats::relink::relink_saved_game(*bytes, im.title, im.link); break;
    case Kind::map: first = formats::relink::relink_map(*bytes, im.title, im.link); break;
    case Kind::symbol_set: first = formats::relink::retitle_set_header(*bytes, im.title); break;
  }
  if (!first) return false;

  const auto targets = kind_files(game_dir, im.base, im.kind);
  std::vector<std::string> made;
  // made lists only files this call created, so undoing never removes one that was there before.
  auto undo = [&] {
    for (const auto& f : made) ::unlink(f.c_str());
    return false;
  };
  announce(src, targets[0]);
  if (create_exclusive(targets[0], *first) != Create::created) return false;
  made.push_back(targets[0]);
  if (im.kind == Kind::symbol_set) {
    const auto sources = kind_files(im.src_dir, base_of(im.src_name), Kind::symbol_set);
    for (size_t i = 1; i < 3; ++i) {
      // A set without terrain or unit symbols yet is still a set: what exists is copied.
      if (!existing(im.src_dir, sources[i].substr(sources[i].rfind('/') + 1))) continue;
      announce(sources[i], targets[i]);
      const auto data = plat::files::read_all(sources[i]);
      if (!data) return undo();
      if (create_exclusive(targets[i], *data) != Create::created) return undo();
      made.push_back(targets[i]);
    }
  }
  return true;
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
  std::vector<std::string> temps;
  auto drop = [&] {
    for (const auto& t : temps) ::unlink(t.c_str());
    return false;
  };
  // No target is touched until each source has been read and written out, so a full disk or
  // unreadable file leaves the destination as it was.
  for (const auto& f : plan.files) {
    announce(f.from, f.to);
    const auto data = plat::files::read_all(f.from);
    if (!data) return drop();
    const auto tmp = write_temp_beside(f.to, *data);
    if (!tmp) return drop();
    temps.push_back(*tmp);
  }
  // temps and plan.files were filled in step, so index i names the same file in both.
  for (size_t i = 0; i < temps.size(); ++i) {
    if (::rename(temps[i].c_str(), plan.files[i].to.c_str()) != 0) {
      // Entries before i already carry their final names and must not be unlinked. If the rename
      // at i = 1 of 3 fails, temporaries 1 and 2 are removed.
      temps.erase(temps.begin(), temps.begin() + static_cast<std::ptrdiff_t>(i));
      return drop();
    }
  }
  // A replaced set keeps none of the old set's files beside the new ones.
  for (const auto& s : plan.stale) ::unlink(s.c_str());
  return true;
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

}  // namespace baleway
