#include "platform/sdl/sdl_platform.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/event_log.h"
#include "platform/files.h"
#include "platform/headless/headless_platform.h"
#include "platform/headless/png_shot.h"
#include "platform/printer.h"
#include "platform/scripted_input.h"
#include "platform/sdl/key_translate.h"
#include "platform/app_icon.h"
#include "platform/window_fit.h"
#include "platform/window_identity.h"
#include "platform/window_settings.h"

#ifdef QET_HAVE_X11
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace plat {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kAudioRate = 44100;
// An idle polling loop blocks on the window's events for kIdleWait after this many empty polls in a
// row, waking early only for a key or a button press. Polls in between are nearly free (the event queue
// is read at the wait), so waiting costs next to no processor time, while a counted polling loop keeps
// its old pace of 32 polls a millisecond (30000 polls still end in about a second).
constexpr int kPollsPerWait = 1024;
constexpr auto kIdleWait = std::chrono::milliseconds(32);
constexpr long long kPumpEveryMs = 2;
constexpr auto kFrame = std::chrono::microseconds(16667);

// The pointer: a small arrow, '#' black outline, '.' white body, hot spot at the top left.
constexpr const char* kArrow[] = {
    "#",        "##",        "#.#",        "#..#",        "#...#",      "#....#",
    "#.....#",  "#......#",  "#.......#",  "#....#####",  "#..#..#",    "#.# #..#",
    "##  #..#", "#    #..#", "      ##",
};

// Milliseconds of the coarse monotonic clock: cheap enough to read on every input poll.
long long coarse_ms() {
  timespec ts{};
  ::clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);
  return ts.tv_sec * 1000LL + ts.tv_nsec / 1000000;
}

bool executable(const std::string& path) { return !path.empty() && ::access(path.c_str(), X_OK) == 0; }

std::string self_dir() {
  std::vector<char> buf(4096);
  const ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  if (n <= 0) return "";
  std::string p(buf.data(), static_cast<size_t>(n));
  const size_t slash = p.rfind('/');
  return slash == std::string::npos ? "" : p.substr(0, slash);
}

#ifdef QET_HAVE_X11
// SDL converts the title for the old WM_NAME property through the locale and, in the C locale, cuts the
// UTF-8 one short, so on X both are set here: the whole title in UTF-8 and its ASCII form. The icon is
// given at each of its drawn sizes, so a task bar shows the small designs instead of a shrunk large one.
bool x11_window(SDL_Window* w, Display*& d, ::Window& win) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(w, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  d = info.info.x11.display;
  win = info.info.x11.window;
  return d != nullptr;
}

void set_x11_title(SDL_Window* w, const std::string& title) {
  Display* d = nullptr;
  ::Window win = 0;
  if (!x11_window(w, d, win)) return;
  const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
  const std::string ascii = ascii_title(title);
  auto put = [&](Atom property, Atom type, const std::string& text) {
    XChangeProperty(d, win, property, type, 8, PropModeReplace, reinterpret_cast<const unsigned char*>(text.data()),
                    static_cast<int>(text.size()));
  };
  put(XInternAtom(d, "_NET_WM_NAME", False), utf8, title);
  put(XInternAtom(d, "_NET_WM_ICON_NAME", False), utf8, title);
  put(XA_WM_NAME, XA_STRING, ascii);
  put(XA_WM_ICON_NAME, XA_STRING, ascii);
  XFlush(d);
}

void set_x11_icons(SDL_Window* w) {
  Display* d = nullptr;
  ::Window win = 0;
  if (!x11_window(w, d, win)) return;
  // Each icon is its width, its height, then ARGB pixels, each in a long as the property format asks.
  std::vector<unsigned long> data;
  for (int size : {16, 24, 32, 48, 64}) {
    const std::vector<uint8_t> px = app_icon_rgba(size);
    data.push_back(static_cast<unsigned long>(size));
    data.push_back(static_cast<unsigned long>(size));
    for (size_t i = 0; i < px.size(); i += 4)
      data.push_back((static_cast<unsigned long>(px[i + 3]) << 24) | (static_cast<unsigned long>(px[i]) << 16) |
                     (static_cast<unsigned long>(px[i + 1]) << 8) | px[i + 2]);
  }
  XChangeProperty(d, win, XInternAtom(d, "_NET_WM_ICON", False), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
  XFlush(d);
}
#else
void set_x11_title(SDL_Window*, const std::string&) {}
void set_x11_icons(SDL_Window*) {}
#endif

// The window icon for any desktop (the X path above adds the smaller designs).
void set_window_icon(SDL_Window* w) {
  constexpr int kSize = 64;
  std::vector<uint8_t> px = app_icon_rgba(kSize);
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), kSize, kSize, 32, kSize * 4, SDL_PIXELFORMAT_RGBA32);
  if (icon) {
    SDL_SetWindowIcon(w, icon);
    SDL_FreeSurface(icon);
  }
  set_x11_icons(w);
}

