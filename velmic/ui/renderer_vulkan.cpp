// The Vulkan presenter. It lists the adapters that can present to the window,
// picks one by the ranking rule, and keeps one frame in flight: the window
// redraws only on input or while jobs run, so a deeper pipeline would buy
// nothing. Swapchain images also allow transfers so a frame can be read back.
#include <SDL.h>
#include <SDL_vulkan.h>
#include <imgui.h>
#include <imgui_impl_sdl2.h>
#include <imgui_impl_vulkan.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <tuple>
#include <vector>

#include <fmt/format.h>

#include "velmic/app/renderer_choice.hpp"
#include "velmic/ui/renderer.hpp"

namespace Velmic::ui {

namespace {

// A zeroed Vulkan create-info record of the given structure type.
template <class T>
T make(VkStructureType type) {
  T value{};
  value.sType = type;
  return value;
}

VkImageView image_view(VkDevice device, VkImage image, VkFormat format) {
  auto info = make<VkImageViewCreateInfo>(VK_STRUCTURE_TYPE_IMAGE_VIEW_CREATE_INFO);
  info.image = image;
  info.viewType = VK_IMAGE_VIEW_TYPE_2D;
  info.format = format;
  info.subresourceRange = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
  VkImageView view = VK_NULL_HANDLE;
  vkCreateImageView(device, &info, nullptr, &view);
  return view;
}

std::string vk_error(const char* what, VkResult result) {
  return fmt::format("{} ({})", what, static_cast<int>(result));
}

gpu::DeviceType device_type(VkPhysicalDeviceType type) {
  switch (type) {
    case VK_PHYSICAL_DEVICE_TYPE_DISCRETE_GPU: return gpu::DeviceType::DiscreteGpu;
    case VK_PHYSICAL_DEVICE_TYPE_INTEGRATED_GPU: return gpu::DeviceType::IntegratedGpu;
    case VK_PHYSICAL_DEVICE_TYPE_VIRTUAL_GPU: return gpu::DeviceType::VirtualGpu;
    case VK_PHYSICAL_DEVICE_TYPE_CPU: return gpu::DeviceType::Cpu;
    default: return gpu::DeviceType::Other;
  }
}

struct Texture {
  VkImage image = VK_NULL_HANDLE;
  VkDeviceMemory memory = VK_NULL_HANDLE;
  VkImageView view = VK_NULL_HANDLE;
  VkDescriptorSet set = VK_NULL_HANDLE;
};

class VulkanRenderer final : public Renderer {
 public:
  explicit VulkanRenderer(SDL_Window* window) : window_(window) {}
  ~VulkanRenderer() override { destroy(); }

  const char* name() const override { return "Vulkan"; }

  [[nodiscard]] std::expected<void, std::string> start(bool software);

  // The old atlas may still be in flight: the device goes idle first.
  void rebuild_fonts() override {
    vkDeviceWaitIdle(device_);
    ImGui_ImplVulkan_DestroyFontsTexture();
    ImGui_ImplVulkan_CreateFontsTexture();
  }

  void new_frame() override {
    ImGui_ImplVulkan_NewFrame();
    ImGui_ImplSDL2_NewFrame();
  }

  void render(ImDrawData* draw_data, bool capture) override;

  std::expected<Image, std::string> last_frame() override {
    if (frame_.rgba.empty()) return std::unexpected(std::string("no frame captured"));
    return frame_;
  }

  uint64_t create_texture(const uint8_t* rgba, int width, int height) override;
  void destroy_texture(uint64_t texture) override;

 private:
  [[nodiscard]] std::expected<void, std::string> create_swapchain();
  void destroy_swapchain();
  void destroy();
  void release(const Texture& texture);
  std::optional<uint32_t> memory_type(uint32_t bits, VkMemoryPropertyFlags flags) const;
  [[nodiscard]] std::expected<std::pair<VkBuffer, VkDeviceMemory>, std::string> host_buffer(VkDeviceSize size,
                                                                                            VkBufferUsageFlags usage);
  void free_buffer(VkBuffer buffer, VkDeviceMemory memory) const;
  void run_once(const std::function<void(VkCommandBuffer)>& record);
  void copy_out(VkCommandBuffer cmd, VkImage image);
  void finish_capture();

