// Page operations. Page names are compared ignoring ASCII case; a page never
// stays without blocks once it becomes active, and the document keeps at
// least one page.
#include <algorithm>

#include <fmt/format.h>

#include "support/text.hpp"
#include "velmic/doc/document.hpp"

namespace Velmic::doc {

using support::text::iequals_ascii;
using support::text::trim;

void Document::switch_page(std::size_t index) {
  if (index == active || index >= pages.size()) return;
  pages[active].blocks = std::move(blocks);
  blocks = std::move(pages[index].blocks);
  pages[index].blocks.clear();
  if (blocks.empty()) blocks.push_back(Paragraph::make());
  active = index;
}

Status Document::check_page_name(std::string_view name, std::optional<std::size_t> except) const {
  const std::string_view trimmed = trim(name);
  if (trimmed.empty()) return std::unexpected(Error::fixed("Il nome della pagina non può essere vuoto."));
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (i != except && iequals_ascii(pages[i].name, trimmed)) {
      return std::unexpected(Error::page_name_taken(trimmed));
    }
  }
  return {};
}

Status Document::add_page(std::string_view name) {
  if (auto ok = check_page_name(name); !ok) return ok;
  const std::size_t at = active + 1;
  pages.insert(pages.begin() + static_cast<std::ptrdiff_t>(at), Page{std::string(trim(name)), {}});
  // The pages after the insertion moved; the active one did not.
  switch_page(at);
  return {};
}

Status Document::rename_page(std::size_t index, std::string_view name) {
  if (auto ok = check_page_name(name, index); !ok) return ok;
  if (index < pages.size()) pages[index].name = std::string(trim(name));
  return {};
}

Status Document::remove_page(std::size_t index) {
  if (pages.size() <= 1) return std::unexpected(Error::fixed("Il documento deve avere almeno una pagina."));
  if (index >= pages.size()) return {};
  if (index == active) switch_page(index == 0 ? 1 : index - 1);
  Page removed = std::move(pages[index]);
  pages.erase(pages.begin() + static_cast<std::ptrdiff_t>(index));
  if (index < active) --active;
  std::vector<const Book*> books;
  for (const Block& b : removed.blocks) {
    if (auto* book = std::get_if<Book>(&b)) books.push_back(book);
  }
  remove_sheets_of(books);
  return {};
}

std::string Document::next_page_name() const {
  for (std::size_t n = 1;; ++n) {
    const std::string name = fmt::format("Documento{}", n);
    const bool taken =
        std::any_of(pages.begin(), pages.end(), [&](const Page& p) { return iequals_ascii(p.name, name); });
    if (!taken) return name;
  }
}

std::vector<Page> Document::full_pages() const {
  std::vector<Page> out = pages;
  if (active < out.size()) out[active].blocks = blocks;
  return out;
}

std::vector<const Block*> Document::all_blocks() const {
  std::vector<const Block*> out;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const auto& list = i == active ? blocks : pages[i].blocks;
    for (const Block& b : list) out.push_back(&b);
  }
  return out;
}

std::optional<std::size_t> Document::page_of_sheet(std::string_view sheet) const {
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const auto& list = i == active ? blocks : pages[i].blocks;
    if (std::any_of(list.begin(), list.end(), [&](const Block& b) { return shows(b, sheet); })) return i;
  }
  return std::nullopt;
}

void Document::remove_block(std::size_t index) {
  if (index >= blocks.size()) return;
  const BlockRef removed = blocks.ref(index);
  blocks.erase(index);
  if (const auto* book = std::get_if<Book>(removed.get())) remove_sheets_of({book});
  const bool has_text =
      std::any_of(blocks.begin(), blocks.end(), [](const Block& b) { return std::holds_alternative<Paragraph>(b); });
  if (!has_text) blocks.push_back(Paragraph::make());
}

}  // namespace Velmic::doc
