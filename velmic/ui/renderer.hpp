// The two presenters of the window: the GPU layer (Vulkan) and the OpenGL 3
// fallback. Each owns its toolkit back-end, draws a frame's draw lists,
// uploads pictures as GPU textures and can read the last frame back.
#pragma once

#include <cstdint>
#include <expected>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
struct ImDrawData;

namespace Velmic::ui {

// RGBA pixels, top row first.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

class Renderer {
 public:
  virtual ~Renderer() = default;

  virtual const char* name() const = 0;
  virtual void new_frame() = 0;
  // Draws and presents; with `capture` the frame is kept for `last_frame`.
  virtual void render(ImDrawData* draw_data, bool capture) = 0;
  [[nodiscard]] virtual std::expected<Image, std::string> last_frame() = 0;

  // A picture as a texture the toolkit can draw; 0 when it cannot be made.
  virtual uint64_t create_texture(const uint8_t* rgba, int width, int height) = 0;
  virtual void destroy_texture(uint64_t texture) = 0;
  // Uploads the font atlas again after faces were added to it.
  virtual void rebuild_fonts() = 0;
};

// Builds the Vulkan presenter on a window made with SDL_WINDOW_VULKAN, after
// choosing the adapter (the choice is written to standard error).
[[nodiscard]] std::expected<std::unique_ptr<Renderer>, std::string> make_vulkan_renderer(SDL_Window* window,
                                                                                         bool software);
// Builds the OpenGL 3 presenter on a window made with SDL_WINDOW_OPENGL.
[[nodiscard]] std::expected<std::unique_ptr<Renderer>, std::string> make_opengl_renderer(SDL_Window* window);

}  // namespace Velmic::ui
