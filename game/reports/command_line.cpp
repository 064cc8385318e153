// The command-line forms' shared parts: the game to load, loading it off-screen, the output file, and
// the printout form.
#include "game/reports/command_line.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "game/reports/map_image.h"
#include "game/reports/printouts.h"

namespace zano {

namespace {

// The last message the loading put on the screen: the reason it stopped.
std::string last_message(const plat::OffscreenPlatform& p) {
  std::string msg;
  for (const std::string& line : p.log()) {
    if (line.rfind("text ", 0) != 0) continue;
    const size_t q = line.find('"');
    if (q == std::string::npos) continue;
    std::string t = line.substr(q + 1);
    if (!t.empty() && t.back() == '"') t.pop_back();
    if (t.find_first_not_of(' ') != std::string::npos) msg = t;
  }
  return msg;
}

bool has(const std::vector<std::string>& args, const char* what) {
  return std::find(args.begin(), args.end(), what) != args.end();
}

constexpr const char* kPrintUsage = "usage: ZANO --print classes|units|replay|pools [--game XX] [--output FILE]";

}  // namespace

bool take_game_letters(const std::string& value, std::string& letters, std::string& error) {
  const bool two_letters = value.size() == 2 && std::isalpha(static_cast<unsigned char>(value[0])) &&
                           std::isalpha(static_cast<unsigned char>(value[1]));
  if (!two_letters) {
    error = "--game takes the two letters of a saved game (AA for AA.OPS), not '" + value + "'";
    return false;
  }
  letters = value;
  for (char& c : letters) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return true;
}

std::optional<std::string> load_game_off_screen(Game& g, const plat::OffscreenPlatform& p, const std::string& letters) {
  try {
    load_game_for_image(g, letters);
  } catch (const plat::ProgramExit&) {
    // A loading failure shows its message and waits for a key nobody will press.
    const std::string msg = last_message(p);
    return "cannot load the game" + (msg.empty() ? std::string() : ": " + msg);
  } catch (const std::exception& e) {
    return std::string(e.what());
  }
  return std::nullopt;
}

int command_line_failure(const std::string& why) {
  std::fprintf(stderr, "ZANO: %s\n", why.c_str());
  return 1;
}

OutputFile::~OutputFile() {
  if (!committed_) std::remove(part_.c_str());
}

std::optional<std::string> OutputFile::commit() {
  if (std::rename(part_.c_str(), name_.c_str()) != 0) return "cannot write " + name_;
  committed_ = true;
  return std::nullopt;
}

std::optional<std::string> write_output_file(const std::string& name, const std::string& bytes) {
  OutputFile file(name);
  {
    std::ofstream out(file.part(), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) return "cannot write " + name;
  }
  return file.commit();
}

int run_print(const std::vector<std::string>& args) {
  std::string report, letters, output, error;
  bool to_file = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a != "--print" && a != "--game" && a != "--output")
      return command_line_failure("unknown argument '" + a + "' (" + kPrintUsage + ")");
    if (i + 1 >= args.size()) return command_line_failure(a + " needs a value (" + kPrintUsage + ")");
    const std::string& v = args[++i];
    if (a == "--print") {
      if (v != "classes" && v != "units" && v != "replay" && v != "pools")
        return command_line_failure("--print takes classes, units, replay or pools, not '" + v + "'");
      report = v;
    } else if (a == "--game") {
      if (!take_game_letters(v, letters, error)) return command_line_failure(error);
    } else {
      if (v.empty()) return command_line_failure("--output needs a file name");
      output = v;
      to_file = true;
    }
  }
  // The game's state is large; it lives on the heap.
  plat::OffscreenPlatform p;
  auto g = std::make_unique<Game>(p);
  if (const auto why = load_game_off_screen(*g, p, letters)) return command_line_failure(*why);
  std::string text;
  if (report == "classes") text = unit_classes_report(*g);
  else if (report == "units") text = units_report(*g);
  else if (report == "replay") text = turn_replay_report(*g);
  else text = force_pools_report(*g);
  if (to_file) {
    if (const auto why = write_output_file(output, text)) return command_line_failure(*why);
    return 0;
  }
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0)
    return command_line_failure("cannot write the report to standard output");
  return 0;
}

bool wants_command_line_form(const std::vector<std::string>& args) {
  return has(args, "--map-image") || has(args, "--print") || has(args, "--replay-gif");
}

int run_command_line_form(const std::vector<std::string>& args) {
  std::vector<std::string> own;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--headless" || args[i] == "--fullscreen" || args[i] == "--pixel-perfect") continue;
    if ((args[i] == "--script" || args[i] == "--log" || args[i] == "--scale") && i + 1 < args.size()) {
      ++i;
      continue;
    }
    own.push_back(args[i]);
  }
  const bool image = has(own, "--map-image"), print = has(own, "--print"), gif = has(own, "--replay-gif");
  if (int{image} + int{print} + int{gif} > 1)
    return command_line_failure("--map-image, --print and --replay-gif are separate commands: give one of them");
  if (print) return run_print(own);
  if (gif) return run_replay_gif(own);
  return run_map_image(own);
}

}  // namespace zano
