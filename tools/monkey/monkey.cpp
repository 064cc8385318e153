// monkey: the helper of tools/monkey/run.sh, which plays the programs with random input.
//   monkey script SEED KIND      a random headless script on standard output (KIND zano, zano-long,
//                                zano-units, hublan, qet, symforge or baleway)
//   monkey check DIR             reads back every saved game (*.OPS) and symbol set (*.SET with its .TER
//                                and .SYM) in DIR; status 1 when one is damaged
//   monkey handover SEED DIR     a random hand-over file QZRTL.TMP in DIR (an existing game or a new one)
//   monkey sizes DIR             maps of odd sizes (one hex, one row, one column, a few hexes, the largest)
//                                with a game on each, beside a sample game already in DIR
//   monkey damage IN OUT N       writes damaged copy number N of file IN to OUT (truncated, bytes flipped,
//                                254s inserted, bytes set to large or reserved values); status 3 past the last
//   monkey tables IN OUT N       writes copy number N of saved game IN to OUT, well formed but with
//                                hostile table contents (classes, units, pools, stacks, history, players
//                                out of range or inconsistent); status 3 past the last
#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "formats/map_file.h"
#include "formats/saved_game.h"
#include "formats/symbol_set.h"
#include "platform/files.h"
#include "tools/sample/sample.h"

namespace {

using Rng = std::mt19937;

int pick(Rng& r, int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(r); }

const char* const kNamedKeys[] = {"Enter", "Esc",  "Backspace", "Tab",  "Space", "F1",   "F2",   "F3",
                                  "F4",    "F5",   "F6",        "F7",   "F8",    "F9",   "F10",  "Up",
                                  "Down",  "Left", "Right",     "PgUp", "PgDn",  "Home", "End",
                                  "Ctrl+Z", "Ctrl+Y"};

std::string random_key(Rng& r, const std::string& hot) {
  const int roll = pick(r, 0, 99);
  if (roll < 18) return std::string(1, hot[static_cast<size_t>(pick(r, 0, static_cast<int>(hot.size()) - 1))]);
  if (roll < 38) return std::string(1, static_cast<char>('0' + pick(r, 0, 9)));
  if (roll < 52) return "Enter";
  if (roll < 60) return "F1";
  if (roll < 66) return "Esc";
  if (roll < 76) {
    static const char* const arrows[] = {"Up", "Down", "Left", "Right"};
    return arrows[pick(r, 0, 3)];
  }
  if (roll < 86) return kNamedKeys[pick(r, 0, static_cast<int>(std::size(kNamedKeys)) - 1)];
  return std::string(1, static_cast<char>(pick(r, 33, 126)));  // any printable but space (named above)
}

// A pointer position: mostly anywhere, sometimes where the controls are.
void random_point(Rng& r, int& x, int& y) {
  switch (pick(r, 0, 5)) {
    case 0: x = pick(r, 0, 639); y = pick(r, 0, 17); break;      // command bar
    case 1: x = pick(r, 577, 639); y = pick(r, 420, 479); break;  // arrow pad
    case 2: x = pick(r, 100, 540); y = pick(r, 20, 360); break;   // boxes and menus
    default: x = pick(r, 0, 639); y = pick(r, 0, 479); break;
  }
}

int script(uint32_t seed, const std::string& kind) {
  Rng r(seed);
  // zano-long: a player who stays, with no DONE among the letters and a long evening of keys.
  const bool stays = kind == "zano-long";
  const std::string hot = kind == "zano"       ? "UCMFGOZDRudzgr"
                          : stays              ? "UCMFGOZRuzgr"
                          : kind == "hublan"   ? "PCSFQpcsfqyn"
                          : kind == "zano-units" ? "UUUCCCUCMFZDRuc"
                          : kind == "symforge" ? "DLTUSYAQRNdlsy"
                          : kind == "baleway"  ? "YNALRMDyn~/."
                                               : "XqQ";
  const int events = stays ? pick(r, 800, 2500) : pick(r, 20, 400);
  std::printf("# monkey seed %u, %s\n", static_cast<unsigned>(seed), kind.c_str());
  for (int i = 0; i < events; ++i) {
    const int roll = pick(r, 0, 99);
    if (roll < 56) {
      std::printf("key %s\n", random_key(r, hot).c_str());
    } else if (roll < 59) {
      std::string t;
      const int n = pick(r, 1, 24);
      for (int k = 0; k < n; ++k) t.push_back(static_cast<char>(pick(r, 32, 126)));
      std::printf("type %s\n", t.c_str());
    } else if (roll < 74) {
      int x, y;
      random_point(r, x, y);
      std::printf("mouse %d %d\n", x, y);
    } else if (roll < 86) {
      static const char* const buttons[] = {"", " L", " L", " L", " R", " M"};
      std::printf("click%s\n", buttons[pick(r, 0, 5)]);
    } else {
      // Mostly short waits; now and then half an hour or more, so the automatic save comes due, and
      // rarely half a day, so the clock passes midnight.
      const int w = pick(r, 0, 99);
      if (w == 0) std::printf("wait %d\n", pick(r, 40000000, 50000000));  // past midnight
      else if (w < 8) std::printf("wait %d\n", pick(r, 1800000, 2400000));
      else if (w < 20) std::printf("wait %d\n", pick(r, 1000, 20000));
      else std::printf("wait %d\n", pick(r, 0, 1000));
    }
  }
  return 0;
}

std::string upper_name(std::string name) {
  for (char& c : name)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return name;
}

// A symbol set reads back when its header holds the factors and every terrain and unit record is where
// its delimiters and sizes say. Missing symbol files are an empty set's.
std::vector<std::string> set_problems(const std::filesystem::path& header_path) {
  std::vector<std::string> problems;
  const auto header_bytes = plat::files::read_all(header_path.string());
  if (!header_bytes) return {"header cannot be read"};
  const auto header = formats::parse_set_header(*header_bytes);
  if (!header) return {"header too short"};
  const auto sibling = [&](const char* ext) -> std::optional<std::vector<uint8_t>> {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(header_path.parent_path(), ec))
      if (upper_name(e.path().filename().string()) == upper_name(header_path.stem().string()) + ext && e.is_regular_file())
        return plat::files::read_all(e.path().string());
    return std::vector<uint8_t>{};
  };
  const auto sink = [&](const formats::Diagnostic& d) { problems.push_back(d.message); };
  if (const auto ter = sibling(".TER")) formats::read_game_terrain(*ter, formats::terrain_sides(*header), sink);
  else problems.push_back("terrain file cannot be read");
  if (const auto sym = sibling(".SYM")) formats::read_game_units(*sym, sink);
  else problems.push_back("unit file cannot be read");
  return problems;
}

