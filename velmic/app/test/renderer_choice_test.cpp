#include "velmic/app/renderer_choice.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace Velmic::gpu {
namespace {

using B = Backend;
using D = DeviceType;

Adapter a(const char* name, B backend, D device, bool present = true) { return {name, backend, device, present}; }

TEST(RendererChoice, LowestDeviceThenBackendRankAmongPresentable) {
  struct Case {
    const char* what;
    std::vector<Adapter> adapters;
    bool software;
    std::expected<size_t, std::string> chosen;
  };
  const std::string none = "nessuna scheda video adatta";
  const Case cases[] = {
      {"empty list", {}, false, std::unexpected(none)},
      {"none can present", {a("gpu", B::Vulkan, D::DiscreteGpu, false)}, false, std::unexpected(none)},
      {"discrete before integrated",
       {a("igpu", B::Vulkan, D::IntegratedGpu), a("dgpu", B::Vulkan, D::DiscreteGpu)},
       false,
       0 + 1},
      {"device rank before backend rank",
       {a("cpu", B::Dx12, D::Cpu), a("igpu", B::Vulkan, D::IntegratedGpu)},
       false,
       1},
      {"backend rank breaks device ties",
       {a("gl", B::Gl, D::DiscreteGpu), a("vk", B::Vulkan, D::DiscreteGpu), a("dx", B::Dx12, D::DiscreteGpu)},
       false,
       2},
      {"first wins full ties", {a("one", B::Vulkan, D::Cpu), a("two", B::Vulkan, D::Cpu)}, false, 0},
      {"non-presenting better adapter skipped",
       {a("dgpu", B::Vulkan, D::DiscreteGpu, false), a("cpu", B::Vulkan, D::Cpu)},
       false,
       1},
      {"virtual and other share rank 2",
       {a("other", B::Vulkan, D::Other), a("virt", B::Vulkan, D::VirtualGpu), a("cpu", B::Vulkan, D::Cpu)},
       false,
       0},
      {"software puts the CPU first",
       {a("dgpu", B::Vulkan, D::DiscreteGpu), a("lavapipe", B::Vulkan, D::Cpu)},
       true,
       1},
      {"software: virtual (2^3=1) before integrated (1^3=2)",
       {a("igpu", B::Vulkan, D::IntegratedGpu), a("virt", B::Vulkan, D::VirtualGpu)},
       true,
       1},
      {"software: discrete last", {a("dgpu", B::Dx12, D::DiscreteGpu), a("igpu", B::Gl, D::IntegratedGpu)}, true, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(choose_adapter(c.adapters, c.software), c.chosen) << c.what;
  }
}

TEST(RendererChoice, Ranks) {
  EXPECT_EQ(device_rank(D::DiscreteGpu, false), 0);
  EXPECT_EQ(device_rank(D::IntegratedGpu, false), 1);
  EXPECT_EQ(device_rank(D::VirtualGpu, false), 2);
  EXPECT_EQ(device_rank(D::Other, false), 2);
  EXPECT_EQ(device_rank(D::Cpu, false), 3);
  EXPECT_EQ(device_rank(D::Cpu, true), 0);
  EXPECT_EQ(device_rank(D::DiscreteGpu, true), 3);
  EXPECT_EQ(backend_rank(B::Dx12), 0);
  EXPECT_EQ(backend_rank(B::Vulkan), 1);
  EXPECT_EQ(backend_rank(B::Gl), 2);
  EXPECT_EQ(backend_rank(B::Metal), 2);
}

TEST(RendererChoice, StandardErrorLines) {
  EXPECT_EQ(adapter_line(a("llvmpipe (LLVM 15.0.6, 256 bits)", B::Vulkan, D::Cpu)),
            "Scheda video: llvmpipe (LLVM 15.0.6, 256 bits) (Vulkan, Cpu)");
  EXPECT_EQ(adapter_line(a("X", B::Gl, D::IntegratedGpu)), "Scheda video: X (Gl, IntegratedGpu)");
  EXPECT_EQ(fallback_line("nessuna scheda video adatta"),
            "DirectX 12/Vulkan non disponibile (nessuna scheda video adatta), provo con OpenGL");
}

TEST(RendererChoice, EnvironmentFlags) {
  struct Case {
    const char* value;
    bool flag;
  };
  const Case cases[] = {{"1", true}, {"0", false}, {"", false}, {"true", false}, {" 1", false}, {nullptr, false}};
  for (const Case& c : cases) {
    if (c.value) {
      setenv("VELMIC_TEST_FLAG", c.value, 1);
    } else {
      unsetenv("VELMIC_TEST_FLAG");
    }
    EXPECT_EQ(env_flag("VELMIC_TEST_FLAG"), c.flag) << (c.value ? c.value : "unset");
  }
  unsetenv("VELMIC_TEST_FLAG");
  EXPECT_EQ(first_renderer(true), Renderer::OpenGl);
  EXPECT_EQ(first_renderer(false), Renderer::Gpu);
}

}  // namespace
}  // namespace Velmic::gpu
