#pragma once
// ZANO's command-line forms, which open no window and ask nothing: the whole-map picture, a printout
// and the replay as an animated GIF. Each is run in the game directory and ends with status 0, or says
// why on stderr and ends with status 1.
#include <optional>
#include <string>
#include <vector>

#include "game/core/game.h"
#include "platform/offscreen.h"

namespace zano {

// Whether the arguments ask for one of the forms, and running it (the arguments after the window
// options, which the forms do not need and drop).
bool wants_command_line_form(const std::vector<std::string>& args);
int run_command_line_form(const std::vector<std::string>& args);

// ZANO --print classes|units|replay|pools [--game XX] [--output FILE]: the report's bytes as the
// printer receives them, to FILE or to standard output.
int run_print(const std::vector<std::string>& args);

// ZANO --replay-gif FILE.gif [--game XX] [--zoom 1|2|3] [--delay 0-9]: the full turn replay as an
// animated GIF of the screens it pauses on.
int run_replay_gif(const std::vector<std::string>& args);

// Shared by the forms. "--game" takes two letters (into upper case); false with a reason otherwise.
bool take_game_letters(const std::string& value, std::string& letters, std::string& error);
// Loads the game XX.OPS (or the hand-over's) on the off-screen platform p; the reason when it cannot.
std::optional<std::string> load_game_off_screen(Game& g, const plat::OffscreenPlatform& p, const std::string& letters);
// The message on stderr; returns the failure status 1.
int command_line_failure(const std::string& why);
// A file a form writes: made beside its place as NAME.part and renamed over it once whole, so a failed
// write never spoils a file already there; a part not committed is removed.
class OutputFile {
 public:
  explicit OutputFile(std::string name) : name_(std::move(name)), part_(name_ + ".part") {}
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  const std::string& part() const { return part_; }
  // The part renamed over the name; the reason when it cannot.
  std::optional<std::string> commit();

 private:
  std::string name_, part_;
  bool committed_ = false;
};
// Writes the bytes to the file name through an OutputFile. The reason when it cannot.
std::optional<std::string> write_output_file(const std::string& name, const std::string& bytes);

}  // namespace zano