int check(const std::string& dir) {
  int damaged = 0, checked = 0, sets = 0;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    std::string name = entry.path().filename().string();
    const std::string upper = upper_name(name);
    if (upper.size() >= 4 && upper.compare(upper.size() - 4, 4, ".SET") == 0 && entry.is_regular_file()) {
      ++sets;
      const auto problems = set_problems(entry.path());
      for (const auto& m : problems) std::printf("%s: %s\n", name.c_str(), m.c_str());
      if (!problems.empty()) ++damaged;
      continue;
    }
    if (upper.size() < 4 || upper.compare(upper.size() - 4, 4, ".OPS") != 0) continue;
    if (!entry.is_regular_file()) continue;  // a directory planted in a game's place is no saved game
    ++checked;
    const auto bytes = plat::files::read_all(entry.path().string());
    if (!bytes) {
      std::printf("%s: cannot be read\n", name.c_str());
      ++damaged;
      continue;
    }
    std::vector<std::string> problems;
    const auto game = formats::read_saved_game(*bytes, [&](const formats::Diagnostic& d) { problems.push_back(d.message); });
    if (!game) problems.push_back("(not read)");
    for (const auto& m : problems) std::printf("%s: %s\n", name.c_str(), m.c_str());
    if (!problems.empty()) ++damaged;
  }
  if (ec) {
    std::printf("%s: %s\n", dir.c_str(), ec.message().c_str());
    return 2;
  }
  std::printf("%d saved games, %d symbol sets, %d damaged\n", checked, sets, damaged);
  return damaged == 0 ? 0 : 1;
}

int handover(uint32_t seed, const std::string& dir) {
  Rng r(seed);
  std::vector<std::string> games, maps;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    const std::string n = entry.path().filename().string();
    if (n.size() == 6 && n.compare(2, 4, ".OPS") == 0) games.push_back(n.substr(0, 2));
    if (n.size() == 6 && n.compare(2, 4, ".MAP") == 0) maps.push_back(n);
  }
  std::sort(games.begin(), games.end());
  std::sort(maps.begin(), maps.end());
  std::vector<uint8_t> bytes;
  if (!games.empty() && (maps.empty() || pick(r, 0, 1) == 0)) {
    bytes = formats::write_handover_existing(games[static_cast<size_t>(pick(r, 0, static_cast<int>(games.size()) - 1))]);
  } else if (!maps.empty()) {
    std::string title;
    const int n = pick(r, 0, 20);
    for (int k = 0; k < n; ++k) title.push_back(static_cast<char>(pick(r, 32, 126)));
    bytes = formats::write_handover_new(maps[static_cast<size_t>(pick(r, 0, static_cast<int>(maps.size()) - 1))], title);
  } else {
    std::fprintf(stderr, "monkey: no game or map in %s\n", dir.c_str());
    return 2;
  }
  return plat::files::write_atomic(dir + "/QZRTL.TMP", bytes) ? 0 : 2;
}