class SdlPlatform : public Platform {
 public:
  SdlPlatform(const Options& opts, const std::string& name);
  ~SdlPlatform() override { shut_down(); }

  bool key_waiting() override;
  int read_key() override;
  bool mouse_reset() override {
    dev_.reset();
    return true;
  }
  void mouse_show() override { dev_.show(); }
  void mouse_hide() override { dev_.hide(); }
  MouseReading mouse_position() override;
  void mouse_move(int x, int y) override;
  PressReading mouse_presses(int button) override;
  void mouse_drop_presses() override;
  void mouse_limits_x(int lo, int hi) override { dev_.limits_x(lo, hi); }
  void mouse_limits_y(int lo, int hi) override { dev_.limits_y(lo, hi); }
  void tone(int hz, int ms) override;
  uint32_t ticks() override;
  void pause_ms(int ms) override;
  int seconds_since_midnight() override;
  bool print(std::string_view text) override;
  bool end_print_job() override { return printer_.end_job(); }
  bool printer_ready() override { return PrinterSink::ready(); }
  void start_program(const std::string& name, const std::vector<std::string>& args) override;
  bool can_start(const std::string& name) override { return !find_program(bare_program_name(name)).empty(); }
  void log_line(std::string_view line) override {
    if (log_) log_->line(line);
  }
  void flush_log() override {
    if (log_) log_->flush();
  }
  void set_title(const std::string& title) override {
    if (!window_) return;
    SDL_SetWindowTitle(window_, title.c_str());
    set_x11_title(window_, title);
  }

 private:
  std::string name_;
  std::string start_dir_ = files::current_dir();
  int scale_ = 1;
  bool fullscreen_ = false;
  // The window's size when not full screen, and the settings as they were read (so an unchanged window
  // writes nothing).
  int windowed_w_ = kScreenW, windowed_h_ = kScreenH;
  std::optional<WindowSettings> remembered_;
  void remember_window();
  bool pixel_perfect_ = false;
  PixelRect draw_rect_{0, 0, kScreenW, kScreenH};    // the picture in the renderer's pixels
  PixelRect window_rect_{0, 0, kScreenW, kScreenH};  // the same in window coordinates (pointer events)
  SDL_Texture* sharp_ = nullptr;                     // the picture at a whole multiple, drawn sharp
  int sharp_k_ = 0;
  void toggle_fullscreen();
  std::unique_ptr<EventLog> log_;
  InputDevices dev_{true};
  ScriptRunner runner_;
  PrinterSink printer_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_AudioDeviceID audio_ = 0;
  std::vector<uint32_t> argb_;
  uint64_t shown_revision_ = ~uint64_t{0};
  int shown_x_ = -1, shown_y_ = -1;
  bool shown_pointer_ = false;
  bool force_present_ = true;
  Clock::time_point last_present_{};
  long long last_pump_ms_ = 0;
  long long tick_second_ = -1;
  long long tick_second_of_day_ = 0;
  int empty_polls_ = 0;
  bool closing_ = false;
  // A numeric pad key seen, its text (if any) not yet.
  bool keypad_waiting_ = false;
  std::vector<uint8_t> keypad_pending_;
  void flush_keypad();

  void pump(bool force = false);
  void handle(const SDL_Event& e);
  void present_if_due(bool now = false);
  void fit_scaling();
  void idle_poll(bool found);
  void wait_events_until(Clock::time_point deadline, bool stop_on_input = false);
  bool present_pending() const;
  bool audio_tried_ = false;
  void open_audio();
  void shut_down();
};

