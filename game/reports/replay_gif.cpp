// ZANO --replay-gif: the full turn replay played on an off-screen platform, every picture it pauses on
// written as one frame of an animated GIF for as long as it pauses there.
#include <gif_lib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>

#include "formats/saved_game.h"
#include "game/core/main_screen.h"
#include "game/reports/command_line.h"
#include "game/map_view/map_drawing.h"
#include "game/replay/replay.h"
#include "game/shell/command_loop.h"

namespace zano {

namespace {

constexpr int kScreenPixels = plat::kScreenW * plat::kScreenH;
// A wait for a key or a click (the combat summary, a comment) and the replay's end are shown this long.
constexpr int kWaitMs = 3000;
// Input polls in a row without a pause or a key read: the replay is waiting for a person. More than
// the polls a walk over a full history's 65,535 bytes can make while it skips them.
constexpr int kWaitPolls = 100'000;
// Each wait of a replay stands for at least one byte of its history.
constexpr int kMaxWaits = 65'536;

// The frames of the animation, encoded into the file as they are finished (a long turn makes a large
// file): a picture shown again with nothing changed lengthens the frame before, and each frame stores
// only the rectangle that changed.
class GifFrames {
 public:
  GifFrames(std::FILE* out, const std::array<uint8_t, 16>& ega) : out_(out) {
    int err = 0;
    gif_ = EGifOpen(this, &GifFrames::put_bytes, &err);
    if (!gif_) {
      error_ = GifErrorString(err);
      return;
    }
    EGifSetGifVersion(gif_, true);
    GifColorType colours[16];
    for (int i = 0; i < 16; ++i) plat::Screen::ega_to_rgb(ega[i], colours[i].Red, colours[i].Green, colours[i].Blue);
    ColorMapObject* map = GifMakeMapObject(16, colours);
    const bool ok = map && EGifPutScreenDesc(gif_, plat::kScreenW, plat::kScreenH, 4, 0, map) == GIF_OK;
    GifFreeMapObject(map);
    // Played over and over, as a picture in a mail is watched.
    static const GifByteType kLoop[3] = {1, 0, 0};
    if (!ok || EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) != GIF_OK ||
        EGifPutExtensionBlock(gif_, 11, "NETSCAPE2.0") != GIF_OK || EGifPutExtensionBlock(gif_, 3, kLoop) != GIF_OK ||
        EGifPutExtensionTrailer(gif_) != GIF_OK)
      fail();
  }
  ~GifFrames() {
    if (gif_) EGifCloseFile(gif_, nullptr);
  }
  GifFrames(const GifFrames&) = delete;
  GifFrames& operator=(const GifFrames&) = delete;

  // The screen shown for ms milliseconds.
  void add(const uint8_t* screen, int ms) {
    if (!error_.empty()) return;
    if (have_pending_ && std::memcmp(pending_.data(), screen, kScreenPixels) == 0) {
      pending_ms_ += ms;
      return;
    }
    if (have_pending_) emit();
    pending_.assign(screen, screen + kScreenPixels);
    pending_ms_ = ms;
    have_pending_ = true;
  }
  int frames() const { return frames_ + (have_pending_ ? 1 : 0); }

  // Ends the file; false with the reason when it could not be written whole.
  bool finish(std::string& error) {
    if (have_pending_) emit();
    have_pending_ = false;
    if (gif_) {
      int err = 0;
      if (EGifCloseFile(gif_, &err) != GIF_OK && error_.empty()) error_ = GifErrorString(err);
      gif_ = nullptr;
    }
    if (!error_.empty()) {
      error = error_;
      return false;
    }
    return true;
  }

 private:
  std::FILE* out_;
  GifFileType* gif_ = nullptr;
  std::string error_;
  std::vector<uint8_t> pending_, shown_;
  int pending_ms_ = 0, frames_ = 0;
  bool have_pending_ = false;

