// The shell's tests stand a fake document behind the document seam, so the
// shell's logic runs without files or a window.
#pragma once

#include <expected>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "velmic/app/document_port.hpp"

namespace Velmic::testing_support {

namespace fs = std::filesystem;

// A document whose file operations succeed or fail on demand and whose
// snapshots carry a counter, so tests can see what was restored.
struct FakeState {
  int value = 0;
  bool save_ok = true;
  bool open_ok = true;
  std::vector<std::string> saved;
  std::vector<std::string> exported;
  int news = 0;
  std::optional<std::string> html = "<html><body>x</body></html>";
  std::vector<std::string> pages{"Documento1"};
  size_t active = 0;
};

class FakeDocument final : public DocumentPort {
 public:
  explicit FakeDocument(FakeState& s) : s_(s) {}
  void reset_empty() override {
    ++s_.news;
    s_.value = 0;
  }
  std::expected<void, Message> build_sample(int id) override {
    s_.value = 1000 + id;
    return {};
  }
  std::expected<void, Message> open(const fs::path& file) override {
    if (!s_.open_ok) return std::unexpected(Message("broken file"));
    s_.value = static_cast<int>(file.string().size());
    return {};
  }
  std::expected<void, Message> save(const fs::path& file) override {
    if (!s_.save_ok) return std::unexpected(Message("disk full"));
    s_.saved.push_back(file.string());
    return {};
  }
  std::expected<void, Message> export_to(std::string_view kind, const fs::path& file) override {
    s_.exported.push_back(std::string(kind) + ":" + file.string());
    return {};
  }
  std::expected<std::string, Message> html() override {
    if (!s_.html) return std::unexpected(Message("no html"));
    return *s_.html;
  }
  void sync_word_blocks() override {}
  Snapshot snapshot() const override { return {std::make_shared<const int>(s_.value)}; }
  void restore(const Snapshot& snapshot) override { s_.value = *static_cast<const int*>(snapshot.state.get()); }
  std::vector<std::string> page_names() const override { return s_.pages; }
  size_t active_page() const override { return s_.active; }
  void switch_page(size_t index) override { s_.active = index; }

 private:
  FakeState& s_;
};

}  // namespace Velmic::testing_support
