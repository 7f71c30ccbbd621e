// The stand-in behind the document seam until the compound document library
// exists: one empty page, undo snapshots of its page list, and a message for
// every operation that needs the real document. Replace `make_document` to
// plug the real one in.
#include <fmt/format.h>

#include "velmic/app/document_port.hpp"
#include "velmic/i18n/tr.hpp"

namespace Velmic {

namespace {

struct Pages {
  std::vector<std::string> names{"Documento1"};
  size_t active = 0;
};

class StandInDocument final : public DocumentPort {
 public:
  void reset_empty() override { pages_ = Pages{}; }

  std::expected<void, Message> build_sample(int) override { return not_available(); }
  std::expected<void, Message> open(const std::filesystem::path&) override { return not_available(); }
  std::expected<void, Message> save(const std::filesystem::path&) override { return not_available(); }
  std::expected<void, Message> export_to(std::string_view, const std::filesystem::path&) override {
    return std::unexpected(Message(i18n::tr("questa esportazione non è ancora disponibile in questa versione")));
  }
  std::expected<std::string, Message> html() override {
    return std::unexpected(Message(i18n::tr("il documento composto non è ancora disponibile in questa versione")));
  }
  void sync_word_blocks() override {}

  Snapshot snapshot() const override { return {std::make_shared<const Pages>(pages_)}; }
  void restore(const Snapshot& snapshot) override {
    if (snapshot.state) pages_ = *static_cast<const Pages*>(snapshot.state.get());
  }

  std::vector<std::string> page_names() const override { return pages_.names; }
  size_t active_page() const override { return pages_.active; }
  void switch_page(size_t index) override {
    if (index < pages_.names.size()) pages_.active = index;
  }

 private:
  static std::unexpected<Message> not_available() {
    return std::unexpected(Message(i18n::tr("il documento composto non è ancora disponibile in questa versione")));
  }

  Pages pages_;
};

}  // namespace

std::unique_ptr<DocumentPort> make_document() { return std::make_unique<StandInDocument>(); }

}  // namespace Velmic