// Opened at the first tone, so a program that never beeps never touches the sound system.
// Sound is a nicety: without a device, tones are silent pauses of the same length. The sound libraries
// report a missing device at length on standard error; the suite says it once instead, in the first of
// its programs that finds no device (the others are told through the environment).
void SdlPlatform::open_audio() {
  if (audio_tried_) return;
  audio_tried_ = true;
  std::fflush(stderr);
  const int saved_stderr = ::dup(2);
  if (saved_stderr >= 0) {
    const int null_fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null_fd >= 0) {
      ::dup2(null_fd, 2);
      ::close(null_fd);
    }
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    SDL_AudioSpec want{}, have{};
    want.freq = kAudioRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (audio_ && (have.format != AUDIO_S16SYS || have.channels != 1 || have.freq != kAudioRate)) {
      SDL_CloseAudioDevice(audio_);
      audio_ = 0;
    }
  }
  std::fflush(stderr);
  if (saved_stderr >= 0) {
    ::dup2(saved_stderr, 2);
    ::close(saved_stderr);
  }
  if (!audio_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    const char* told = std::getenv("QET_SOUND_MISSING");
    if (!told || !*told) {
      std::fprintf(stderr, "%s: no sound device found; playing without sound\n", name_.c_str());
      ::setenv("QET_SOUND_MISSING", "1", 1);
    }
  }
}

SdlPlatform::SdlPlatform(const Options& opts, const std::string& name)
    : name_(name),
      runner_(dev_, ScriptRunner::Hooks{[this](int ms) { pause_ms(ms); },
                                        [this](const std::string& f) {
                                          flush_log();
                                          std::string err;
                                          if (!write_screen_png(screen_, shot_path(start_dir_, f), err)) throw std::runtime_error("shot: " + err);
                                          log_line("shot " + f);
                                        }}) {
  if (!opts.log.empty()) {
    log_ = std::make_unique<EventLog>(opts.log);
    screen_.set_text_observer(
        [this](int x, int y, int colour, int magnify, std::string_view s) { log_->text(x, y, colour, magnify, s); });
  }
  if (!opts.script.empty()) {
    std::string text;
    if (opts.script == "-") {
      for (int c; (c = std::getchar()) != EOF;) text += static_cast<char>(c);
    } else {
      std::FILE* f = std::fopen(opts.script.c_str(), "rb");
      if (!f) throw std::runtime_error("cannot read the script " + opts.script);
      for (int c; (c = std::fgetc(f)) != EOF;) text += static_cast<char>(c);
      std::fclose(f);
    }
    runner_.add(parse_script(text, opts.script));
  }
  // One window class for every program, as the desktop entry names it (X and Wayland read these).
  ::setenv("SDL_VIDEO_X11_WMCLASS", kWindowClass, 1);
  ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", kWindowClass, 1);
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  if (SDL_Init(SDL_INIT_VIDEO) != 0)
    throw std::runtime_error(std::string("cannot open a window (") + SDL_GetError() + "); run with --headless");
  // The size and full screen the command line asks for win; else the window as it was left; else the
  // largest whole multiple up to 3 that fits the desktop.
  remembered_ = load_window_settings();
  SDL_Rect usable{0, 0, kScreenW, kScreenH};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, kScreenW, kScreenH};
  scale_ = opts.scale;
  if (scale_ > 0) {
    windowed_w_ = kScreenW * scale_;
    windowed_h_ = kScreenH * scale_;
  } else if (remembered_) {
    windowed_w_ = std::min(remembered_->width, std::max(usable.w, kScreenW));
    windowed_h_ = std::min(remembered_->height, std::max(usable.h, kScreenH));
    scale_ = std::max(1, std::min(windowed_w_ / kScreenW, windowed_h_ / kScreenH));
  } else {
    scale_ = std::clamp(std::min(usable.w / kScreenW, usable.h / kScreenH), 1, 3);
    windowed_w_ = kScreenW * scale_;
    windowed_h_ = kScreenH * scale_;
  }
  fullscreen_ = opts.fullscreen || (opts.scale <= 0 && remembered_ && remembered_->fullscreen);
  pixel_perfect_ = opts.pixel_perfect;
  window_ = SDL_CreateWindow(name.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowed_w_, windowed_h_,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                                 (fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
  if (!window_) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) throw std::runtime_error(std::string("cannot draw in the window: ") + SDL_GetError());
  // After the renderer, which may have made the window anew; the icon first, so a window that shows
  // its full title has its icons too.
  set_window_icon(window_);
  set_title(name);
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kScreenW, kScreenH);
  if (!texture_) throw std::runtime_error(std::string("cannot draw in the window: ") + SDL_GetError());
  SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
  fit_scaling();
  argb_.assign(static_cast<size_t>(kScreenW) * kScreenH, 0);
  SDL_ShowCursor(SDL_DISABLE);  // the driver's own pointer is drawn instead
  SDL_StartTextInput();
  present_if_due(true);
}