  SDL_Window* window_;
  VkInstance instance_ = VK_NULL_HANDLE;
  VkSurfaceKHR surface_ = VK_NULL_HANDLE;
  VkPhysicalDevice physical_ = VK_NULL_HANDLE;
  VkDevice device_ = VK_NULL_HANDLE;
  uint32_t family_ = 0;
  VkQueue queue_ = VK_NULL_HANDLE;
  VkDescriptorPool pool_ = VK_NULL_HANDLE;
  VkRenderPass render_pass_ = VK_NULL_HANDLE;
  VkSurfaceFormatKHR format_{};
  VkSwapchainKHR swapchain_ = VK_NULL_HANDLE;
  VkExtent2D extent_{};
  std::vector<VkImage> images_;
  std::vector<VkImageView> views_;
  std::vector<VkFramebuffer> framebuffers_;
  bool can_copy_ = false;
  VkCommandPool command_pool_ = VK_NULL_HANDLE;
  VkCommandBuffer command_ = VK_NULL_HANDLE;
  VkFence fence_ = VK_NULL_HANDLE;
  VkSemaphore acquired_ = VK_NULL_HANDLE;
  VkSemaphore rendered_ = VK_NULL_HANDLE;
  VkSampler sampler_ = VK_NULL_HANDLE;
  bool imgui_started_ = false;
  bool sdl_started_ = false;
  std::vector<Texture> textures_;
  VkBuffer capture_buffer_ = VK_NULL_HANDLE;
  VkDeviceMemory capture_memory_ = VK_NULL_HANDLE;
  bool capture_pending_ = false;
  Image frame_;
};

std::expected<void, std::string> VulkanRenderer::start(bool software) {
  unsigned count = 0;
  if (!SDL_Vulkan_GetInstanceExtensions(window_, &count, nullptr)) {
    return std::unexpected(std::string(SDL_GetError()));
  }
  std::vector<const char*> extensions(count);
  SDL_Vulkan_GetInstanceExtensions(window_, &count, extensions.data());

  auto app = make<VkApplicationInfo>(VK_STRUCTURE_TYPE_APPLICATION_INFO);
  app.pApplicationName = "Velmic";
  app.apiVersion = VK_API_VERSION_1_0;
  auto instance_info = make<VkInstanceCreateInfo>(VK_STRUCTURE_TYPE_INSTANCE_CREATE_INFO);
  instance_info.pApplicationInfo = &app;
  instance_info.enabledExtensionCount = count;
  instance_info.ppEnabledExtensionNames = extensions.data();
  if (VkResult r = vkCreateInstance(&instance_info, nullptr, &instance_); r != VK_SUCCESS) {
    instance_ = VK_NULL_HANDLE;
    return std::unexpected(vk_error("vkCreateInstance", r));
  }
  if (!SDL_Vulkan_CreateSurface(window_, instance_, &surface_)) {
    return std::unexpected(std::string(SDL_GetError()));
  }

  uint32_t device_count = 0;
  vkEnumeratePhysicalDevices(instance_, &device_count, nullptr);
  std::vector<VkPhysicalDevice> devices(device_count);
  vkEnumeratePhysicalDevices(instance_, &device_count, devices.data());
  std::vector<gpu::Adapter> adapters;
  std::vector<uint32_t> families;
  for (VkPhysicalDevice device : devices) {
    VkPhysicalDeviceProperties props;
    vkGetPhysicalDeviceProperties(device, &props);
    uint32_t family_count = 0;
    vkGetPhysicalDeviceQueueFamilyProperties(device, &family_count, nullptr);
    std::vector<VkQueueFamilyProperties> family_props(family_count);
    vkGetPhysicalDeviceQueueFamilyProperties(device, &family_count, family_props.data());
    std::optional<uint32_t> family;
    for (uint32_t i = 0; i < family_count && !family; ++i) {
      VkBool32 present = VK_FALSE;
      vkGetPhysicalDeviceSurfaceSupportKHR(device, i, surface_, &present);
      if ((family_props[i].queueFlags & VK_QUEUE_GRAPHICS_BIT) && present) family = i;
    }
    adapters.push_back({props.deviceName, gpu::Backend::Vulkan, device_type(props.deviceType), family.has_value()});
    families.push_back(family.value_or(0));
  }
  auto chosen = gpu::choose_adapter(adapters, software);
  if (!chosen) return std::unexpected(chosen.error());
  std::fprintf(stderr, "%s\n", gpu::adapter_line(adapters[*chosen]).c_str());
  physical_ = devices[*chosen];
  family_ = families[*chosen];

  const float priority = 1.0f;
  auto queue_info = make<VkDeviceQueueCreateInfo>(VK_STRUCTURE_TYPE_DEVICE_QUEUE_CREATE_INFO);
  queue_info.queueFamilyIndex = family_;
  queue_info.queueCount = 1;
  queue_info.pQueuePriorities = &priority;
  const char* device_extensions[] = {VK_KHR_SWAPCHAIN_EXTENSION_NAME};
  auto device_info = make<VkDeviceCreateInfo>(VK_STRUCTURE_TYPE_DEVICE_CREATE_INFO);
  device_info.queueCreateInfoCount = 1;
  device_info.pQueueCreateInfos = &queue_info;
  device_info.enabledExtensionCount = 1;
  device_info.ppEnabledExtensionNames = device_extensions;
  if (VkResult r = vkCreateDevice(physical_, &device_info, nullptr, &device_); r != VK_SUCCESS) {
    device_ = VK_NULL_HANDLE;
    return std::unexpected(vk_error("vkCreateDevice", r));
  }
  vkGetDeviceQueue(device_, family_, 0, &queue_);

  VkDescriptorPoolSize pool_size{VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 1000};
  auto pool_info = make<VkDescriptorPoolCreateInfo>(VK_STRUCTURE_TYPE_DESCRIPTOR_POOL_CREATE_INFO);
  pool_info.flags = VK_DESCRIPTOR_POOL_CREATE_FREE_DESCRIPTOR_SET_BIT;
  pool_info.maxSets = 1000;
  pool_info.poolSizeCount = 1;
  pool_info.pPoolSizes = &pool_size;
  if (VkResult r = vkCreateDescriptorPool(device_, &pool_info, nullptr, &pool_); r != VK_SUCCESS) {
    return std::unexpected(vk_error("vkCreateDescriptorPool", r));
  }

  uint32_t format_count = 0;
  vkGetPhysicalDeviceSurfaceFormatsKHR(physical_, surface_, &format_count, nullptr);
  std::vector<VkSurfaceFormatKHR> formats(format_count);
  vkGetPhysicalDeviceSurfaceFormatsKHR(physical_, surface_, &format_count, formats.data());
  if (formats.empty()) return std::unexpected(std::string("no surface format"));
  format_ = formats.front();
  for (const VkSurfaceFormatKHR& f : formats) {
    if (f.format == VK_FORMAT_B8G8R8A8_UNORM || f.format == VK_FORMAT_R8G8B8A8_UNORM) {
      format_ = f;
      break;
    }
  }

  VkAttachmentDescription color{};
  color.format = format_.format;
  color.samples = VK_SAMPLE_COUNT_1_BIT;
  color.loadOp = VK_ATTACHMENT_LOAD_OP_CLEAR;
  color.storeOp = VK_ATTACHMENT_STORE_OP_STORE;
  color.stencilLoadOp = VK_ATTACHMENT_LOAD_OP_DONT_CARE;
  color.stencilStoreOp = VK_ATTACHMENT_STORE_OP_DONT_CARE;
  color.initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
  color.finalLayout = VK_IMAGE_LAYOUT_PRESENT_SRC_KHR;
  VkAttachmentReference color_ref{0, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL};
  VkSubpassDescription subpass{};
  subpass.pipelineBindPoint = VK_PIPELINE_BIND_POINT_GRAPHICS;
  subpass.colorAttachmentCount = 1;
  subpass.pColorAttachments = &color_ref;
  VkSubpassDependency dependency{};
  dependency.srcSubpass = VK_SUBPASS_EXTERNAL;
  dependency.dstSubpass = 0;
  dependency.srcStageMask = VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT;
  dependency.dstStageMask = VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT;
  dependency.dstAccessMask = VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT;
  auto pass_info = make<VkRenderPassCreateInfo>(VK_STRUCTURE_TYPE_RENDER_PASS_CREATE_INFO);
  pass_info.attachmentCount = 1;
  pass_info.pAttachments = &color;
  pass_info.subpassCount = 1;
  pass_info.pSubpasses = &subpass;
  pass_info.dependencyCount = 1;
  pass_info.pDependencies = &dependency;
  if (VkResult r = vkCreateRenderPass(device_, &pass_info, nullptr, &render_pass_); r != VK_SUCCESS) {
    return std::unexpected(vk_error("vkCreateRenderPass", r));
  }

  auto command_pool_info = make<VkCommandPoolCreateInfo>(VK_STRUCTURE_TYPE_COMMAND_POOL_CREATE_INFO);
  command_pool_info.flags = VK_COMMAND_POOL_CREATE_RESET_COMMAND_BUFFER_BIT;
  command_pool_info.queueFamilyIndex = family_;
  vkCreateCommandPool(device_, &command_pool_info, nullptr, &command_pool_);
  auto alloc = make<VkCommandBufferAllocateInfo>(VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO);
  alloc.commandPool = command_pool_;
  alloc.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
  alloc.commandBufferCount = 1;
  vkAllocateCommandBuffers(device_, &alloc, &command_);
  auto fence_info = make<VkFenceCreateInfo>(VK_STRUCTURE_TYPE_FENCE_CREATE_INFO);
  fence_info.flags = VK_FENCE_CREATE_SIGNALED_BIT;
  vkCreateFence(device_, &fence_info, nullptr, &fence_);
  auto semaphore_info = make<VkSemaphoreCreateInfo>(VK_STRUCTURE_TYPE_SEMAPHORE_CREATE_INFO);
  vkCreateSemaphore(device_, &semaphore_info, nullptr, &acquired_);
  vkCreateSemaphore(device_, &semaphore_info, nullptr, &rendered_);

  auto sampler_info = make<VkSamplerCreateInfo>(VK_STRUCTURE_TYPE_SAMPLER_CREATE_INFO);
  sampler_info.magFilter = VK_FILTER_LINEAR;
  sampler_info.minFilter = VK_FILTER_LINEAR;
  sampler_info.mipmapMode = VK_SAMPLER_MIPMAP_MODE_LINEAR;
  sampler_info.addressModeU = VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
  sampler_info.addressModeV = VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
  sampler_info.addressModeW = VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
  sampler_info.maxLod = 1.0f;
  vkCreateSampler(device_, &sampler_info, nullptr, &sampler_);

  if (auto made = create_swapchain(); !made) return made;

  if (!ImGui_ImplSDL2_InitForVulkan(window_)) return std::unexpected(std::string("SDL back-end did not start"));
  sdl_started_ = true;
  ImGui_ImplVulkan_InitInfo init{};
  init.Instance = instance_;
  init.PhysicalDevice = physical_;
  init.Device = device_;
  init.QueueFamily = family_;
  init.Queue = queue_;
  init.DescriptorPool = pool_;
  init.MinImageCount = 2;
  init.ImageCount = static_cast<uint32_t>(std::max<size_t>(2, images_.size()));
  init.MSAASamples = VK_SAMPLE_COUNT_1_BIT;
  if (!ImGui_ImplVulkan_Init(&init, render_pass_)) return std::unexpected(std::string("Vulkan back-end did not start"));
  imgui_started_ = true;
  return {};
}

std::expected<void, std::string> VulkanRenderer::create_swapchain() {
  VkSurfaceCapabilitiesKHR caps;
  vkGetPhysicalDeviceSurfaceCapabilitiesKHR(physical_, surface_, &caps);
  int width = 0;
  int height = 0;
  SDL_Vulkan_GetDrawableSize(window_, &width, &height);
  extent_ = caps.currentExtent.width != UINT32_MAX
                ? caps.currentExtent
                : VkExtent2D{static_cast<uint32_t>(width), static_cast<uint32_t>(height)};
  if (extent_.width == 0 || extent_.height == 0) return {};  // minimised: nothing to draw into
  uint32_t image_count = std::max(2u, caps.minImageCount);
  if (caps.maxImageCount > 0) image_count = std::min(image_count, caps.maxImageCount);
  can_copy_ = (caps.supportedUsageFlags & VK_IMAGE_USAGE_TRANSFER_SRC_BIT) != 0;

  auto info = make<VkSwapchainCreateInfoKHR>(VK_STRUCTURE_TYPE_SWAPCHAIN_CREATE_INFO_KHR);
  info.surface = surface_;
  info.minImageCount = image_count;
  info.imageFormat = format_.format;
  info.imageColorSpace = format_.colorSpace;
  info.imageExtent = extent_;
  info.imageArrayLayers = 1;
  info.imageUsage = VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT | (can_copy_ ? VK_IMAGE_USAGE_TRANSFER_SRC_BIT : 0);
  info.imageSharingMode = VK_SHARING_MODE_EXCLUSIVE;
  info.preTransform = caps.currentTransform;
  info.compositeAlpha = VK_COMPOSITE_ALPHA_OPAQUE_BIT_KHR;
  info.presentMode = VK_PRESENT_MODE_FIFO_KHR;
  info.clipped = VK_TRUE;
  if (VkResult r = vkCreateSwapchainKHR(device_, &info, nullptr, &swapchain_); r != VK_SUCCESS) {
    swapchain_ = VK_NULL_HANDLE;
    return std::unexpected(vk_error("vkCreateSwapchainKHR", r));
  }
  uint32_t count = 0;
  vkGetSwapchainImagesKHR(device_, swapchain_, &count, nullptr);
  images_.resize(count);
  vkGetSwapchainImagesKHR(device_, swapchain_, &count, images_.data());
  for (VkImage image : images_) {
    VkImageView view = image_view(device_, image, format_.format);
    views_.push_back(view);
    auto fb_info = make<VkFramebufferCreateInfo>(VK_STRUCTURE_TYPE_FRAMEBUFFER_CREATE_INFO);
    fb_info.renderPass = render_pass_;
    fb_info.attachmentCount = 1;
    fb_info.pAttachments = &view;
    fb_info.width = extent_.width;
    fb_info.height = extent_.height;
    fb_info.layers = 1;
    VkFramebuffer framebuffer = VK_NULL_HANDLE;
    vkCreateFramebuffer(device_, &fb_info, nullptr, &framebuffer);
    framebuffers_.push_back(framebuffer);
  }
  return {};
}

void VulkanRenderer::destroy_swapchain() {
  for (VkFramebuffer fb : framebuffers_) vkDestroyFramebuffer(device_, fb, nullptr);
  for (VkImageView view : views_) vkDestroyImageView(device_, view, nullptr);
  framebuffers_.clear();
  views_.clear();
  images_.clear();
  if (swapchain_ != VK_NULL_HANDLE) vkDestroySwapchainKHR(device_, swapchain_, nullptr);
  swapchain_ = VK_NULL_HANDLE;
}

void VulkanRenderer::release(const Texture& t) {
  if (imgui_started_ && t.set != VK_NULL_HANDLE) ImGui_ImplVulkan_RemoveTexture(t.set);
  vkDestroyImageView(device_, t.view, nullptr);
  vkDestroyImage(device_, t.image, nullptr);
  vkFreeMemory(device_, t.memory, nullptr);
}

void VulkanRenderer::destroy() {
  if (device_ != VK_NULL_HANDLE) {
    vkDeviceWaitIdle(device_);
    for (const Texture& t : textures_) release(t);
    textures_.clear();
    if (imgui_started_) ImGui_ImplVulkan_Shutdown();
    free_buffer(capture_buffer_, capture_memory_);
    destroy_swapchain();
    vkDestroySampler(device_, sampler_, nullptr);
    vkDestroySemaphore(device_, acquired_, nullptr);
    vkDestroySemaphore(device_, rendered_, nullptr);
    vkDestroyFence(device_, fence_, nullptr);
    vkDestroyCommandPool(device_, command_pool_, nullptr);
    vkDestroyRenderPass(device_, render_pass_, nullptr);
    vkDestroyDescriptorPool(device_, pool_, nullptr);
    vkDestroyDevice(device_, nullptr);
  }
  if (sdl_started_) ImGui_ImplSDL2_Shutdown();
  if (surface_ != VK_NULL_HANDLE) vkDestroySurfaceKHR(instance_, surface_, nullptr);
  if (instance_ != VK_NULL_HANDLE) vkDestroyInstance(instance_, nullptr);
  device_ = VK_NULL_HANDLE;
  surface_ = VK_NULL_HANDLE;
  instance_ = VK_NULL_HANDLE;
  imgui_started_ = sdl_started_ = false;
}

std::optional<uint32_t> VulkanRenderer::memory_type(uint32_t bits, VkMemoryPropertyFlags flags) const {
  VkPhysicalDeviceMemoryProperties props;
  vkGetPhysicalDeviceMemoryProperties(physical_, &props);
  for (uint32_t i = 0; i < props.memoryTypeCount; ++i) {
    if ((bits & (1u << i)) && (props.memoryTypes[i].propertyFlags & flags) == flags) return i;
  }
  return std::nullopt;
}

std::expected<std::pair<VkBuffer, VkDeviceMemory>, std::string> VulkanRenderer::host_buffer(VkDeviceSize size,
                                                                                            VkBufferUsageFlags usage) {
  auto info = make<VkBufferCreateInfo>(VK_STRUCTURE_TYPE_BUFFER_CREATE_INFO);
  info.size = size;
  info.usage = usage;
  info.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
  VkBuffer buffer = VK_NULL_HANDLE;
  if (VkResult r = vkCreateBuffer(device_, &info, nullptr, &buffer); r != VK_SUCCESS) {
    return std::unexpected(vk_error("vkCreateBuffer", r));
  }
  VkMemoryRequirements req;
  vkGetBufferMemoryRequirements(device_, buffer, &req);
  const auto type =
      memory_type(req.memoryTypeBits, VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT);
  auto alloc = make<VkMemoryAllocateInfo>(VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO);
  alloc.allocationSize = req.size;
  alloc.memoryTypeIndex = type.value_or(0);
  VkDeviceMemory memory = VK_NULL_HANDLE;
  if (!type || vkAllocateMemory(device_, &alloc, nullptr, &memory) != VK_SUCCESS) {
    vkDestroyBuffer(device_, buffer, nullptr);
    return std::unexpected(std::string("no host-visible memory"));
  }
  vkBindBufferMemory(device_, buffer, memory, 0);
  return std::pair{buffer, memory};
}

void VulkanRenderer::free_buffer(VkBuffer buffer, VkDeviceMemory memory) const {
  if (buffer != VK_NULL_HANDLE) vkDestroyBuffer(device_, buffer, nullptr);
  if (memory != VK_NULL_HANDLE) vkFreeMemory(device_, memory, nullptr);
}

void VulkanRenderer::run_once(const std::function<void(VkCommandBuffer)>& record) {
  vkWaitForFences(device_, 1, &fence_, VK_TRUE, UINT64_MAX);
  vkResetCommandBuffer(command_, 0);
  auto begin = make<VkCommandBufferBeginInfo>(VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO);
  begin.flags = VK_COMMAND_BUFFER_USAGE_ONE_TIME_SUBMIT_BIT;
  vkBeginCommandBuffer(command_, &begin);
  record(command_);
  vkEndCommandBuffer(command_);
  auto submit = make<VkSubmitInfo>(VK_STRUCTURE_TYPE_SUBMIT_INFO);
  submit.commandBufferCount = 1;
  submit.pCommandBuffers = &command_;
  vkQueueSubmit(queue_, 1, &submit, VK_NULL_HANDLE);
  vkQueueWaitIdle(queue_);
}

void barrier(VkCommandBuffer cmd, VkImage image, VkImageLayout from, VkImageLayout to, VkAccessFlags src_access,
             VkAccessFlags dst_access, VkPipelineStageFlags src_stage, VkPipelineStageFlags dst_stage) {
  auto b = make<VkImageMemoryBarrier>(VK_STRUCTURE_TYPE_IMAGE_MEMORY_BARRIER);
  b.oldLayout = from;
  b.newLayout = to;
  b.srcAccessMask = src_access;
  b.dstAccessMask = dst_access;
  b.srcQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
  b.dstQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
  b.image = image;
  b.subresourceRange = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
  vkCmdPipelineBarrier(cmd, src_stage, dst_stage, 0, 0, nullptr, 0, nullptr, 1, &b);
}

uint64_t VulkanRenderer::create_texture(const uint8_t* rgba, int width, int height) {
  const VkDeviceSize size = static_cast<VkDeviceSize>(width) * height * 4;
  auto staging = host_buffer(size, VK_BUFFER_USAGE_TRANSFER_SRC_BIT);
  if (!staging) return 0;
  void* mapped = nullptr;
  vkMapMemory(device_, staging->second, 0, size, 0, &mapped);
  std::memcpy(mapped, rgba, size);
  vkUnmapMemory(device_, staging->second);

  Texture t;
  auto info = make<VkImageCreateInfo>(VK_STRUCTURE_TYPE_IMAGE_CREATE_INFO);
  info.imageType = VK_IMAGE_TYPE_2D;
  info.format = VK_FORMAT_R8G8B8A8_UNORM;
  info.extent = {static_cast<uint32_t>(width), static_cast<uint32_t>(height), 1};
  info.mipLevels = 1;
  info.arrayLayers = 1;
  info.samples = VK_SAMPLE_COUNT_1_BIT;
  info.tiling = VK_IMAGE_TILING_OPTIMAL;
  info.usage = VK_IMAGE_USAGE_SAMPLED_BIT | VK_IMAGE_USAGE_TRANSFER_DST_BIT;
  info.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
  info.initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
  vkCreateImage(device_, &info, nullptr, &t.image);
  VkMemoryRequirements req;
  vkGetImageMemoryRequirements(device_, t.image, &req);
  auto alloc = make<VkMemoryAllocateInfo>(VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO);
  alloc.allocationSize = req.size;
  alloc.memoryTypeIndex = memory_type(req.memoryTypeBits, VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT).value_or(0);
  vkAllocateMemory(device_, &alloc, nullptr, &t.memory);
  vkBindImageMemory(device_, t.image, t.memory, 0);
  t.view = image_view(device_, t.image, VK_FORMAT_R8G8B8A8_UNORM);

  run_once([&](VkCommandBuffer cmd) {
    barrier(cmd, t.image, VK_IMAGE_LAYOUT_UNDEFINED, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 0,
            VK_ACCESS_TRANSFER_WRITE_BIT, VK_PIPELINE_STAGE_HOST_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT);
    VkBufferImageCopy region{};
    region.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
    region.imageExtent = info.extent;
    vkCmdCopyBufferToImage(cmd, staging->first, t.image, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1, &region);
    barrier(cmd, t.image, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL,
            VK_ACCESS_TRANSFER_WRITE_BIT, VK_ACCESS_SHADER_READ_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT,
            VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT);
  });
  free_buffer(staging->first, staging->second);
  t.set = ImGui_ImplVulkan_AddTexture(sampler_, t.view, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL);
  textures_.push_back(t);
  return reinterpret_cast<uint64_t>(t.set);
}

void VulkanRenderer::destroy_texture(uint64_t texture) {
  const auto it = std::find_if(textures_.begin(), textures_.end(),
                               [&](const Texture& t) { return reinterpret_cast<uint64_t>(t.set) == texture; });
  if (it == textures_.end()) return;
  vkDeviceWaitIdle(device_);
  release(*it);
  textures_.erase(it);
}

void VulkanRenderer::copy_out(VkCommandBuffer cmd, VkImage image) {
  barrier(cmd, image, VK_IMAGE_LAYOUT_PRESENT_SRC_KHR, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL,
          VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT, VK_ACCESS_TRANSFER_READ_BIT,
          VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT);
  VkBufferImageCopy region{};
  region.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
  region.imageExtent = {extent_.width, extent_.height, 1};
  vkCmdCopyImageToBuffer(cmd, image, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, capture_buffer_, 1, &region);
  barrier(cmd, image, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, VK_IMAGE_LAYOUT_PRESENT_SRC_KHR,
          VK_ACCESS_TRANSFER_READ_BIT, 0, VK_PIPELINE_STAGE_TRANSFER_BIT, VK_PIPELINE_STAGE_BOTTOM_OF_PIPE_BIT);
}

// Swapchain pixels are BGRA or RGBA depending on the surface format.
void VulkanRenderer::finish_capture() {
  const size_t size = static_cast<size_t>(extent_.width) * extent_.height * 4;
  void* mapped = nullptr;
  vkMapMemory(device_, capture_memory_, 0, size, 0, &mapped);
  frame_ = Image{static_cast<int>(extent_.width), static_cast<int>(extent_.height),
                 std::vector<uint8_t>(static_cast<const uint8_t*>(mapped), static_cast<const uint8_t*>(mapped) + size)};
  vkUnmapMemory(device_, capture_memory_);
  const bool bgra = format_.format == VK_FORMAT_B8G8R8A8_UNORM || format_.format == VK_FORMAT_B8G8R8A8_SRGB;
  if (bgra) {
    for (size_t i = 0; i < size; i += 4) std::swap(frame_.rgba[i], frame_.rgba[i + 2]);
  }
  capture_pending_ = false;
}

void VulkanRenderer::render(ImDrawData* draw_data, bool capture) {
  int width = 0;
  int height = 0;
  SDL_Vulkan_GetDrawableSize(window_, &width, &height);
  if (width <= 0 || height <= 0) return;
  if (swapchain_ == VK_NULL_HANDLE || extent_.width != static_cast<uint32_t>(width) ||
      extent_.height != static_cast<uint32_t>(height)) {
    vkDeviceWaitIdle(device_);
    destroy_swapchain();
    if (!create_swapchain() || swapchain_ == VK_NULL_HANDLE) return;
  }
  vkWaitForFences(device_, 1, &fence_, VK_TRUE, UINT64_MAX);
  uint32_t index = 0;
  VkResult acquired = vkAcquireNextImageKHR(device_, swapchain_, UINT64_MAX, acquired_, VK_NULL_HANDLE, &index);
  if (acquired == VK_ERROR_OUT_OF_DATE_KHR) {
    vkDeviceWaitIdle(device_);
    destroy_swapchain();
    return;
  }
  vkResetFences(device_, 1, &fence_);

  const bool copy = capture && can_copy_;
  if (copy) {
    free_buffer(capture_buffer_, capture_memory_);
    capture_buffer_ = VK_NULL_HANDLE;
    capture_memory_ = VK_NULL_HANDLE;
    auto buffer =
        host_buffer(static_cast<VkDeviceSize>(extent_.width) * extent_.height * 4, VK_BUFFER_USAGE_TRANSFER_DST_BIT);
    if (buffer) std::tie(capture_buffer_, capture_memory_) = *buffer;
  }

  vkResetCommandBuffer(command_, 0);
  auto begin = make<VkCommandBufferBeginInfo>(VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO);
  begin.flags = VK_COMMAND_BUFFER_USAGE_ONE_TIME_SUBMIT_BIT;
  vkBeginCommandBuffer(command_, &begin);
  VkClearValue clear{};
  clear.color = {{0.92f, 0.93f, 0.95f, 1.0f}};
  auto pass = make<VkRenderPassBeginInfo>(VK_STRUCTURE_TYPE_RENDER_PASS_BEGIN_INFO);
  pass.renderPass = render_pass_;
  pass.framebuffer = framebuffers_[index];
  pass.renderArea.extent = extent_;
  pass.clearValueCount = 1;
  pass.pClearValues = &clear;
  vkCmdBeginRenderPass(command_, &pass, VK_SUBPASS_CONTENTS_INLINE);
  ImGui_ImplVulkan_RenderDrawData(draw_data, command_);
  vkCmdEndRenderPass(command_);
  if (copy && capture_buffer_ != VK_NULL_HANDLE) copy_out(command_, images_[index]);
  vkEndCommandBuffer(command_);

  const VkPipelineStageFlags wait_stage = VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT;
  auto submit = make<VkSubmitInfo>(VK_STRUCTURE_TYPE_SUBMIT_INFO);
  submit.waitSemaphoreCount = 1;
  submit.pWaitSemaphores = &acquired_;
  submit.pWaitDstStageMask = &wait_stage;
  submit.commandBufferCount = 1;
  submit.pCommandBuffers = &command_;
  submit.signalSemaphoreCount = 1;
  submit.pSignalSemaphores = &rendered_;
  vkQueueSubmit(queue_, 1, &submit, fence_);

  auto present = make<VkPresentInfoKHR>(VK_STRUCTURE_TYPE_PRESENT_INFO_KHR);
  present.waitSemaphoreCount = 1;
  present.pWaitSemaphores = &rendered_;
  present.swapchainCount = 1;
  present.pSwapchains = &swapchain_;
  present.pImageIndices = &index;
  const VkResult presented = vkQueuePresentKHR(queue_, &present);
  if (copy && capture_buffer_ != VK_NULL_HANDLE) {
    vkWaitForFences(device_, 1, &fence_, VK_TRUE, UINT64_MAX);
    finish_capture();
  }
  if (presented == VK_ERROR_OUT_OF_DATE_KHR || presented == VK_SUBOPTIMAL_KHR) {
    vkDeviceWaitIdle(device_);
    destroy_swapchain();
  }
}

}  // namespace

std::expected<std::unique_ptr<Renderer>, std::string> make_vulkan_renderer(SDL_Window* window, bool software) {
  auto renderer = std::make_unique<VulkanRenderer>(window);
  if (auto started = renderer->start(software); !started) return std::unexpected(started.error());
  return renderer;
}

}  // namespace Velmic::ui
