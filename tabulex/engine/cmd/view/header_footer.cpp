// Headers and footers of a sheet: whole texts for the odd, first and even
// pages, or one section of one of them edited inside its stored text. Every
// stored text is cut to MAX_HF_CHARS characters.
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "tabulex/engine/cmd/params.hpp"
#include "tabulex/engine/cmd/print/page_codes.hpp"
#include "tabulex/engine/cmd/transaction.hpp"
#include "tabulex/engine/cmd/view/view.hpp"
#include "tabulex/model/sheet.hpp"

namespace tabulex_engine::cmd::view {

using nlohmann::json;
using tabulex_model::features::PrintSettings;

namespace {

constexpr std::size_t MAX_HF_CHARS = 255;

struct TextField {
  std::string_view key;
  std::string PrintSettings::*field;
};

constexpr TextField TEXTS[] = {
    {"header", &PrintSettings::header},
    {"footer", &PrintSettings::footer},
    {"firstHeader", &PrintSettings::first_header},
    {"firstFooter", &PrintSettings::first_footer},
    {"evenHeader", &PrintSettings::even_header},
    {"evenFooter", &PrintSettings::even_footer},
};

// One section to edit, checked before the transaction starts.
struct SectionEdit {
  std::string PrintSettings::*field;
  std::string print::Sections::*section;
  std::string text;
};

Result<std::optional<SectionEdit>> read_section(const json& params) {
  const auto part = str_param(params, "part");
  const auto section = str_param(params, "section");
  if (!part && !section) return std::optional<SectionEdit>{};
  const std::string p = part.value_or("header");
  if (p != "header" && p != "footer") {
    return std::unexpected(EngineError::invalid(fmt::format("`part` must be header or footer, not `{}`", p)));
  }
  const std::string s = section.value_or("center");
  std::string print::Sections::*which = nullptr;
  if (s == "left") {
    which = &print::Sections::left;
  } else if (s == "center" || s == "centre") {
    which = &print::Sections::center;
  } else if (s == "right") {
    which = &print::Sections::right;
  } else {
    return std::unexpected(EngineError::invalid(fmt::format("`section` must be left, center or right, not `{}`", s)));
  }
  const std::string page = str_param(params, "page").value_or("odd");
  const bool header = p == "header";
  std::string PrintSettings::*field = nullptr;
  if (page == "odd" || page == "all") {
    field = header ? &PrintSettings::header : &PrintSettings::footer;
  } else if (page == "even") {
    field = header ? &PrintSettings::even_header : &PrintSettings::even_footer;
  } else if (page == "first") {
    field = header ? &PrintSettings::first_header : &PrintSettings::first_footer;
  } else {
    return std::unexpected(EngineError::invalid(fmt::format("`page` must be odd, even or first, not `{}`", page)));
  }
  return std::optional<SectionEdit>(
      SectionEdit{field, which, print::fields_to_codes(str_param(params, "text").value_or(""))});
}

json settings_json(const PrintSettings& p) {
  return json{{"header", p.header},
              {"footer", p.footer},
              {"differentFirst", p.different_first},
              {"differentOddEven", p.different_odd_even},
              {"firstHeader", p.first_header},
              {"firstFooter", p.first_footer},
              {"evenHeader", p.even_header},
              {"evenFooter", p.even_footer}};
}

}  // namespace

JsonResult header_footer(Session& session, const json& params) {
  auto sheet_index = target_sheet(session, params);
  if (!sheet_index) return std::unexpected(sheet_index.error());
  auto edit = read_section(params);
  if (!edit) return std::unexpected(edit.error());
  return edit_with<json>(session, [&](Ctx& ctx) -> Result<json> {
    auto sheet = ctx.sheet_mut(*sheet_index);
    if (!sheet) return std::unexpected(std::move(sheet.error()));
    PrintSettings& p = (*sheet)->print;
    for (const auto& t : TEXTS) {
      if (auto text = str_param(params, t.key)) p.*t.field = print::first_chars(*text, MAX_HF_CHARS);
    }
    if (auto f = bool_param(params, "differentFirst")) p.different_first = *f;
    if (auto f = bool_param(params, "differentOddEven")) p.different_odd_even = *f;
    if (*edit) {
      const SectionEdit& e = **edit;
      auto sections = print::split_header_footer(p.*e.field);
      sections.*e.section = e.text;
      p.*e.field = print::first_chars(print::join_header_footer(sections), MAX_HF_CHARS);
    }
    return settings_json(p);
  });
}

}  // namespace tabulex_engine::cmd::view
