// The compound document behind the shell's seam. Every native file (any
// "*.json") opens and saves through `doc::Document`, whose save writes a whole
// file or nothing; an undo snapshot is the document's own copy-on-write
// snapshot. What the document cannot do yet (samples, other file kinds,
// exports, the printable page) answers a message naming what is missing.
#include "velmic/app/document_port.hpp"
#include "velmic/app/file_request.hpp"
#include "velmic/doc/document.hpp"
#include "velmic/i18n/tr.hpp"

namespace Velmic {

namespace {

std::unexpected<Message> not_yet(const char* italian) { return std::unexpected(Message(i18n::tr(italian))); }

class CompoundDocument final : public DocumentPort {
 public:
  void reset_empty() override { doc_ = doc::Document::empty(); }

  std::expected<void, Message> build_sample(int) override {
    return not_yet("gli esempi non sono ancora disponibili in questa versione");
  }

  // The document is replaced only once the whole file has been read.
  std::expected<void, Message> open(const std::filesystem::path& file) override {
    if (!has_extension(file.filename().string(), "json")) {
      return not_yet("questo tipo di file non si può ancora aprire in questa versione");
    }
    auto opened = doc::Document::open(file);
    if (!opened) return std::unexpected(opened.error().text());
    doc_ = std::move(*opened);
    doc_.reset_history();
    return {};
  }

  std::expected<void, Message> save(const std::filesystem::path& file) override {
    if (auto saved = doc_.save(file); !saved) return std::unexpected(saved.error().text());
    return {};
  }

  std::expected<void, Message> export_to(std::string_view, const std::filesystem::path&) override {
    return not_yet("questa esportazione non è ancora disponibile in questa versione");
  }
  std::expected<std::string, Message> html() override {
    return not_yet("la stampa non è ancora disponibile in questa versione");
  }
  // Word blocks keep their bytes as they were read until they can be edited.
  void sync_word_blocks() override {}

  Snapshot snapshot() const override { return {std::make_shared<const doc::Snapshot>(doc_.snapshot())}; }
  void restore(const Snapshot& snapshot) override {
    if (snapshot.state) doc_.restore(*static_cast<const doc::Snapshot*>(snapshot.state.get()));
  }

  std::vector<std::string> page_names() const override {
    std::vector<std::string> names;
    names.reserve(doc_.pages.size());
    for (const doc::Page& page : doc_.pages) names.push_back(page.name);
    return names;
  }
  size_t active_page() const override { return doc_.active; }
  void switch_page(size_t index) override { doc_.switch_page(index); }
  doc::Document* compound() override { return &doc_; }

 private:
  doc::Document doc_ = doc::Document::empty();
};

}  // namespace

std::unique_ptr<DocumentPort> make_document() { return std::make_unique<CompoundDocument>(); }

}  // namespace Velmic
