// velmic_window_smoke <opengl|vulkan> <frame.png>: opens the application
// window with the named renderer, draws the empty document, writes the frame
// to a PNG and checks pixels of the title band, the page view, the page and
// the status line; then presses keys and clicks menus, saving those frames.
// Also prints the figures the shell is judged by: start-up to first frame,
// and frame time and CPU time of an idle and a busy window.
#include <SDL.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "velmic/app/app.hpp"
#include "velmic/smoke/png.hpp"
#include "velmic/ui/theme.hpp"
#include "velmic/ui/window.hpp"

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double cpu_ms() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

int failures = 0;

void check_pixel(const Velmic::ui::Image& image, int x, int y, uint32_t rgb, const char* what) {
  const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
  const int want[3] = {static_cast<int>(rgb >> 16), static_cast<int>((rgb >> 8) & 0xFF), static_cast<int>(rgb & 0xFF)};
  for (int c = 0; c < 3; ++c) {
    if (std::abs(p[c] - want[c]) > 3) {
      std::fprintf(stderr, "FAIL %s at (%d,%d): #%02X%02X%02X, expected #%06X\n", what, x, y, p[0], p[1], p[2], rgb);
      ++failures;
      return;
    }
  }
  std::printf("ok   %s at (%d,%d) is #%06X\n", what, x, y, rgb);
}

// Runs the loop for `ms` and returns (frames drawn, CPU milliseconds).
std::pair<long, double> run_for(Velmic::ui::Window& window, int ms) {
  const long frames = window.frames_drawn();
  const double cpu = cpu_ms();
  const auto start = Clock::now();
  while (ms_since(start) < ms) {
    window.step(static_cast<int>(std::max(1.0, ms - ms_since(start))));
  }
  return {window.frames_drawn() - frames, cpu_ms() - cpu};
}

double frame_time(Velmic::ui::Window& window, int frames) {
  const auto start = Clock::now();
  for (int i = 0; i < frames; ++i) window.draw_frame();
  return ms_since(start) / frames;
}

void save_frame(Velmic::ui::Window& window, const std::string& file) {
  auto frame = window.last_frame();
  if (!frame || !Velmic::smoke::write_png(file, *frame)) {
    std::fprintf(stderr, "FAIL cannot write %s\n", file.c_str());
    ++failures;
  }
}

// Sends one key press, down then up, each followed by a step of the loop;
// the toolkit takes one input event per frame.
void press_key(Velmic::ui::Window& window, SDL_Keycode key, Uint16 mod) {
  for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    event.key.keysym.mod = mod;
    event.key.windowID = SDL_GetWindowID(SDL_GetKeyboardFocus());
    SDL_PushEvent(&event);
    window.step(0);
  }
}

// Moves the pointer to (x, y) in the window.
void hover(Velmic::ui::Window& window, int x, int y) {
  if (SDL_Window* focused = SDL_GetKeyboardFocus()) SDL_WarpMouseInWindow(focused, x, y);
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = x;
  motion.motion.y = y;
  SDL_PushEvent(&motion);
  window.step(0);
}