// The damaged copies of one file, numbered from 0: empty, truncations, flips, inserted 254s, set bytes.
std::optional<std::vector<uint8_t>> damaged(const std::vector<uint8_t>& in, int n) {
  const int size = static_cast<int>(in.size());
  if (n == 0) return std::vector<uint8_t>{};
  --n;
  std::vector<int> lengths;
  for (int l = 1; l < std::min(size, 48); ++l) lengths.push_back(l);
  for (int k = 1; k < 40; ++k) lengths.push_back(size * k / 40);
  for (int d = 1; d <= 3; ++d) lengths.push_back(size - d);
  std::sort(lengths.begin(), lengths.end());
  lengths.erase(std::unique(lengths.begin(), lengths.end()), lengths.end());
  std::erase_if(lengths, [&](int l) { return l <= 0 || l >= size; });
  if (n < static_cast<int>(lengths.size())) return std::vector<uint8_t>(in.begin(), in.begin() + lengths[n]);
  n -= static_cast<int>(lengths.size());
  if (size == 0) return std::nullopt;
  Rng r(static_cast<uint32_t>(n) * 7919u + static_cast<uint32_t>(size));
  std::vector<uint8_t> out = in;
  if (n < 60) {  // one to three bytes flipped
    for (int k = pick(r, 1, 3); k > 0; --k) out[static_cast<size_t>(pick(r, 0, size - 1))] ^= static_cast<uint8_t>(pick(r, 1, 255));
    return out;
  }
  n -= 60;
  if (n < 40) {  // one to three section ends inserted
    for (int k = pick(r, 1, 3); k > 0; --k) out.insert(out.begin() + pick(r, 0, static_cast<int>(out.size())), uint8_t{254});
    return out;
  }
  n -= 40;
  static constexpr uint8_t kValues[] = {0, 1, 199, 200, 250, 253, 254, 255};
  constexpr int kv = static_cast<int>(std::size(kValues));
  const int positions = std::min(size, 64);
  if (n < positions * kv) {  // every byte of the start set to each value in turn
    out[static_cast<size_t>(n / kv)] = kValues[n % kv];
    return out;
  }
  n -= positions * kv;
  if (n < 40) {  // large base-200 numbers (199, 199) at a few places further in
    for (int k = pick(r, 1, 2); k > 0; --k) {
      const size_t at = static_cast<size_t>(pick(r, 0, size - 1));
      out[at] = 199;
      if (at + 1 < out.size()) out[at + 1] = 199;
    }
    return out;
  }
  return std::nullopt;
}

int sizes(const std::string& dir) {
  struct Size {
    const char* letters;
    int cols, rows;
  };
  static constexpr Size kSizes[] = {{"MA", 1, 1}, {"MB", 2, 1}, {"MC", 1, 2}, {"MD", 3, 3},  {"ME", 7, 5},
                                    {"MF", 13, 9}, {"MG", 40, 3}, {"MH", 3, 40}, {"MI", 255, 255}, {"MJ", 74, 74},
                                    {"MK", 100, 50}};
  bool ok = true;
  for (const Size& z : kSizes) {
    const std::string map_name = std::string(z.letters) + ".MAP";
    const auto map = sample::make_map({z.cols, z.rows, 4321u, false, std::string("SIZE ") + z.letters});
    ok = ok && plat::files::write_atomic(dir + "/" + map_name, formats::write_map(map));
    const auto game = sample::make_game(map, map_name, std::string("GAME ") + z.letters, z.cols * z.rows / 3 + 1, 5u);
    ok = ok && plat::files::write_atomic(dir + "/" + z.letters + ".OPS", formats::write_saved_game(game, false));
  }
  return ok ? 0 : 2;
}

// Values a damaged table may hold in a 16-bit field.
constexpr int16_t kHostile16[] = {-32768, -2, -1, 0, 1, 199, 200, 249, 250, 251, 1999, 2000, 29999, 30000, 30001, 32767};
constexpr uint8_t kHostile8[] = {0, 1, 19, 20, 199, 200, 201, 249, 250, 251, 252, 253, 254, 255};

