// Workbook blocks and their sheets. Sheets made or removed here replace the
// workbook wholesale through the engine's install (recalculated), so the
// engine records no undo step for them: the document's own snapshot covers
// both the blocks and the workbook.
#include <algorithm>

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "support/text.hpp"
#include "tabulex/engine/session.hpp"
#include "tabulex/model/sheet.hpp"
#include "velmic/doc/document.hpp"

namespace Velmic::doc {

using support::text::iequals_ascii;
using support::text::trim;
using tabulex_model::sheet::Sheet;
using tabulex_model::workbook::Workbook;

namespace {
void clamp_active_sheet(Workbook& wb) {
  if (wb.active_sheet >= wb.sheets.size()) wb.active_sheet = wb.sheets.empty() ? 0 : wb.sheets.size() - 1;
}
}  // namespace

Status Document::check_name(std::string_view name, std::optional<std::size_t> except) const {
  if (trim(name).empty()) return std::unexpected(Error::fixed("Il nome non può essere vuoto."));
  if (name.find(' ') != std::string_view::npos) {
    return std::unexpected(Error::fixed("Il nome non può contenere spazi."));
  }
  if (auto ok = wb().check_sheet_name(name, except); !ok)
    return std::unexpected(Error::message(std::string(tabulex_model::workbook::message(ok.error()))));
  return {};
}

std::string Document::next_book_title() const {
  const auto list = all_blocks();
  for (std::size_t n = 1;; ++n) {
    const std::string title = fmt::format("Cartella{}", n);
    const bool taken = std::any_of(list.begin(), list.end(), [&](const Block* b) {
      const auto* book = std::get_if<Book>(b);
      return book && book->title == title;
    });
    if (!taken) return title;
  }
}

std::string Document::next_sheet_name() const {
  for (std::size_t n = 1;; ++n) {
    std::string name = fmt::format("Foglio{}", n);
    if (!wb().sheet_index(name)) return name;
  }
}

Status Document::insert_book(std::size_t pos, std::string_view title, const std::vector<std::string>& names,
                             std::uint32_t rows, std::uint32_t cols) {
  for (std::size_t i = 0; i < names.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      if (iequals_ascii(names[i], names[j])) {
        return std::unexpected(Error::name_repeated(names[i]));
      }
    }
    if (auto ok = check_name(names[i]); !ok) return ok;
  }
  auto next = std::make_shared<Workbook>(wb());
  Book book;
  book.title = std::string(title);
  for (const auto& name : names) {
    next->sheets.push_back(std::make_shared<const Sheet>(name));
    SheetView view{name, rows, cols, {}, std::nullopt, nullptr};
    (void)view.set_size(rows, cols);
    book.sheets.push_back(std::move(view));
  }
  blocks.insert(std::min(pos, blocks.size()), std::move(book));
  state().install(std::move(next));
  return {};
}

Status Document::add_sheet(std::size_t block, std::string_view name) {
  if (block >= blocks.size() || !std::holds_alternative<Book>(blocks[block])) {
    return std::unexpected(Error::fixed("Non è una cartella."));
  }
  if (auto ok = check_name(name); !ok) return ok;
  auto next = std::make_shared<Workbook>(wb());
  next->sheets.push_back(std::make_shared<const Sheet>(name));
  blocks.edit_as<Book>(block, [&](Book& book) {
    SheetView view;
    view.name = std::string(name);
    const std::size_t shown = std::min(book.active, book.sheets.empty() ? 0 : book.sheets.size() - 1);
    if (!book.sheets.empty()) {
      (void)view.set_size(std::max<std::uint32_t>(book.sheets[shown].rows, 5),
                          std::max<std::uint32_t>(book.sheets[shown].cols, 4));
    }
    const std::size_t at = book.sheets.empty() ? 0 : shown + 1;
    book.sheets.insert(book.sheets.begin() + static_cast<std::ptrdiff_t>(at), std::move(view));
    book.active = at;
  });
  state().install(std::move(next));
  return {};
}