// Keeps the window's size and full screen for the next program of the suite, unless nothing changed.
void SdlPlatform::remember_window() {
  const WindowSettings now{std::clamp(windowed_w_, kWindowMinW, kWindowMaxW), std::clamp(windowed_h_, kWindowMinH, kWindowMaxH),
                           fullscreen_};
  if (remembered_ && *remembered_ == now) return;
  if (save_window_settings(now)) remembered_ = now;
}

void SdlPlatform::shut_down() {
  if (window_) remember_window();
  if (audio_) SDL_CloseAudioDevice(audio_);
  audio_ = 0;
  if (sharp_) SDL_DestroyTexture(sharp_);
  sharp_ = nullptr;
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  if (renderer_) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  SDL_Quit();
}

void SdlPlatform::flush_keypad() {
  if (!keypad_waiting_) return;
  keypad_waiting_ = false;
  dev_.push_key(keypad_pending_);
}

void SdlPlatform::handle(const SDL_Event& e) {
  if (e.type != SDL_TEXTINPUT) flush_keypad();
  switch (e.type) {
    case SDL_QUIT:
      if (closing_) throw ProgramExit{0};  // closed again while the close handler runs
      closing_ = true;
      if (close_handler_) close_handler_();
      throw ProgramExit{0};
    case SDL_KEYDOWN: {
      // Alt+Enter and F11 switch full screen in every program; the program never sees them.
      const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
      if (e.key.keysym.sym == SDLK_F11 ||
          (alt && (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER))) {
        if (e.key.repeat == 0) toggle_fullscreen();
        break;
      }
      if (is_keypad_key(e.key.keysym.sym)) {
        // Whether the pad gives digits is decided by the text the host makes of the key (Num Lock
        // as the desktop sees it): the movement form waits until it is clear no text follows.
        keypad_pending_ = translate_key(e.key.keysym.sym, static_cast<uint16_t>(e.key.keysym.mod & ~KMOD_NUM));
        keypad_waiting_ = true;
        break;
      }
      const std::vector<uint8_t> bytes = translate_key(e.key.keysym.sym, e.key.keysym.mod);
      if (!bytes.empty()) dev_.push_key(bytes);
      break;
    }
    case SDL_TEXTINPUT: {
      if (keypad_waiting_) {
        const char c = e.text.text[0];
        if (c != '\0' && e.text.text[1] == '\0' && std::string_view("0123456789.+-*/").find(c) != std::string_view::npos) {
          keypad_waiting_ = false;
          const uint8_t u = static_cast<uint8_t>(c);
          dev_.push_key(std::span<const uint8_t>(&u, 1));
          break;
        }
        flush_keypad();  // text of some other origin: the pad key keeps its movement form
      }
      for (const char* c = e.text.text; *c; ++c) {
        const unsigned char u = static_cast<unsigned char>(*c);
        if (u >= 32 && u <= 126) dev_.push_key(std::span<const uint8_t>(&u, 1));
      }
      break;
    }
    case SDL_MOUSEMOTION:
      {
        const Point at = window_to_screen(window_rect_, e.motion.x, e.motion.y);
        dev_.move_to(at.x, at.y);
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const int b = e.button.button == SDL_BUTTON_LEFT    ? kLeft
                    : e.button.button == SDL_BUTTON_RIGHT ? kRight
                    : e.button.button == SDL_BUTTON_MIDDLE ? kMiddle
                                                           : -1;
      if (b < 0) break;
      {
        const Point at = window_to_screen(window_rect_, e.button.x, e.button.y);
        dev_.move_to(at.x, at.y);
      }
      if (e.type == SDL_MOUSEBUTTONDOWN) dev_.press(b);
      else dev_.release(b);
      break;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        fit_scaling();
        // Only a window's own size is kept; full screen has the desktop's.
        if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) == 0 && !fullscreen_)
          SDL_GetWindowSize(window_, &windowed_w_, &windowed_h_);
      }
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        force_present_ = true;
      break;
    default:
      break;
  }
}