template <class T, size_t N>
T any_of(Rng& r, const T (&values)[N]) { return values[static_cast<size_t>(pick(r, 0, static_cast<int>(N) - 1))]; }

// One way of damaging the tables, chosen by n % kTableWays, with details from the rest of n.
constexpr int kTableWays = 14;
constexpr int kTableVariants = kTableWays * 30;

void damage_tables(formats::SavedGame& g, int n, int hexes) {
  Rng r(static_cast<uint32_t>(n) * 104729u + 17u);
  auto& units = g.unit_info;
  auto& classes = g.classes;
  const auto some = [&](size_t size) { return size == 0 ? size_t{0} : static_cast<size_t>(pick(r, 0, static_cast<int>(size) - 1)); };
  const int times = pick(r, 1, 6);
  switch (n % kTableWays) {
    case 0:  // units of classes that do not exist
      for (int k = 0; k < times && units.size() > 1; ++k)
        units[some(units.size() - 1)].class_ = pick(r, 0, 1) ? any_of(r, kHostile16) : static_cast<int16_t>(classes.size() - 1 + pick(r, 0, 3));
      break;
    case 1:  // units on hexes off the map, or the end mark in the middle of the table
      for (int k = 0; k < times && units.size() > 1; ++k) {
        auto& u = units[some(units.size() - 1)];
        const int16_t v = pick(r, 0, 2) ? static_cast<int16_t>(hexes + pick(r, -1, 40)) : any_of(r, kHostile16);
        (pick(r, 0, 2) ? u.loc : u.startloc) = static_cast<uint16_t>(v);
      }
      break;
    case 2:  // unit numbers deleted, doubled or huge; values and flags at extremes
      for (int k = 0; k < times && units.size() > 1; ++k) {
        auto& u = units[some(units.size() - 1)];
        u.unitnum = any_of(r, kHostile16);
        u.values[some(6)] = any_of(r, kHostile16);
        u.status = static_cast<int8_t>(pick(r, -128, 127));
        u.hidden = static_cast<int8_t>(pick(r, -128, 127));
      }
      break;
    case 3:  // classes with symbols, owners and values out of range
      for (int k = 0; k < times && classes.size() > 1; ++k) {
        auto& c = classes[some(classes.size() - 1)];
        if (pick(r, 0, 1)) c.sym = any_of(r, kHostile8);
        if (pick(r, 0, 1)) c.player = any_of(r, kHostile8);
        c.value[some(6)] = any_of(r, kHostile16);
        if (pick(r, 0, 3) == 0) c.name.fill(static_cast<uint8_t>(pick(r, 0, 255)));
      }
      break;
    case 4:  // the class table cut short (units keep their classes) or emptied
      classes.resize(static_cast<size_t>(pick(r, 0, static_cast<int>(classes.size()) / 2)));
      classes.push_back(formats::unit_class{});
      break;
    case 5:  // pool totals that disagree with the matrix
      for (auto& p : g.pools)
        if (p.qty_in_pool != -1 && pick(r, 0, 1)) p.qty_in_pool = any_of(r, kHostile16);
      for (int k = 0; k < times && !g.units_in_pool.empty(); ++k) g.units_in_pool[some(g.units_in_pool.size())] = any_of(r, kHostile8);
      break;
    case 6:  // the pool matrix too short, too long or without its end byte
      if (pick(r, 0, 2) == 0) g.units_in_pool.clear();
      else if (pick(r, 0, 1)) g.units_in_pool.resize(some(g.units_in_pool.size() + 1));
      else g.units_in_pool.insert(g.units_in_pool.begin(), static_cast<size_t>(pick(r, 1, 300)), static_cast<uint8_t>(pick(r, 0, 252)));
      break;
    case 7:  // many pools, or pool names without an end
      for (int k = pick(r, 0, 40); k > 0; --k) {
        formats::pool p;
        p.qty_in_pool = pick(r, 0, 39999);
        p.name.fill(static_cast<uint8_t>(pick(r, 1, 255)));
        g.pools.insert(g.pools.begin(), p);
      }
      break;
    case 8:  // stack symbols beyond the symbols, including classes that do not exist
      for (int k = 0; k < times; ++k) {
        formats::stk st;
        st.sym = static_cast<uint8_t>(pick(r, 0, 254));
        st.include = static_cast<uint16_t>(any_of(r, kHostile16));
        for (auto& q : st.qty) q = static_cast<int8_t>(pick(r, -128, 127));
        st.player = any_of(r, kHostile16);
        g.stack.insert(g.stack.begin() + static_cast<long>(some(g.stack.size())), st);
      }
      break;
    case 9: {  // history bytes overwritten (the end byte kept)
      auto& h = g.history;
      for (int k = 0; k < times * 3 && h.size() > 1; ++k) h[some(h.size() - 1)] = static_cast<uint8_t>(pick(r, 0, 253));
      break;
    }
    case 10: {  // history cut inside an event, or random events appended
      auto& h = g.history;
      if (h.size() > 1 && pick(r, 0, 1)) h.resize(some(h.size() - 1) + 1);
      else h.pop_back();
      for (int k = pick(r, 0, 200); k > 0; --k) h.push_back(static_cast<uint8_t>(pick(r, 0, 253)));
      h.push_back(formats::kSectionEnd);
      break;
    }
    case 11:  // player names that fill the field, no player at all, all twenty
      for (int k = 0; k < 20; ++k)
        if (pick(r, 0, 2) == 0) g.players[static_cast<size_t>(k)].name.fill(pick(r, 0, 3) ? static_cast<uint8_t>(pick(r, 33, 126)) : 0);
      break;
    case 12:  // the unit table emptied, or units added on every hex
      if (pick(r, 0, 1)) {
        units.clear();
      } else {
        if (!units.empty()) units.pop_back();
        for (int k = pick(r, 1, 3000); k > 0; --k) {
          formats::units u;
          u.unitnum = static_cast<int16_t>(units.size() + 1);
          u.class_ = static_cast<int16_t>(pick(r, 0, static_cast<int>(classes.size())));
          u.loc = static_cast<uint16_t>(pick(r, 0, std::max(0, hexes - 1)));
          units.push_back(u);
        }
      }
      units.push_back(formats::units{});
      break;
    default:  // odd turn, facing and symbols per hex
      g.current_turn = any_of(r, kHostile16);
      g.unit_facing = static_cast<int8_t>(pick(r, -128, 127));
      g.symbols_per_hex = any_of(r, kHostile8);
      g.unitval[some(48)] = static_cast<uint8_t>(pick(r, 0, 255));
      break;
  }
}

