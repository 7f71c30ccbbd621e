// The adapter ranking and the two fixed lines the program writes to standard
// error. Nothing else is ever written there.
#include "velmic/app/renderer_choice.hpp"

#include <cstdlib>
#include <utility>

#include <fmt/format.h>

namespace Velmic::gpu {

int device_rank(DeviceType device, bool software) {
  int rank = 2;
  switch (device) {
    case DeviceType::DiscreteGpu: rank = 0; break;
    case DeviceType::IntegratedGpu: rank = 1; break;
    case DeviceType::VirtualGpu:
    case DeviceType::Other: rank = 2; break;
    case DeviceType::Cpu: rank = 3; break;
  }
  return software ? rank ^ 3 : rank;
}

int backend_rank(Backend backend) {
  switch (backend) {
    case Backend::Dx12: return 0;
    case Backend::Vulkan: return 1;
    default: return 2;
  }
}

std::expected<size_t, std::string> choose_adapter(std::span<const Adapter> adapters, bool software) {
  std::optional<size_t> best;
  std::pair<int, int> best_rank;
  for (size_t i = 0; i < adapters.size(); ++i) {
    if (!adapters[i].can_present) continue;
    const std::pair rank{device_rank(adapters[i].device, software), backend_rank(adapters[i].backend)};
    // Strictly lower only, so the first adapter keeps a tie.
    if (!best || rank < best_rank) {
      best = i;
      best_rank = rank;
    }
  }
  if (!best) return std::unexpected(std::string("nessuna scheda video adatta"));
  return *best;
}

std::string_view backend_name(Backend backend) {
  switch (backend) {
    case Backend::Dx12: return "Dx12";
    case Backend::Vulkan: return "Vulkan";
    case Backend::Metal: return "Metal";
    case Backend::Gl: return "Gl";
    case Backend::Other: break;
  }
  return "Other";
}

std::string_view device_name(DeviceType device) {
  switch (device) {
    case DeviceType::DiscreteGpu: return "DiscreteGpu";
    case DeviceType::IntegratedGpu: return "IntegratedGpu";
    case DeviceType::VirtualGpu: return "VirtualGpu";
    case DeviceType::Cpu: return "Cpu";
    case DeviceType::Other: break;
  }
  return "Other";
}

std::string adapter_line(const Adapter& adapter) {
  return fmt::format("Scheda video: {} ({}, {})", adapter.name, backend_name(adapter.backend),
                     device_name(adapter.device));
}

std::string fallback_line(std::string_view reason) {
  return fmt::format("DirectX 12/Vulkan non disponibile ({}), provo con OpenGL", reason);
}

bool env_flag(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && std::string_view(value) == "1";
}

Renderer first_renderer(bool opengl_forced) { return opengl_forced ? Renderer::OpenGl : Renderer::Gpu; }

}  // namespace Velmic::gpu
