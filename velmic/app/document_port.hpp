// The seam between the application shell and the compound document. The shell
// calls only this interface; `make_document` decides what stands behind it
// (the compound document, `velmic/app/compound_document.cpp`), so the shell's
// logic is tested over a fake document without files.
#pragma once

#include <cstddef>
#include <expected>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Velmic::doc {
class Document;
}

namespace Velmic {

// A whole-document undo step; cheap to copy, opaque to the shell.
struct Snapshot {
  std::shared_ptr<const void> state;
};

using Message = std::string;

class DocumentPort {
 public:
  virtual ~DocumentPort() = default;

  // The empty document: one page "Documento1" with one empty paragraph.
  virtual void reset_empty() = 0;
  // Builds the sample document with that id (any unknown id: the default one).
  [[nodiscard]] virtual std::expected<void, Message> build_sample(int id) = 0;

  // Reads a document file, chosen by its extension, replacing this document
  // only on success.
  [[nodiscard]] virtual std::expected<void, Message> open(const std::filesystem::path& file) = 0;
  // Writes the native file.
  [[nodiscard]] virtual std::expected<void, Message> save(const std::filesystem::path& file) = 0;
  // Writes an export: "docx", "docx-page", "xlsx", "html" or "pdf".
  [[nodiscard]] virtual std::expected<void, Message> export_to(std::string_view kind,
                                                               const std::filesystem::path& file) = 0;
  // The document as one standalone HTML page, for printing.
  [[nodiscard]] virtual std::expected<std::string, Message> html() = 0;
  // Writes the word-processing blocks back to their bytes before any output.
  virtual void sync_word_blocks() = 0;

  virtual Snapshot snapshot() const = 0;
  virtual void restore(const Snapshot& snapshot) = 0;

  virtual std::vector<std::string> page_names() const = 0;
  virtual size_t active_page() const = 0;
  virtual void switch_page(size_t index) = 0;

  // The compound document itself, for the page canvas, which draws its
  // blocks and workbook and runs its operations; none behind a fake.
  virtual doc::Document* compound() { return nullptr; }
};

// The document the program starts with.
std::unique_ptr<DocumentPort> make_document();

}  // namespace Velmic