void SdlPlatform::pump(bool force) {
  const long long now = coarse_ms();
  if (!force && now - last_pump_ms_ < kPumpEveryMs) return;
  last_pump_ms_ = now;
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e);
  flush_keypad();
}

// The picture fills the window keeping 4:3: drawn sharp at the largest whole multiple that fits, then
// scaled smoothly to its place, so letters keep their shapes at any size (or, pixel-perfect, whole
// multiples only).
void SdlPlatform::fit_scaling() {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return;
  draw_rect_ = picture_rect(w, h, pixel_perfect_);
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  window_rect_ = picture_rect(ww, wh, pixel_perfect_);
  const bool whole = draw_rect_.w % kScreenW == 0 && draw_rect_.h % kScreenH == 0;
  const int k = whole ? 0 : sharp_multiple(draw_rect_);
  if (k == sharp_k_) return;
  if (sharp_) SDL_DestroyTexture(sharp_);
  sharp_ = nullptr;
  sharp_k_ = k;
  if (k == 0) return;
  sharp_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kScreenW * k, kScreenH * k);
  // Without render targets the picture is scaled smoothly in one step.
  if (sharp_) SDL_SetTextureScaleMode(sharp_, SDL_ScaleModeLinear);
}

void SdlPlatform::toggle_fullscreen() {
  if (SDL_SetWindowFullscreen(window_, fullscreen_ ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) return;
  fullscreen_ = !fullscreen_;
  fit_scaling();
  force_present_ = true;
}

bool SdlPlatform::present_pending() const {
  const MouseReading m = dev_.position();
  const bool pointer = dev_.visible();
  return force_present_ || screen_.revision() != shown_revision_ || pointer != shown_pointer_ ||
         (pointer && (m.x != shown_x_ || m.y != shown_y_));
}

void SdlPlatform::present_if_due(bool now) {
  if (!present_pending()) return;
  const MouseReading m = dev_.position();
  const bool pointer = dev_.visible();
  const auto t = Clock::now();
  if (!now && t - last_present_ < kFrame) return;
  last_present_ = t;
  uint32_t lut[16];
  for (int i = 0; i < 16; ++i) {
    uint8_t r, g, b;
    Screen::ega_to_rgb(screen_.palette(i), r, g, b);
    lut[i] = 0xFF000000u | (uint32_t{r} << 16) | (uint32_t{g} << 8) | b;
  }
  const uint8_t* px = screen_.pixels();
  for (size_t i = 0; i < argb_.size(); ++i) argb_[i] = lut[px[i] & 15];
  if (pointer) {
    for (int row = 0; row < static_cast<int>(std::size(kArrow)); ++row) {
      const std::string_view line = kArrow[row];
      for (int col = 0; col < static_cast<int>(line.size()); ++col) {
        const int x = m.x + col, y = m.y + row;
        if (x >= kScreenW || y >= kScreenH || line[col] == ' ') continue;
        argb_[static_cast<size_t>(y) * kScreenW + x] = line[col] == '#' ? 0xFF000000u : 0xFFFFFFFFu;
      }
    }
  }
  SDL_UpdateTexture(texture_, nullptr, argb_.data(), kScreenW * 4);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const SDL_Rect dst{draw_rect_.x, draw_rect_.y, draw_rect_.w, draw_rect_.h};
  if (sharp_ && SDL_SetRenderTarget(renderer_, sharp_) == 0) {
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderCopy(renderer_, sharp_, nullptr, &dst);
  } else {
    SDL_SetTextureScaleMode(texture_, sharp_k_ == 0 ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
  }
  SDL_RenderPresent(renderer_);
  shown_revision_ = screen_.revision();
  shown_pointer_ = pointer;
  shown_x_ = m.x;
  shown_y_ = m.y;
  force_present_ = false;
}

void SdlPlatform::idle_poll(bool found) {
  if (found) {
    empty_polls_ = 0;
    return;
  }
  if (++empty_polls_ >= kPollsPerWait) {
    empty_polls_ = 0;
    wait_events_until(Clock::now() + kIdleWait, true);
  }
}

bool SdlPlatform::key_waiting() {
  flush_log();
  runner_.before_key_poll();
  pump();
  present_if_due();
  const bool found = dev_.has_key();
  runner_.after_key_poll(found);
  idle_poll(found);
  return found;
}


// Blocks on the window's events until the deadline (with stop_on_input, or until a key or a press
// arrives). Pointer motion and window events are handled on the way, and a change of the screen is
// shown once its frame is due, so nothing waits for a wake-up of its own.
void SdlPlatform::wait_events_until(Clock::time_point deadline, bool stop_on_input) {
  const size_t keys = dev_.key_count();
  const int presses = dev_.press_total();
  for (;;) {
    present_if_due();
    const auto now = Clock::now();
    if (now >= deadline) break;
    // Rounded up, so the wait is one block and not a block and a 1 ms tail.
    auto until = deadline;
    if (present_pending()) until = std::min(until, last_present_ + kFrame);
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - now).count();
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, static_cast<int>(std::clamp<long long>(left, 1, 1000)))) {
      handle(e);
      while (SDL_PollEvent(&e)) handle(e);
      flush_keypad();
      if (stop_on_input && (dev_.key_count() != keys || dev_.press_total() != presses)) break;
    }
  }
  last_pump_ms_ = coarse_ms();
}