// Moves the pointer to (x, y) in the window and clicks the left button.
void click(Velmic::ui::Window& window, int x, int y) {
  hover(window, x, y);
  for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event button{};
    button.type = type;
    button.button.button = SDL_BUTTON_LEFT;
    button.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    button.button.clicks = 1;
    button.button.x = x;
    button.button.y = y;
    SDL_PushEvent(&button);
    window.step(0);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: velmic_window_smoke <opengl|vulkan> <frame.png>\n");
    return 2;
  }
  const std::string renderer = argv[1];
  if (renderer == "opengl") {
    setenv("VELMIC_OPENGL", "1", 1);
  } else {
    unsetenv("VELMIC_OPENGL");
  }
  const auto start = Clock::now();
  Velmic::App app(Velmic::make_document(), Velmic::settings::Settings{});
  auto opened = Velmic::ui::Window::open(app);
  if (!opened) {
    std::fprintf(stderr, "FAIL the window did not open: %s\n", opened.error().c_str());
    return 1;
  }
  Velmic::ui::Window& window = **opened;
  window.draw_frame(true);
  const double startup = ms_since(start);
  const std::string expected = renderer == "opengl" ? "OpenGL" : "Vulkan";
  if (window.renderer_name() != expected) {
    std::fprintf(stderr, "FAIL renderer %s, expected %s\n", window.renderer_name(), expected.c_str());
    ++failures;
  }

  auto frame = window.last_frame();
  if (!frame) {
    std::fprintf(stderr, "FAIL no frame read back: %s\n", frame.error().c_str());
    return 1;
  }
  if (!Velmic::smoke::write_png(argv[2], *frame)) {
    std::fprintf(stderr, "FAIL cannot write %s\n", argv[2]);
    ++failures;
  }
  const int w = frame->width;
  const int h = frame->height;
  std::printf("frame %dx%d written to %s\n", w, h, argv[2]);
  check_pixel(*frame, w - 20, 17, Velmic::ui::TITLE_BAND, "title band");
  check_pixel(*frame, 6, h / 2, Velmic::ui::PAGE_VIEW, "page view");
  check_pixel(*frame, w / 2, h / 2, Velmic::ui::PAGE, "page");
  check_pixel(*frame, w / 2, h - 4, Velmic::ui::STATUS_LINE, "status line");
  // Every face the font table found on this machine draws through a loaded font.
  for (int face = 0; face < Velmic::fonts::FACE_COUNT; ++face) {
    if (Velmic::fonts::available(face) && Velmic::ui::face_font(Velmic::fonts::family(face, false, false)) == nullptr) {
      std::fprintf(stderr, "FAIL face %s has no font\n", Velmic::fonts::FAMILIES[face]);
      ++failures;
    }
  }

  // Idle: after the frames that settle input, the window draws nothing.
  // Settle first: the first frames bake the faces at the sizes the page
  // draws, and the window system's own events may come late on a busy machine.
  for (int tries = 0; tries < 5 && run_for(window, 800).first > 0; ++tries) {
  }
  const auto [idle_frames, idle_cpu] = run_for(window, 1000);
  const double idle_frame = frame_time(window, 20);
  // Busy: a background job runs and the about and shortcut windows are open.
  app.show_about = true;
  app.show_keys = true;
  app.jobs_running = 1;
  const auto [busy_frames, busy_cpu] = run_for(window, 1000);
  const double busy_frame = frame_time(window, 20);
  app.jobs_running = 0;
  if (idle_frames > 0) {
    std::fprintf(stderr, "FAIL an idle window drew %ld frames in a second\n", idle_frames);
    ++failures;
  }
  if (busy_frames < 2) {
    std::fprintf(stderr, "FAIL a busy window drew only %ld frames in a second\n", busy_frames);
    ++failures;
  }
  // Keys reach the shell action table's dispatcher: F1 opens the shortcut
  // window and Ctrl++ zooms in; a click on the first menu opens the entries
  // the table generates.
  app.show_about = false;
  app.show_keys = false;
  press_key(window, SDLK_F1, KMOD_NONE);
  press_key(window, SDLK_EQUALS, KMOD_LCTRL);
  if (!app.show_keys) {
    std::fprintf(stderr, "FAIL F1 did not open the shortcut window\n");
    ++failures;
  }
  if (std::abs(app.zoom - 1.1f) > 1e-4f) {
    std::fprintf(stderr, "FAIL Ctrl++ left the zoom at %.2f\n", app.zoom);
    ++failures;
  }
  window.draw_frame(true);
  save_frame(window, std::string(argv[2]) + "-keys.png");
  app.set_zoom(1.0f);
  click(window, 20, 50);
  // Resting on "Esporta" opens its submenu.
  hover(window, 40, 166);
  for (int i = 0; i < 10; ++i) window.draw_frame();
  window.draw_frame(true);
  save_frame(window, std::string(argv[2]) + "-menu.png");
  // A click on the page closes the menus.
  click(window, 600, 600);
  // A menu entry runs its action once the frame is drawn: "Guida", then
  // "Informazioni su Velmic".
  click(window, 250, 50);
  window.draw_frame();
  window.draw_frame(true);
  save_frame(window, std::string(argv[2]) + "-help.png");
  click(window, 260, 97);
  if (!app.show_about) {
    std::fprintf(stderr, "FAIL the about entry of the help menu did not open the about window\n");
    ++failures;
  }

  // The dialogs draw under the real renderer too: the open dialog over the
  // about and shortcut windows, then the save prompt with the English texts.
  app.do_pending(Velmic::PendingAction::open());
  window.draw_frame();
  window.draw_frame(true);
  save_frame(window, std::string(argv[2]) + "-open-dialog.png");
  app.file_chosen(std::nullopt);
  app.set_lang(Velmic::formula_it::Lang::En);
  app.checkpoint();
  app.pending = Velmic::PendingAction::make_new();
  window.draw_frame();
  window.draw_frame(true);
  save_frame(window, std::string(argv[2]) + "-save-prompt.png");
  if (window.frames_drawn() < 10) ++failures;

  // Stopping: closing with unsaved changes waits behind the save prompt, and
  // "Non salvare" lets the window close.
  app.answer_prompt(Velmic::PromptAnswer::Cancel);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  const bool kept_open = window.step(0);
  if (!kept_open || app.pending != Velmic::PendingAction::quit()) {
    std::fprintf(stderr, "FAIL closing a changed document did not wait for the save prompt\n");
    ++failures;
  }
  app.answer_prompt(Velmic::PromptAnswer::DontSave);
  if (window.step(0)) {
    std::fprintf(stderr, "FAIL the window stayed open after \"Non salvare\"\n");
    ++failures;
  }

  std::printf(
      "figures %s: start-up to first frame %.0f ms; idle: %ld frames/s, %.0f ms CPU/s, %.1f ms per frame; "
      "busy: %ld frames/s, %.0f ms CPU/s, %.1f ms per frame\n",
      window.renderer_name(), startup, idle_frames, idle_cpu, idle_frame, busy_frames, busy_cpu, busy_frame);
  std::printf("%d passed, %d failed\n", 15 - failures, failures);
  return failures == 0 ? 0 : 1;
}
