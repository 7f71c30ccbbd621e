// How the window's renderer is chosen. `VELMIC_OPENGL=1` forces OpenGL;
// otherwise the GPU layer is tried first and OpenGL is the fallback. Among
// adapters that can present to the window the lowest (device rank, backend
// rank) wins, the first one on ties; `VELMIC_SOFTWARE=1` puts the CPU adapter
// first.
#pragma once

#include <cstddef>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Velmic::gpu {

// Direct3D 12 keeps its rank although this build has no such backend.
enum class Backend { Dx12, Vulkan, Metal, Gl, Other };
enum class DeviceType { DiscreteGpu, IntegratedGpu, VirtualGpu, Cpu, Other };

struct Adapter {
  std::string name;
  Backend backend = Backend::Other;
  DeviceType device = DeviceType::Other;
  bool can_present = false;
};

int device_rank(DeviceType device, bool software);
int backend_rank(Backend backend);

// The index of the chosen adapter, or "nessuna scheda video adatta".
[[nodiscard]] std::expected<size_t, std::string> choose_adapter(std::span<const Adapter> adapters, bool software);

std::string_view backend_name(Backend backend);
std::string_view device_name(DeviceType device);

// "Scheda video: {} ({}, {})", written to standard error once chosen.
std::string adapter_line(const Adapter& adapter);
// "DirectX 12/Vulkan non disponibile ({}), provo con OpenGL"
std::string fallback_line(std::string_view reason);

// True when the environment variable is exactly "1".
bool env_flag(const char* name);

enum class Renderer { Gpu, OpenGl };

// The renderer tried first: OpenGL when forced, else the GPU layer.
Renderer first_renderer(bool opengl_forced);

}  // namespace Velmic::gpu