int SdlPlatform::read_key() {
  flush_log();
  while (!dev_.has_key()) {
    // A script line, if any is left, comes first; otherwise the person at the keyboard.
    if (runner_.has_events()) {
      runner_.force_next();
      continue;
    }
    pump(true);
    if (dev_.has_key()) break;
    wait_events_until(Clock::now() + std::chrono::milliseconds(250), true);
  }
  empty_polls_ = 0;
  const int k = dev_.pop_key();
  runner_.after_key_read();
  return k;
}

MouseReading SdlPlatform::mouse_position() {
  flush_log();
  runner_.before_mouse_poll();
  pump();
  present_if_due();
  const MouseReading r = dev_.position();
  runner_.after_position_read();
  idle_poll(false);
  return r;
}

void SdlPlatform::mouse_move(int x, int y) {
  dev_.move_to(x, y);
  const MouseReading r = dev_.position();
  // Move the host pointer along, so the next motion event continues from there.
  if (window_ && renderer_) {
    const Point w = screen_to_window(window_rect_, r.x, r.y);
    SDL_WarpMouseInWindow(window_, w.x, w.y);
  }
}

PressReading SdlPlatform::mouse_presses(int button) {
  flush_log();
  runner_.before_mouse_poll();
  pump();
  present_if_due();
  const PressReading r = dev_.take_presses(button);
  runner_.after_presses(button, r.count);
  idle_poll(r.count > 0);
  return r;
}

void SdlPlatform::mouse_drop_presses() {
  // Presses still in the window's queue belong to the ending screen too. Only button events are taken
  // here: this runs as a screen closes, where nothing may end the program.
  SDL_PumpEvents();
  SDL_Event e[16];
  int n;
  while ((n = SDL_PeepEvents(e, 16, SDL_GETEVENT, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP)) > 0)
    for (int i = 0; i < n; ++i) handle(e[i]);
  dev_.drop_presses();
}

