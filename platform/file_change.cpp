// Several files changed as one, through an intent file that a later start can finish; and the start-up
// tidying of a game directory (changes left half-done, old temporaries).
#include "platform/file_change.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <set>

namespace plat::files {

namespace detail {
time_t (*clock_call)(time_t*) = ::time;
void (*after_change_step)(size_t) = nullptr;
}  // namespace detail

namespace {

using Step = Change::Step;
using Op = Change::Op;

constexpr const char* kIntentPrefix = ".qet-intent-";
constexpr const char* kUndoSuffix = ".undo";
constexpr const char* kIntentHeader = "QET-CHANGE 1";
constexpr const char* kIntentEnd = "END";
constexpr int64_t kStaleSeconds = 600;  // a temporary this old belongs to no running program
constexpr size_t kNoStep = static_cast<size_t>(-1);

bool alnum(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

bool six_alnum_at(const std::string& s, size_t at) {
  if (s.size() < at + 6) return false;
  return std::all_of(s.begin() + static_cast<std::ptrdiff_t>(at), s.begin() + static_cast<std::ptrdiff_t>(at + 6), alnum);
}

bool present(const std::string& p) {
  struct stat st {};
  return ::lstat(p.c_str(), &st) == 0;
}

bool regular(const std::string& p) {
  struct stat st {};
  return ::lstat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string dir_of(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string base_of(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string join(const std::string& dir, const std::string& name) {
  return dir.empty() || dir.back() == '/' ? dir + name : dir + "/" + name;
}

int64_t age_of(const struct stat& st) {
  // The change time moves on when a file is linked, so a file just kept aside is young however old its data.
  const int64_t newest = std::max<int64_t>(st.st_mtime, st.st_ctime);
  return static_cast<int64_t>(detail::clock_call(nullptr)) - newest;
}

bool same_content(const std::string& a, const std::string& b) {
  const int fa = ::open(a.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fa < 0) return false;
  const int fb = ::open(b.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fb < 0) {
    ::close(fa);
    return false;
  }
  struct stat sa {}, sb {};
  bool same = ::fstat(fa, &sa) == 0 && ::fstat(fb, &sb) == 0 && S_ISREG(sa.st_mode) && S_ISREG(sb.st_mode);
  if (same && !(sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino)) {
    same = sa.st_size == sb.st_size;
    std::vector<char> ba(65536), bb(65536);
    while (same) {
      const ssize_t na = ::read(fa, ba.data(), ba.size());
      if (na <= 0) {
        same = na == 0;
        break;
      }
      size_t got = 0;
      while (got < static_cast<size_t>(na)) {
        const ssize_t nb = ::read(fb, bb.data() + got, static_cast<size_t>(na) - got);
        if (nb <= 0) break;
        got += static_cast<size_t>(nb);
      }
      same = got == static_cast<size_t>(na) && std::equal(ba.begin(), ba.begin() + na, bb.begin());
    }
  }
  ::close(fa);
  ::close(fb);
  return same;
}

// ---- the intent file ----

std::string encode(const std::string& field) {
  if (field.empty()) return "-";
  std::string out;
  for (const char ch : field) {
    const auto c = static_cast<unsigned char>(ch);
    if (c <= 32 || c == '%' || c >= 127 || (c == '-' && field.size() == 1)) {
      char b[4];
      std::snprintf(b, sizeof b, "%%%02X", c);
      out += b;
    } else {
      out.push_back(ch);
    }
  }
  return out;
}

std::optional<std::string> decode(const std::string& field) {
  if (field == "-") return std::string();
  std::string out;
  for (size_t i = 0; i < field.size(); ++i) {
    if (field[i] != '%') {
      out.push_back(field[i]);
      continue;
    }
    if (i + 2 >= field.size()) return std::nullopt;
    unsigned v = 0;
    for (size_t k = 1; k <= 2; ++k) {
      const char h = field[i + k];
      v <<= 4;
      if (h >= '0' && h <= '9') v |= static_cast<unsigned>(h - '0');
      else if (h >= 'A' && h <= 'F') v |= static_cast<unsigned>(h - 'A' + 10);
      else return std::nullopt;
    }
    out.push_back(static_cast<char>(v));
    i += 2;
  }
  return out;
}

// Paths inside the intent's directory are kept relative, so a stick mounted elsewhere later still works.
std::string relative_to(const std::string& dir, const std::string& path) {
  const std::string prefix = dir == "/" ? "/" : dir + "/";
  if (path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0) return path.substr(prefix.size());
  return path;
}

std::string resolve(const std::string& dir, const std::string& field) {
  if (field.empty() || field[0] == '/') return field;
  return join(dir, field);
}

std::string intent_text(const std::string& dir, const std::vector<Step>& steps) {
  std::string out = std::string(kIntentHeader) + "\n";
  for (const auto& s : steps) {
    out.push_back(static_cast<char>(s.op));
    for (const std::string* f : {&s.src, &s.dst, &s.aside}) out += " " + encode(f->empty() ? "" : relative_to(dir, *f));
    out += "\n";
  }
  return out + kIntentEnd + "\n";
}

// The steps of a whole intent; nothing for a torn or foreign one.
std::optional<std::vector<Step>> parse_intent(const std::string& dir, const std::string& text) {
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t nl = text.find('\n', pos);
    if (nl == std::string::npos) return std::nullopt;  // torn: every line ends with a newline
    lines.push_back(text.substr(pos, nl - pos));
    pos = nl + 1;
  }
  if (lines.size() < 2 || lines.front() != kIntentHeader || lines.back() != kIntentEnd) return std::nullopt;
  std::vector<Step> steps;
  for (size_t i = 1; i + 1 < lines.size(); ++i) {
    const std::string& l = lines[i];
    if (l.size() < 2 || l[1] != ' ' || std::string("PCDM").find(l[0]) == std::string::npos) return std::nullopt;
    std::vector<std::string> fields;
    size_t at = 2;
    while (at <= l.size()) {
      const size_t sp = l.find(' ', at);
      fields.push_back(l.substr(at, sp == std::string::npos ? std::string::npos : sp - at));
      if (sp == std::string::npos) break;
      at = sp + 1;
    }
    if (fields.size() != 3) return std::nullopt;
    Step s{static_cast<Op>(l[0]), "", "", ""};
    std::string* out[] = {&s.src, &s.dst, &s.aside};
    for (size_t k = 0; k < 3; ++k) {
      const auto d = decode(fields[k]);
      if (!d) return std::nullopt;
      *out[k] = resolve(dir, *d);
    }
    if (s.dst.empty()) return std::nullopt;
    steps.push_back(std::move(s));
  }
  return steps;
}

std::optional<std::string> read_fd(int fd) {
  std::string text;
  char buf[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) return text;
    text.append(buf, static_cast<size_t>(n));
    if (text.size() > (1u << 20)) return std::nullopt;  // no change names this much
  }
}

// ---- carrying a change out ----

// Does every step not yet done; the index of the first step that cannot be done, or kNoStep. taken is set
// when that step is a claimed name in use. A resumed change takes a claimed file that holds the same
// bytes as its new file for one it linked itself before it was stopped.
size_t roll_forward(const std::vector<Step>& steps, bool resumed, bool& taken) {
  for (size_t i = 0; i < steps.size(); ++i) {
    const Step& s = steps[i];
    switch (s.op) {
      case Op::put:
        if (present(s.src) && ::rename(s.src.c_str(), s.dst.c_str()) != 0) return i;
        break;
      case Op::claim: {
        if (!present(s.src)) break;  // the new files go only once every claim holds
        if (resumed && present(s.dst) && same_content(s.src, s.dst)) break;
        const Create c = link_exclusive(s.src, s.dst);
        if (c == Create::created) break;
        taken = c == Create::exists;
        return i;
      }
      case Op::drop:
        if (!s.aside.empty() && ::unlink(s.dst.c_str()) != 0 && errno != ENOENT) return i;
        break;
      case Op::move:
        if (present(s.src)) {
          if (present(s.dst) || ::rename(s.src.c_str(), s.dst.c_str()) != 0) return i;
        }
        break;
    }
    if (!resumed && detail::after_change_step) detail::after_change_step(i);
  }
  return kNoStep;
}

void unlink_if_there(const std::string& p) {
  if (!p.empty()) ::unlink(p.c_str());
}

bool same_inode(const std::string& a, const std::string& b) {
  struct stat sa {}, sb {};
  return ::lstat(a.c_str(), &sa) == 0 && ::lstat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// Puts back what the steps before done changed (kNoStep: not known, as for a change resumed in its undoing)
// and removes the change's own files. False when a kept-aside file could not go back: it stays, and so
// does the intent that names it, for the next start to try again.
bool roll_back(const std::vector<Step>& steps, size_t done) {
  bool whole = true;
  for (size_t i = steps.size(); i-- > 0;) {
    const Step& s = steps[i];
    const bool was_done = done == kNoStep || i < done;
    switch (s.op) {
      case Op::put:
      case Op::drop:
        if (!s.aside.empty()) {
          // The file kept aside goes back; a rename onto its own other name leaves both, hence the unlink.
          if (present(s.aside) && ::rename(s.aside.c_str(), s.dst.c_str()) != 0) {
            whole = false;
            continue;
          }
          if (present(s.aside) && same_inode(s.aside, s.dst)) unlink_if_there(s.aside);
        } else if (s.op == Op::put && was_done && !present(s.src)) {
          ::unlink(s.dst.c_str());  // a new file that had no old one under its name
        }
        if (s.op == Op::put) unlink_if_there(s.src);
        break;
      case Op::claim:
        if (present(s.src) && present(s.dst) && (done == kNoStep ? same_content(s.src, s.dst) : i < done))
          ::unlink(s.dst.c_str());
        unlink_if_there(s.src);
        break;
      case Op::move:
        if (was_done && !present(s.src) && present(s.dst) && ::rename(s.dst.c_str(), s.src.c_str()) != 0) whole = false;
        break;
    }
  }
  return whole;
}

void finish(const std::vector<Step>& steps) {
  for (const auto& s : steps) {
    if (s.op == Op::claim) unlink_if_there(s.src);
    unlink_if_there(s.aside);
  }
}

void sync_dirs(const std::vector<Step>& steps) {
  std::set<std::string> dirs;
  for (const auto& s : steps) dirs.insert(dir_of(s.dst));
  for (const auto& d : dirs) sync_dir_of(join(d, "x"));
}

// Another name beside path for the same file: a hard link, or a copy where links do not work.
std::optional<std::string> keep_aside(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  for (int tries = 0; tries < 20; ++tries) {
    std::string name = join(dir_of(path), "." + base_of(path) + ".tmpXXXXXX");
    const int fd = ::mkstemp(name.data());
    if (fd < 0) break;
    ::close(fd);
    ::unlink(name.c_str());
    if (::link(path.c_str(), name.c_str()) == 0) return name;
    if (errno != EEXIST) break;
  }
  const auto data = Dir(dir_of(path)).read_all(base_of(path));
  if (!data) return std::nullopt;
  return write_temp_beside(path, *data, st.st_mode & 07777);
}

std::string intent_template(const std::string& dir) { return join(dir, std::string(kIntentPrefix) + "XXXXXX"); }

}  // namespace

// ---- Change ----

Change::Change(Dir dir) : dir_(std::move(dir)) {}

Change::~Change() {
  if (!committed_) discard();
}

void Change::discard() {
  for (auto& s : steps_) {
    if (s.op == Op::put || s.op == Op::claim) unlink_if_there(s.src);
    unlink_if_there(s.aside);
    s.src.clear();
    s.aside.clear();
  }
}

bool Change::put(const std::string& name, std::span<const uint8_t> data) {
  const std::string dst = dir_.path_of(name);
  struct stat st {};
  const auto mode = ::stat(dst.c_str(), &st) == 0 ? std::optional<unsigned>(st.st_mode & 07777) : std::nullopt;
  const auto tmp = write_temp_beside(dst, data, mode);
  if (!tmp) write_failed_ = true;
  steps_.push_back({Op::put, tmp.value_or(""), dst, ""});
  return tmp.has_value();
}

bool Change::claim(const std::string& name, std::span<const uint8_t> data) {
  const std::string dst = dir_.path_of(name);
  const auto tmp = write_temp_beside(dst, data);
  if (!tmp) write_failed_ = true;
  steps_.push_back({Op::claim, tmp.value_or(""), dst, ""});
  return tmp.has_value();
}

void Change::drop(const std::string& name) { steps_.push_back({Op::drop, "", dir_.path_of(name), ""}); }

void Change::move(const std::string& from, const std::string& to) {
  // The destination is a name chosen exactly (a trash entry), never another file's in another case.
  steps_.push_back({Op::move, dir_.path_of(from), !to.empty() && to[0] == '/' ? to : dir_.path_of(to), ""});
}

Change::Result Change::commit() {
  committed_ = true;
  auto give_up = [&](Result r) {
    discard();
    return r;
  };
  if (write_failed_) return give_up(Result::failed);
  for (auto& s : steps_) {
    if (s.op == Op::claim && find(base_of(s.dst), dir_of(s.dst))) return give_up(Result::taken);
    if (s.op == Op::move && (!regular(s.src) || present(s.dst))) return give_up(Result::failed);
    if (s.op == Op::put || s.op == Op::drop) {
      struct stat st {};
      if (::lstat(s.dst.c_str(), &st) != 0) continue;  // nothing there to keep
      if (!S_ISREG(st.st_mode)) return give_up(Result::failed);
      const auto aside = keep_aside(s.dst);
      if (!aside) return give_up(Result::failed);
      s.aside = *aside;
    }
  }

  // The intent is written only now that every new file is complete, so an intent found later can
  // always be carried to its end. It stays locked while this program works on it.
  std::string intent = intent_template(dir_.path());
  const int fd = ::mkstemp(intent.data());
  if (fd < 0) return give_up(Result::failed);
  ::flock(fd, LOCK_EX);
  const std::string text = intent_text(dir_.path(), steps_);
  if (!write_to_fd(fd, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size())) || ::fsync(fd) != 0) {
    ::unlink(intent.c_str());
    ::close(fd);
    return give_up(Result::failed);
  }
  sync_dir_of(intent);

  bool taken = false;
  const size_t failed_at = roll_forward(steps_, false, taken);
  if (failed_at == kNoStep) {
    sync_dirs(steps_);
    finish(steps_);
    ::unlink(intent.c_str());
    ::close(fd);
    return Result::done;
  }
  // Marked first, so a program stopped while undoing is undone, not redone, at the next start.
  const std::string undo = intent + kUndoSuffix;
  const bool marked = ::rename(intent.c_str(), undo.c_str()) == 0;
  const bool undone = roll_back(steps_, failed_at);
  sync_dirs(steps_);
  if (undone) ::unlink((marked ? undo : intent).c_str());
  ::close(fd);
  for (auto& s : steps_) {
    s.src.clear();
    s.aside.clear();
  }
  return taken ? Result::taken : Result::failed;
}

// ---- names ----

bool is_temporary_name(const std::string& name) {
  // "." NAME ".tmp" XXXXXX with a NAME of at least one character.
  if (name.size() < 1 + 1 + 4 + 6 || name[0] != '.') return false;
  const size_t tmp_at = name.size() - 10;
  return name.compare(tmp_at, 4, ".tmp") == 0 && six_alnum_at(name, tmp_at + 4);
}

bool is_intent_name(const std::string& name) {
  const std::string prefix = kIntentPrefix;
  if (name.compare(0, prefix.size(), prefix) != 0 || !six_alnum_at(name, prefix.size())) return false;
  const std::string rest = name.substr(prefix.size() + 6);
  return rest.empty() || rest == kUndoSuffix;
}

// ---- start-up tidying ----

namespace {

std::vector<std::string> entries_of(const std::string& dir) {
  std::vector<std::string> out;
  if (DIR* d = ::opendir(dir.c_str())) {
    while (dirent* e = ::readdir(d)) out.emplace_back(e->d_name);
    ::closedir(d);
  }
  std::sort(out.begin(), out.end());
  return out;
}

// Finishes one intent left behind; one that its program still holds, or that is torn and young, stays.
void resume(const std::string& dir, const std::string& name) {
  const std::string path = join(dir, name);
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  struct stat st {};
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    ::close(fd);
    return;
  }
  // Finished by its program while this one waited for it.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink == 0) {
    ::close(fd);
    return;
  }
  const auto text = read_fd(fd);
  const auto steps = text ? parse_intent(dir, *text) : std::nullopt;
  if (!steps) {
    // Torn while it was written: its change never began, and its files go as old temporaries.
    if (age_of(st) > kStaleSeconds) ::unlink(path.c_str());
    ::close(fd);
    return;
  }
  const bool undoing = name.size() > 5 && name.compare(name.size() - 5, 5, kUndoSuffix) == 0;
  std::string current = path;
  bool whole = true;
  if (!undoing) {
    bool taken = false;
    const size_t failed_at = roll_forward(*steps, true, taken);
    if (failed_at == kNoStep) {
      sync_dirs(*steps);
      finish(*steps);
    } else {
      const std::string undo = path + kUndoSuffix;
      if (::rename(path.c_str(), undo.c_str()) == 0) current = undo;
      whole = roll_back(*steps, failed_at);
      sync_dirs(*steps);
    }
  } else {
    whole = roll_back(*steps, kNoStep);
    sync_dirs(*steps);
  }
  if (whole) ::unlink(current.c_str());
  ::close(fd);
}

// Every file an intent of dir names (torn ones included, as far as they can be read).
std::set<std::string> named_by_intents(const std::string& dir) {
  std::set<std::string> named;
  for (const auto& e : entries_of(dir)) {
    if (!is_intent_name(e)) continue;
    const int fd = ::open(join(dir, e).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    const auto text = read_fd(fd);
    ::close(fd);
    if (!text) continue;
    // Each field of each line, whole or not, guards its file.
    size_t pos = 0;
    while (pos < text->size()) {
      size_t nl = text->find('\n', pos);
      if (nl == std::string::npos) nl = text->size();
      const std::string line = text->substr(pos, nl - pos);
      pos = nl + 1;
      size_t at = line.find(' ');
      while (at != std::string::npos) {
        const size_t sp = line.find(' ', at + 1);
        const auto field = decode(line.substr(at + 1, sp == std::string::npos ? std::string::npos : sp - at - 1));
        if (field && !field->empty()) named.insert(resolve(dir, *field));
        at = sp;
      }
    }
  }
  return named;
}

}  // namespace

void finish_changes(const Dir& dir) {
  if (!dir.is_writable()) return;
  for (const auto& e : entries_of(dir.path()))
    if (is_intent_name(e)) resume(dir.path(), e);
}

void tidy_dir(const Dir& dir) {
  if (!dir.is_writable()) return;
  finish_changes(dir);
  const std::string& path = dir.path();
  const auto named = named_by_intents(path);
  for (const auto& e : entries_of(path)) {
    if (!is_temporary_name(e)) continue;
    const std::string p = join(path, e);
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || age_of(st) <= kStaleSeconds) continue;
    if (named.count(p)) continue;
    ::unlink(p.c_str());
  }
}

void ignore_file_size_signal() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace plat::files