Status Document::rename_sheet(std::string_view old_name, std::string_view new_name) {
  const auto index = sheet_index(old_name);
  if (!index) return std::unexpected(Error::fixed("Foglio inesistente."));
  if (auto ok = check_name(new_name, index); !ok) return ok;
  const std::string old_text = wb().sheets[*index]->name;
  auto done = run(old_text, {}, tabulex_core::addr::RangeRef::cell({}), "sheet.rename",
                  nlohmann::json{{"sheet", *index}, {"name", std::string(new_name)}});
  if (!done) return std::unexpected(done.error());
  // Only the books showing the sheet change; every other block stays shared.
  auto rename_in = [&](BlockList& list) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (!shows(list[i], old_text)) continue;
      list.edit_as<Book>(i, [&](Book& book) {
        for (SheetView& v : book.sheets) {
          if (iequals_ascii(v.name, old_text)) v.name = std::string(new_name);
        }
      });
    }
  };
  rename_in(blocks);
  for (Page& p : pages) rename_in(p.blocks);
  return {};
}

std::optional<Document::ViewAt> Document::view_at(std::string_view sheet) const {
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const auto* book = std::get_if<Book>(&blocks[i]);
    if (!book) continue;
    for (std::size_t v = 0; v < book->sheets.size(); ++v) {
      if (iequals_ascii(book->sheets[v].name, sheet)) return ViewAt{i, v};
    }
  }
  return std::nullopt;
}

Status Document::remove_sheet(std::string_view name) {
  const auto at = view_at(name);
  if (!at) return std::unexpected(Error::fixed("Foglio inesistente."));
  if (std::get<Book>(blocks[at->block]).sheets.size() <= 1) {
    return std::unexpected(Error::fixed("Una cartella deve avere almeno un foglio: per toglierla usa ✖ a sinistra."));
  }
  const std::string sheet = view(*at).name;
  blocks.edit_as<Book>(at->block, [&](Book& book) {
    book.sheets.erase(book.sheets.begin() + static_cast<std::ptrdiff_t>(at->view));
    book.active = std::min(book.active, book.sheets.size() - 1);
  });
  auto next = std::make_shared<Workbook>(wb());
  if (const auto index = sheet_index(sheet)) {
    next->sheets.erase(next->sheets.begin() + static_cast<std::ptrdiff_t>(*index));
    clamp_active_sheet(*next);
  }
  state().install(std::move(next));
  return {};
}

void Document::move_sheet(std::string_view name, int step) {
  const auto found = view_at(name);
  if (!found || (step != -1 && step != 1)) return;
  const std::size_t at = found->view;
  const std::size_t count = std::get<Book>(blocks[found->block]).sheets.size();
  if ((step < 0 && at == 0) || (step > 0 && at + 1 >= count)) return;
  const std::size_t to = step < 0 ? at - 1 : at + 1;
  blocks.edit_as<Book>(found->block, [&](Book& book) {
    std::swap(book.sheets[at], book.sheets[to]);
    book.active = to;
  });
}

void Document::remove_sheets_of(const std::vector<const Book*>& books) {
  std::vector<std::string> names;
  for (const Book* book : books) {
    for (const SheetView& v : book->sheets) names.push_back(v.name);
  }
  auto next = std::make_shared<Workbook>(wb());
  std::erase_if(next->sheets, [&](const auto& sheet) {
    return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return iequals_ascii(n, sheet->name); });
  });
  clamp_active_sheet(*next);
  state().install(std::move(next));
}

std::vector<std::string> Document::all_sheets() const {
  std::vector<std::string> out;
  auto collect = [&](const BlockList& list) {
    for (const Block& b : list) {
      if (const auto* book = std::get_if<Book>(&b)) {
        for (const SheetView& v : book->sheets) out.push_back(v.name);
      }
    }
  };
  collect(blocks);
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (i != active) collect(pages[i].blocks);
  }
  return out;
}

std::vector<std::string> Document::sheet_names() const {
  std::vector<std::string> out;
  for (const auto& sheet : wb().sheets) out.push_back(sheet->name);
  return out;
}

}  // namespace Velmic::doc
