// Window start-up, the renderer choice with its fallback, and the event and
// frame loop. Start-up order: toolkit context and light theme, renderer,
// fonts, logo; the caller has built `App` (settings, language, empty
// document) before and opens the command-line document after.
#include "velmic/ui/window.hpp"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl2.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "velmic/app/app.hpp"
#include "velmic/app/renderer_choice.hpp"
#include "velmic/app/window_geometry.hpp"
#include "velmic/app/zoom.hpp"
#include "velmic/ui/draw.hpp"
#include "velmic/ui/font_loading.hpp"
#include "velmic/ui/logo.hpp"
#include "velmic/ui/shell.hpp"
#include "velmic/ui/theme.hpp"

namespace Velmic::ui {

namespace {

Uint32 repaint_event() {
  static const Uint32 type = SDL_RegisterEvents(1);
  return type;
}

SDL_Window* create_window(const App& app, Uint32 renderer_flag) {
  const auto saved = initial_geometry(app.settings);
  const int x = saved ? static_cast<int>(saved->x) : SDL_WINDOWPOS_CENTERED;
  const int y = saved ? static_cast<int>(saved->y) : SDL_WINDOWPOS_CENTERED;
  const int w = saved ? static_cast<int>(saved->width) : WINDOW_WIDTH;
  const int h = saved ? static_cast<int>(saved->height) : WINDOW_HEIGHT;
  Uint32 flags = renderer_flag | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (saved && saved->maximized) flags |= SDL_WINDOW_MAXIMIZED;
  SDL_Window* window = SDL_CreateWindow(app.title().c_str(), x, y, w, h, flags);
  if (window != nullptr) SDL_SetWindowMinimumSize(window, WINDOW_MIN_WIDTH, WINDOW_MIN_HEIGHT);
  return window;
}

struct Opened {
  SDL_Window* window;
  std::unique_ptr<Renderer> renderer;
};

[[nodiscard]] std::expected<Opened, std::string> open_opengl(const App& app) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_Window* window = create_window(app, SDL_WINDOW_OPENGL);
  if (window == nullptr) return std::unexpected(std::string(SDL_GetError()));
  auto renderer = make_opengl_renderer(window);
  if (!renderer) {
    SDL_DestroyWindow(window);
    return std::unexpected(renderer.error());
  }
  return Opened{window, std::move(*renderer)};
}

[[nodiscard]] std::expected<Opened, std::string> open_gpu(const App& app) {
  SDL_Window* window = create_window(app, SDL_WINDOW_VULKAN);
  if (window == nullptr) return std::unexpected(std::string(SDL_GetError()));
  auto renderer = make_vulkan_renderer(window, gpu::env_flag("VELMIC_SOFTWARE"));
  if (!renderer) {
    SDL_DestroyWindow(window);
    return std::unexpected(renderer.error());
  }
  return Opened{window, std::move(*renderer)};
}

[[nodiscard]] std::expected<Opened, std::string> open_with_renderer(const App& app) {
  if (gpu::first_renderer(gpu::env_flag("VELMIC_OPENGL")) == gpu::Renderer::OpenGl) return open_opengl(app);
  auto gpu_window = open_gpu(app);
  if (gpu_window) return gpu_window;
  std::fprintf(stderr, "%s\n", gpu::fallback_line(gpu_window.error()).c_str());
  return open_opengl(app);
}

// The open window's renderer and fonts, for drawing code that has no window
// at hand.
Renderer* current_renderer = nullptr;
const Shell* current_shell = nullptr;

}  // namespace

uint64_t create_texture(const uint8_t* rgba, int width, int height) {
  return current_renderer ? current_renderer->create_texture(rgba, width, height) : 0;
}

void destroy_texture(uint64_t texture) {
  if (current_renderer) current_renderer->destroy_texture(texture);
}

ImFont* face_font(const fonts::Family& family) {
  if (current_shell == nullptr) return nullptr;
  if (family.face < 0 || family.face >= fonts::FACE_COUNT || family.style < 0 || family.style >= fonts::STYLE_COUNT) {
    return current_shell->ui_font;
  }
  ImFont* font = current_shell->faces[family.face][family.style];
  return font != nullptr ? font : current_shell->ui_font;
}

void request_repaint() {
  SDL_Event event{};
  event.type = repaint_event();
  SDL_PushEvent(&event);
}

std::expected<std::unique_ptr<Window>, std::string> Window::open(App& app) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return std::unexpected(std::string(SDL_GetError()));
  SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
  repaint_event();

  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
  apply_light_theme();

  auto opened = open_with_renderer(app);
  if (!opened) {
    ImGui::DestroyContext();
    SDL_Quit();
    return std::unexpected(opened.error());
  }
  auto shell = std::make_unique<Shell>();
  shell->renderer = std::move(opened->renderer);
  load_fonts(*shell);
  for (int size : LOGO_SIZES) {
    const auto pixels = logo_pixels(size);
    if (uint64_t texture = shell->renderer->create_texture(pixels.data(), size, size)) {
      shell->logo.emplace_back(size, texture);
    }
  }
  set_open_file_handler([](std::string_view target) { SDL_OpenURL(std::string(target).c_str()); });
  return std::unique_ptr<Window>(new Window(app, opened->window, std::move(shell)));
}