void SdlPlatform::tone(int hz, int ms) {
  if (log_) log_->line("tone " + std::to_string(hz) + " " + std::to_string(ms));
  if (ms <= 0) return;
  open_audio();
  if (audio_ && hz >= 20 && hz <= 20000) {
    const size_t n = static_cast<size_t>(kAudioRate) * static_cast<size_t>(ms) / 1000;
    std::vector<int16_t> samples(n);
    const double half = kAudioRate / (2.0 * hz);
    for (size_t i = 0; i < n; ++i) samples[i] = (static_cast<long long>(i / half) % 2) ? -3000 : 3000;
    SDL_QueueAudio(audio_, samples.data(), static_cast<Uint32>(n * sizeof(int16_t)));
    SDL_PauseAudioDevice(audio_, 0);
  }
  pause_ms(ms);
}

// Polling loops ask the clock on every pass, so it is read cheaply: the coarse clock (a few ms fine,
// far finer than a tick), and the local time of day worked out once per second only.
uint32_t SdlPlatform::ticks() {
  timespec ts{};
  ::clock_gettime(CLOCK_REALTIME_COARSE, &ts);
  if (ts.tv_sec != tick_second_) {
    const std::time_t t = ts.tv_sec;
    std::tm local{};
    localtime_r(&t, &local);
    tick_second_ = ts.tv_sec;
    tick_second_of_day_ = local.tm_hour * 3600LL + local.tm_min * 60LL + local.tm_sec;
  }
  const long long ms_today = tick_second_of_day_ * 1000LL + ts.tv_nsec / 1000000;
  return static_cast<uint32_t>(ms_today * HeadlessPlatform::kTicksPerDay / 86400000LL);
}

int SdlPlatform::seconds_since_midnight() {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  return local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
}

void SdlPlatform::pause_ms(int ms) {
  runner_.note_pause(ms);
  empty_polls_ = 0;
  present_if_due(true);
  if (ms <= 0) return;
  wait_events_until(Clock::now() + std::chrono::milliseconds(ms));
}

bool SdlPlatform::print(std::string_view text) {
  if (log_) log_->line("print " + quote_for_log(text));
  return printer_.send(text);
}

void SdlPlatform::start_program(const std::string& name, const std::vector<std::string>& args) {
  const std::string bare = bare_program_name(name);
  std::string l = "exec " + bare;
  for (const std::string& a : args) l += " " + log_argument(a);
  log_line(l);
  const std::string path = find_program(bare);
  if (path.empty()) {
    std::fprintf(stderr, "%s: cannot start %s: not found in QET_BIN, beside this program or on PATH\n", name_.c_str(),
                 bare.c_str());
    throw ProgramExit{1};
  }
  // The window's size and full screen carry over to the next program: through the settings file, which
  // shut_down writes, and a size factor still on the command line when the window has its exact size.
  std::vector<std::string> argv_s = {bare};
  if (windowed_w_ == kScreenW * scale_ && windowed_h_ == kScreenH * scale_) {
    argv_s.push_back("--scale");
    argv_s.push_back(std::to_string(scale_));
  }
  if (fullscreen_) argv_s.push_back("--fullscreen");
  if (pixel_perfect_) argv_s.push_back("--pixel-perfect");
  argv_s.insert(argv_s.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : argv_s) argv.push_back(a.data());
  argv.push_back(nullptr);
  log_.reset();
  printer_.end_job();
  shut_down();
  std::fflush(nullptr);
  ::execv(path.c_str(), argv.data());
  std::fprintf(stderr, "%s: cannot start %s (%s)\n", name_.c_str(), path.c_str(), std::strerror(errno));
  throw ProgramExit{1};
}

}  // namespace

std::string find_program(const std::string& bare_name) {
  if (bare_name.empty() || bare_name.find('/') != std::string::npos) return "";
  if (const char* bin = std::getenv("QET_BIN"); bin && *bin) {
    const std::string p = std::string(bin) + "/" + bare_name;
    if (executable(p)) return p;
  }
  if (const std::string here = self_dir(); !here.empty() && executable(here + "/" + bare_name))
    return here + "/" + bare_name;
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "";
  while (!rest.empty()) {
    const size_t colon = rest.find(':');
    const std::string dir(rest.substr(0, colon));
    rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
    if (!dir.empty() && executable(dir + "/" + bare_name)) return dir + "/" + bare_name;
  }
  return "";
}

std::unique_ptr<Platform> make_sdl_platform(const Options& opts, const std::string& program_name) {
  return std::make_unique<SdlPlatform>(opts, program_name);
}

}  // namespace plat
