// The application window: SDL2 window and events, the renderer chosen at
// start-up (Vulkan, or OpenGL 3 when forced or as the fallback), and the frame
// loop that redraws on input, and every 200 ms only while background jobs run.
#pragma once

#include <chrono>
#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <string>

#include "velmic/ui/renderer.hpp"

#include "velmic/fonts/fonts.hpp"

struct ImFont;
struct SDL_Window;
union SDL_Event;

namespace Velmic {
class App;
}

namespace Velmic::ui {

struct Shell;

// How often a window with background jobs running repaints.
inline constexpr std::chrono::milliseconds BUSY_REPAINT{200};

class Window {
 public:
  // Opens the window for `app`; the error says why no renderer could start.
  [[nodiscard]] static std::expected<std::unique_ptr<Window>, std::string> open(App& app);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Waits for input (up to `timeout_ms` when given; 200 ms while jobs run;
  // otherwise as long as it takes) and draws a frame when anything happened.
  // False once the window is to close.
  bool step(std::optional<int> timeout_ms = std::nullopt);
  // Draws one frame now; with `capture` its pixels are kept for `last_frame`.
  void draw_frame(bool capture = false);
  [[nodiscard]] std::expected<Image, std::string> last_frame();

  const char* renderer_name() const;
  long frames_drawn() const { return frames_; }

 private:
  Window(App& app, SDL_Window* window, std::unique_ptr<Shell> shell);
  void handle(const SDL_Event& event);
  void save_geometry_change();

  App& app_;
  SDL_Window* window_;
  std::unique_ptr<Shell> shell_;
  int redraw_frames_ = 2;
  int zoom_steps_ = 0;
  bool closing_ = false;
  long frames_ = 0;
  std::chrono::steady_clock::time_point last_frame_{};
  std::string title_;
  bool geometry_known_ = false;
  int geometry_[4] = {0, 0, 0, 0};
  bool maximized_ = false;
};

// Asks the window for a redraw from any thread (a worker's new message).
void request_repaint();

// Pictures and page images as textures of the open window's renderer, for the
// toolkit's image calls; 0 when no window is open or the upload failed. UI
// thread only.
uint64_t create_texture(const uint8_t* rgba, int width, int height);
void destroy_texture(uint64_t texture);

// The loaded font that draws a face of the font table (`fonts::family`); the
// interface font for the default family or when no window is open.
ImFont* face_font(const fonts::Family& family);

}  // namespace Velmic::ui
