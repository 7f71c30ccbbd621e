// The OpenGL 3 presenter: the fallback when the GPU layer cannot start, or the
// only one with VELMIC_OPENGL=1. Reads the frame back from the back buffer
// before the swap.
#include <SDL.h>

#include <algorithm>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_opengl3_loader.h>
#include <imgui_impl_sdl2.h>

#include "velmic/ui/renderer.hpp"

namespace Velmic::ui {

namespace {

class OpenGlRenderer final : public Renderer {
 public:
  OpenGlRenderer(SDL_Window* window, SDL_GLContext context) : window_(window), context_(context) {}

  ~OpenGlRenderer() override {
    for (GLuint texture : textures_) glDeleteTextures(1, &texture);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    SDL_GL_DeleteContext(context_);
  }

  const char* name() const override { return "OpenGL"; }

  void rebuild_fonts() override {
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    ImGui_ImplOpenGL3_CreateFontsTexture();
  }

  void new_frame() override {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
  }

  void render(ImDrawData* draw_data, bool capture) override {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    glViewport(0, 0, width, height);
    glClearColor(0.92f, 0.93f, 0.95f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    ImGui_ImplOpenGL3_RenderDrawData(draw_data);
    if (capture) read_back(width, height);
    SDL_GL_SwapWindow(window_);
  }

  std::expected<Image, std::string> last_frame() override {
    if (frame_.rgba.empty()) return std::unexpected(std::string("no frame captured"));
    return frame_;
  }

  uint64_t create_texture(const uint8_t* rgba, int width, int height) override {
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    textures_.push_back(texture);
    return texture;
  }

  void destroy_texture(uint64_t texture) override {
    const GLuint id = static_cast<GLuint>(texture);
    std::erase(textures_, id);
    glDeleteTextures(1, &id);
  }

 private:
  // OpenGL rows run bottom-up; the image keeps the top row first.
  void read_back(int width, int height) {
    std::vector<uint8_t> rows(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    frame_ = Image{width, height, std::vector<uint8_t>(rows.size())};
    const size_t stride = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
      std::copy_n(rows.data() + (height - 1 - y) * stride, stride, frame_.rgba.data() + y * stride);
    }
  }

  SDL_Window* window_;
  SDL_GLContext context_;
  std::vector<GLuint> textures_;
  Image frame_;
};

}  // namespace

std::expected<std::unique_ptr<Renderer>, std::string> make_opengl_renderer(SDL_Window* window) {
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (context == nullptr) return std::unexpected(std::string(SDL_GetError()));
  SDL_GL_MakeCurrent(window, context);
  SDL_GL_SetSwapInterval(1);
  if (!ImGui_ImplSDL2_InitForOpenGL(window, context)) {
    SDL_GL_DeleteContext(context);
    return std::unexpected(std::string("SDL back-end did not start"));
  }
  if (!ImGui_ImplOpenGL3_Init("#version 130")) {
    ImGui_ImplSDL2_Shutdown();
    SDL_GL_DeleteContext(context);
    return std::unexpected(std::string("OpenGL 3 back-end did not start"));
  }
  return std::make_unique<OpenGlRenderer>(window, context);
}

}  // namespace Velmic::ui