  static int put_bytes(GifFileType* gif, const GifByteType* data, int n) {
    auto* self = static_cast<GifFrames*>(gif->UserData);
    const size_t put = std::fwrite(data, 1, static_cast<size_t>(n), self->out_);
    if (put != static_cast<size_t>(n) && self->error_.empty()) self->error_ = "the file cannot be written";
    return static_cast<int>(put);
  }
  void fail() {
    if (error_.empty()) error_ = GifErrorString(gif_->Error);
  }

  void emit() {
    if (!error_.empty()) return;
    constexpr int W = plat::kScreenW, H = plat::kScreenH;
    int x1 = 0, y1 = 0, x2 = W - 1, y2 = H - 1;
    if (!shown_.empty()) {
      // The bounding box of the pixels that changed.
      x1 = W, y1 = H, x2 = -1, y2 = -1;
      for (int y = 0; y < H; ++y) {
        const uint8_t* a = pending_.data() + y * W;
        const uint8_t* b = shown_.data() + y * W;
        if (std::memcmp(a, b, W) == 0) continue;
        int l = 0, r = W - 1;
        while (a[l] == b[l]) ++l;
        while (a[r] == b[r]) --r;
        x1 = std::min(x1, l), x2 = std::max(x2, r), y1 = std::min(y1, y), y2 = y;
      }
    }
    // In hundredths of a second, as the format counts.
    GraphicsControlBlock gcb{};
    gcb.DisposalMode = DISPOSE_DO_NOT;
    gcb.UserInputFlag = false;
    gcb.DelayTime = std::clamp((pending_ms_ + 5) / 10, 1, 65535);
    gcb.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType ext[4];
    const size_t n = EGifGCBToExtension(&gcb, ext);
    if (EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(n), ext) != GIF_OK ||
        EGifPutImageDesc(gif_, x1, y1, x2 - x1 + 1, y2 - y1 + 1, false, nullptr) != GIF_OK)
      return fail();
    std::vector<GifPixelType> row(static_cast<size_t>(x2 - x1 + 1));
    for (int y = y1; y <= y2; ++y) {
      std::copy_n(pending_.data() + y * W + x1, row.size(), row.begin());
      if (EGifPutLine(gif_, row.data(), static_cast<int>(row.size())) != GIF_OK) return fail();
    }
    shown_.swap(pending_);
    ++frames_;
  }
};

// The platform the replay runs on. Its pauses become frames; its waits for a person become frames of
// three seconds, answered with a key. The first wait is the replay's choice of zoom level, which is
// answered with the level asked for and shows nothing.
class ReplayRecorder : public plat::OffscreenPlatform {
 public:

  void record(GifFrames* frames, int zoom, int start_ms) {
    frames_ = frames;
    zoom_ = zoom;
    start_ms_ = start_ms;
  }

  bool key_waiting() override {
    if (!keys_.empty()) return true;
    take_start();
    if (++polls_ < kWaitPolls) return false;
    polls_ = 0;
    if (!zoom_chosen_) {
      // From zoom level 1, one step down per level (80, the Down arrow's scan code), then Enter.
      for (int i = 1; i < zoom_; ++i) keys_.push_back(80);
      keys_.push_back(13);
      zoom_chosen_ = true;
      start_pending_ = true;
      return true;
    }
    waited();
    return true;
  }
  int read_key() override {
    polls_ = 0;
    if (keys_.empty()) waited();
    const int k = keys_.front();
    keys_.pop_front();
    return k;
  }
  void pause_ms(int ms) override {
    polls_ = 0;
    take_start();
    if (frames_ && zoom_chosen_) frames_->add(screen().pixels(), ms);
    plat::OffscreenPlatform::pause_ms(ms);
  }
  // The mouse is not there: nothing is ever pressed.
  plat::PressReading mouse_presses(int) override { return {}; }

 private:
  GifFrames* frames_ = nullptr;
  int zoom_ = 1, start_ms_ = 0, polls_ = 0, waits_ = 0;
  bool zoom_chosen_ = false, start_pending_ = false;
  std::deque<int> keys_;