int tables(const std::string& in, const std::string& out, int n) {
  if (n < 0 || n >= kTableVariants) return 3;
  const auto bytes = plat::files::read_all(in);
  if (!bytes) {
    std::fprintf(stderr, "monkey: cannot read %s\n", in.c_str());
    return 2;
  }
  auto game = formats::read_saved_game(*bytes, [](const formats::Diagnostic&) {});
  if (!game) return 2;
  // The hexes of the game's map, when it lies beside the game.
  int hexes = 1000;
  std::string map_name(reinterpret_cast<const char*>(game->map_file_name.data()));
  const auto dir = std::filesystem::path(in).parent_path();
  if (const auto map = plat::files::read_all((dir / map_name.substr(0, 12)).string()))
    if (const auto m = formats::read_map(*map, 255, [](const formats::Diagnostic&) {})) hexes = m->maxx * m->maxy;
  damage_tables(*game, n, hexes);
  return plat::files::write_atomic(out, formats::write_saved_game(*game, false)) ? 0 : 2;
}

int damage(const std::string& in, const std::string& out, int n) {
  const auto bytes = plat::files::read_all(in);
  if (!bytes) {
    std::fprintf(stderr, "monkey: cannot read %s\n", in.c_str());
    return 2;
  }
  const auto d = damaged(*bytes, n);
  if (!d) return 3;
  std::FILE* f = std::fopen(out.c_str(), "wb");
  if (!f) return 2;
  const bool ok = d->empty() || std::fwrite(d->data(), 1, d->size(), f) == d->size();
  return std::fclose(f) == 0 && ok ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> a(argv + 1, argv + argc);
  try {
    if (a.size() == 3 && a[0] == "script") return script(static_cast<uint32_t>(std::stoul(a[1])), a[2]);
    if (a.size() == 2 && a[0] == "check") return check(a[1]);
    if (a.size() == 3 && a[0] == "handover") return handover(static_cast<uint32_t>(std::stoul(a[1])), a[2]);
    if (a.size() == 2 && a[0] == "sizes") return sizes(a[1]);
    if (a.size() == 4 && a[0] == "damage") return damage(a[1], a[2], std::stoi(a[3]));
    if (a.size() == 4 && a[0] == "tables") return tables(a[1], a[2], std::stoi(a[3]));
  } catch (const std::exception&) {
    // a seed that is not a number: the usage below
  }
  std::fprintf(stderr, "usage: monkey script SEED zano|zano-long|zano-units|hublan|qet|symforge|baleway | check DIR | handover SEED DIR | sizes DIR | damage IN OUT N | tables IN OUT N\n");
  return 2;
}