Window::Window(App& app, SDL_Window* window, std::unique_ptr<Shell> shell)
    : app_(app), window_(window), shell_(std::move(shell)) {
  current_renderer = shell_->renderer.get();
  current_shell = shell_.get();
}

Window::~Window() {
  set_open_file_handler(nullptr);
  current_renderer = nullptr;
  current_shell = nullptr;
  shell_->renderer.reset();
  ImGui::DestroyContext();
  SDL_DestroyWindow(window_);
  SDL_Quit();
}

const char* Window::renderer_name() const { return shell_->renderer->name(); }

std::expected<Image, std::string> Window::last_frame() { return shell_->renderer->last_frame(); }

void Window::handle(const SDL_Event& event) {
  if (event.type == SDL_QUIT || (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE &&
                                 event.window.windowID == SDL_GetWindowID(window_))) {
    if (app_.request_close()) closing_ = true;
    redraw_frames_ = 2;
    return;
  }
  // Ctrl+wheel zooms the page and must not also scroll it.
  if (event.type == SDL_MOUSEWHEEL && (SDL_GetModState() & KMOD_CTRL) != 0) {
    zoom_steps_ += event.wheel.y > 0 ? 1 : event.wheel.y < 0 ? -1 : 0;
    redraw_frames_ = 2;
    return;
  }
  ImGui_ImplSDL2_ProcessEvent(&event);
  // One more frame after the input settles hover and popup state.
  redraw_frames_ = 2;
}

bool Window::step(std::optional<int> timeout_ms) {
  SDL_Event event;
  bool happened = false;
  if (redraw_frames_ == 0) {
    int timeout = timeout_ms.value_or(-1);
    // While jobs run, wake at the next 200 ms tick at the latest.
    if (app_.busy()) {
      const auto due = std::chrono::duration_cast<std::chrono::milliseconds>(last_frame_ + BUSY_REPAINT -
                                                                             std::chrono::steady_clock::now());
      const int until_tick = static_cast<int>(std::max<int64_t>(0, due.count()));
      timeout = timeout < 0 ? until_tick : std::min(timeout, until_tick);
    }
    happened = timeout < 0 ? SDL_WaitEvent(&event) == 1 : SDL_WaitEventTimeout(&event, timeout) == 1;
    if (happened) handle(event);
  }
  while (SDL_PollEvent(&event)) {
    handle(event);
    happened = true;
  }
  if (closing_) return false;
  const bool tick = app_.busy() && std::chrono::steady_clock::now() >= last_frame_ + BUSY_REPAINT;
  if (happened || redraw_frames_ > 0 || tick) draw_frame();
  return !closing_;
}

void Window::save_geometry_change() {
  const Uint32 flags = SDL_GetWindowFlags(window_);
  if (flags & SDL_WINDOW_MINIMIZED) return;
  int g[4];
  SDL_GetWindowPosition(window_, &g[0], &g[1]);
  SDL_GetWindowSize(window_, &g[2], &g[3]);
  const bool maximized = (flags & SDL_WINDOW_MAXIMIZED) != 0;
  const bool changed = !std::equal(g, g + 4, geometry_) || maximized != maximized_;
  std::copy(g, g + 4, geometry_);
  maximized_ = maximized;
  // The first reading is where the window opened, not a change by the user.
  if (!geometry_known_) {
    geometry_known_ = true;
    return;
  }
  if (!changed) return;
  app_.settings.window = settings::WindowGeometry{static_cast<float>(g[0]), static_cast<float>(g[1]),
                                                  static_cast<float>(g[2]), static_cast<float>(g[3]), maximized};
  app_.settings.save();
}

void Window::draw_frame(bool capture) {
  last_frame_ = std::chrono::steady_clock::now();
  save_geometry_change();
  if (bake_wanted_sizes(*shell_)) shell_->renderer->rebuild_fonts();
  shell_->renderer->new_frame();
  ImGui::NewFrame();
  if (zoom_steps_ != 0) {
    app_.set_zoom(step_zoom(app_.zoom, zoom_steps_));
    zoom_steps_ = 0;
  }
  const UserRequests asked = draw(app_, *shell_);
  ImGui::Render();
  shell_->renderer->render(ImGui::GetDrawData(), capture);
  ++frames_;
  if (redraw_frames_ > 0) --redraw_frames_;
  // What the user asked for runs between frames; the next frame shows it.
  for (const UserRequest& request : asked) app_.run(request);
  if (!asked.empty() || !shell_->wanted.empty()) redraw_frames_ = std::max(redraw_frames_, 1);
  if (app_.quit) closing_ = true;
  const std::string title = app_.title();
  if (title != title_) {
    SDL_SetWindowTitle(window_, title.c_str());
    title_ = title;
  }
}

}  // namespace Velmic::ui