  // The screen as the replay starts, once the zoom level is chosen: its first frame.
  void take_start() {
    if (!start_pending_ || !keys_.empty()) return;
    start_pending_ = false;
    if (frames_) frames_->add(screen().pixels(), start_ms_);
  }
  void waited() {
    // More waits than a full history can hold: something asks again and again, and would never end.
    if (++waits_ > kMaxWaits) exit(1);
    take_start();
    if (frames_) frames_->add(screen().pixels(), kWaitMs);
    keys_.push_back(' ');
  }
};

struct GifRequest {
  std::string out, game;
  int zoom = 1, delay = 5;
};

constexpr const char* kGifUsage = "usage: ZANO --replay-gif FILE.gif [--game XX] [--zoom 1|2|3] [--delay 0-9]";

bool parse_gif_request(const std::vector<std::string>& args, GifRequest& req, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a != "--replay-gif" && a != "--game" && a != "--zoom" && a != "--delay") {
      error = "unknown argument '" + a + "' (" + kGifUsage + ")";
      return false;
    }
    if (i + 1 >= args.size()) {
      error = a + " needs a value (" + kGifUsage + ")";
      return false;
    }
    const std::string& v = args[++i];
    const bool digit = v.size() == 1 && v[0] >= '0' && v[0] <= '9';
    if (a == "--replay-gif") {
      req.out = v;
    } else if (a == "--game") {
      if (!take_game_letters(v, req.game, error)) return false;
    } else if (a == "--zoom") {
      if (!digit || v[0] < '1' || v[0] > '3') {
        error = "--zoom takes 1, 2 or 3, not '" + v + "'";
        return false;
      }
      req.zoom = v[0] - '0';
    } else {
      if (!digit) {
        error = "--delay takes the message delay 0-9, not '" + v + "'";
        return false;
      }
      req.delay = v[0] - '0';
    }
  }
  if (req.out.empty()) {
    error = "--replay-gif needs the name of the GIF file to write";
    return false;
  }
  return true;
}

}  // namespace

int run_replay_gif(const std::vector<std::string>& args) {
  GifRequest req;
  std::string error;
  if (!parse_gif_request(args, req, error)) return command_line_failure(error);
  ReplayRecorder p;
  // The game's state is large; it lives on the heap.
  auto g = std::make_unique<Game>(p);
  if (const auto why = load_game_off_screen(*g, p, req.game)) return command_line_failure(*why);

  // Written as it goes, so the part is committed at the end.
  OutputFile file(req.out);
  std::FILE* out = std::fopen(file.part().c_str(), "wb");
  if (!out) return command_line_failure("cannot write " + req.out);
  struct Closer {
    std::FILE*& f;
    ~Closer() {
      if (f) std::fclose(f);
    }
  } closer{out};
  GifFrames frames(out, g->scr().palette_table());
  // Delay 0 shows each message for a tenth of a second, so that it is seen at all.
  const int delay = std::max(1, req.delay);
  g->opt.history_delay = static_cast<uint8_t>(delay);
  g->ui.mouse = 'N';
  g->opt.autosave = 0;
  p.record(&frames, req.zoom, delay * 100);
  // The screen the replay starts from, as the command loop draws it before offering the stored moves.
  g->view.current_zoom = 1;
  g->view.ulhex = 0;
  reset_unit_lists(*g);
  draw_command_bar(*g);
  draw_status_frame(*g);
  const bool recorded = !g->saved.history.empty() && g->saved.history[0] != formats::kHistEnd;
  if (recorded) {
    draw_map(*g, 1, 1);
    try {
      replay_history(*g, kFullReplay);
    } catch (const plat::ProgramExit&) {
      return command_line_failure("the replay stopped before its end");
    }
  } else {
    // Nothing to play: the map as it stands, at the zoom asked for.
    g->view.current_zoom = static_cast<uint8_t>(req.zoom);
    draw_map(*g, 1, 1);
  }
  frames.add(g->scr().pixels(), kWaitMs);
  const bool written = frames.finish(error);
  const bool closed = std::fclose(out) == 0;
  out = nullptr;
  if (!written || !closed) return command_line_failure("cannot write " + req.out + (written ? "" : ": " + error));
  if (const auto why = file.commit()) return command_line_failure(*why);
  return 0;
}

}  // namespace zano
