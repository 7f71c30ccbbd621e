// Index of sections: relationships, shared strings and content types; the
// workbook checks; the workbook part; the package assembly and zip order.
// Structure protection is written without its hash until the password writer
// of the sheet parts lands; the flag itself travels.
#include "tabulex/xlsx/write.hpp"

#include <algorithm>
#include <set>

#include "support/text.hpp"
#include "support/utf8.hpp"
#include "tabulex/formula/printer.hpp"
#include "tabulex/model/sheet.hpp"
#include "tabulex/model/workbook.hpp"
#include "tabulex/xlsx/fmla.hpp"
#include "tabulex/xlsx/styles.hpp"
#include "tabulex/xlsx/theme.hpp"
#include "tabulex/xlsx/xml/text.hpp"

namespace tabulex_xlsx::write {
namespace {

constexpr std::string_view DECL = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
constexpr std::string_view OD_RELS = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr std::string_view MAIN_NS = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

using tabulex_model::sheet::Visibility;
using tabulex_model::workbook::Workbook;

std::size_t scalar_count(std::string_view s) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size();) {
    support::utf8::decode(s, i);
    ++n;
  }
  return n;
}

std::string first_chars(std::string_view s, std::size_t n) {
  std::size_t i = 0;
  for (std::size_t k = 0; k < n && i < s.size(); ++k) support::utf8::decode(s, i);
  return std::string(s.substr(0, i));
}

std::string lower_ascii(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = support::text::ascii_lower(c);
  return out;
}

std::optional<IoError> check(const Workbook& wb) {
  if (wb.sheets.empty()) return IoError::invalid("a workbook needs at least one sheet");
  std::set<std::string> seen;
  for (const auto& sheet : wb.sheets) {
    const std::string& name = sheet->name;
    std::string_view reason;
    if (name.empty()) {
      reason = "is blank";
    } else if (scalar_count(name) > 31) {
      reason = "is longer than 31 characters";
    } else if (name.find_first_of("*/:?[\\]") != std::string::npos) {
      reason = "contains one of : \\ / ? * [ ]";
    } else if (!seen.insert(lower_ascii(name)).second) {
      reason = "is used by another sheet";
    }
    if (!reason.empty()) {
      return IoError::invalid("sheet name \"" + name + "\" " + std::string(reason) +
                              "; rename the sheet before saving as XLSX");
    }
  }
  return std::nullopt;
}

int zip_class(std::string_view name) {
  if (name == "_rels/.rels") return 0;
  if (name.size() >= 9 && name.starts_with("docProps/")) return 1;
  if (name == "xl/workbook.xml") return 2;
  if (name == "xl/_rels/workbook.xml.rels") return 3;
  return 4;
}

std::string defined_names(const Workbook& wb) {
  std::string x;
  std::set<std::pair<std::string, std::optional<std::size_t>>> seen;
  for (const auto& n : wb.names) {
    if (n.name.empty()) continue;
    if (n.scope && *n.scope >= wb.sheets.size()) continue;
    if (!seen.emplace(lower_ascii(n.name), n.scope).second) continue;
    x += "<definedName name=\"" + xml::esc_attr(n.name) + "\"";
    if (n.scope) x += " localSheetId=\"" + std::to_string(*n.scope) + "\"";
    if (n.hidden) x += " hidden=\"1\"";
    if (!n.comment.empty()) x += " comment=\"" + xml::esc_attr(n.comment) + "\"";
    x += ">" + xml::esc(fmla::text_to_file(n.formula)) + "</definedName>";
  }
  for (std::size_t i = 0; i < wb.sheets.size(); ++i) {
    const auto& print = wb.sheets[i]->print;
    const std::string q = tabulex_formula::printer::quote_sheet(wb.sheets[i]->name);
    if (print.print_area) {
      x += "<definedName name=\"_xlnm.Print_Area\" localSheetId=\"" + std::to_string(i) + "\">" +
           xml::esc(q + "!" + abs_range(*print.print_area)) + "</definedName>";
    }
    std::vector<std::string> pieces;
    using tabulex_core::addr::RangeRef;
    if (print.title_cols) {
      pieces.push_back(q + "!" + abs_range(RangeRef::cols(print.title_cols->first, print.title_cols->second)));
    }
    if (print.title_rows) {
      pieces.push_back(q + "!" + abs_range(RangeRef::rows(print.title_rows->first, print.title_rows->second)));
    }
    if (!pieces.empty()) {
      std::string joined = pieces[0];
      if (pieces.size() > 1) joined += "," + pieces[1];
      x += "<definedName name=\"_xlnm.Print_Titles\" localSheetId=\"" + std::to_string(i) + "\">" + xml::esc(joined) +
           "</definedName>";
    }
  }
  return x;
}

std::string calc_pr(const Workbook& wb, bool full_calc) {
  using tabulex_model::workbook::CalcMode;
  const auto& c = wb.calc;
  std::string x = "<calcPr calcId=\"191029\"";
  if (c.mode == CalcMode::AutomaticExceptTables) x += " calcMode=\"autoNoTable\"";
  if (c.mode == CalcMode::Manual) x += " calcMode=\"manual\"";
  if (c.iterative) x += " iterate=\"1\"";
  if (c.iterative || c.max_iterations != 100) x += " iterateCount=\"" + std::to_string(c.max_iterations) + "\"";
  if (c.iterative || !(c.max_change == 0.001)) x += " iterateDelta=\"" + xml::num(c.max_change) + "\"";
  if (c.precision_as_displayed) x += " fullPrecision=\"0\"";
  if (full_calc) x += " fullCalcOnLoad=\"1\"";
  return x + "/>";
}

std::string core_xml(const Workbook& wb) {
  std::string x(DECL);
  x += "<cp:coreProperties "
       "xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
       "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:dcterms=\"http://purl.org/dc/terms/\" "
       "xmlns:dcmitype=\"http://purl.org/dc/dcmitype/\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">";
  const auto el = [&](std::string_view tag, const std::string& v) {
    if (!v.empty()) x += "<" + std::string(tag) + ">" + xml::esc(v) + "</" + std::string(tag) + ">";
  };
  el("dc:title", wb.props.title);
  el("dc:subject", wb.props.subject);
  el("dc:creator", wb.props.author);
  el("cp:keywords", wb.props.keywords);
  el("dc:description", wb.props.description);
  return x + "</cp:coreProperties>";
}

std::string app_xml(const Workbook& wb) {
  std::string x(DECL);
  x += "<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties\" "
       "xmlns:vt=\"http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes\">"
       "<Application>Tabulex</Application>";
  if (!wb.props.company.empty()) x += "<Company>" + xml::esc(wb.props.company) + "</Company>";
  return x + "</Properties>";
}

}  // namespace

// ---- relationships, shared strings, content types ----

std::string Rels::push(std::string kind, std::string_view target, bool external) {
  package::Rel r;
  r.id = "rId" + std::to_string(list_.size() + 1);
  r.kind = std::move(kind);
  r.target = std::string(target);
  r.external = external;
  list_.push_back(std::move(r));
  return list_.back().id;
}

std::string Rels::add(std::string_view type, std::string_view target) {
  if (type == "vbaProject")
    return push("http://schemas.microsoft.com/office/2006/relationships/vbaProject", target, false);
  if (type == "core-properties") {
    return push("http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties", target, false);
  }
  return push(std::string(OD_RELS) + "/" + std::string(type), target, false);
}

std::string Rels::add_external(std::string_view type, std::string_view target) {
  return push(std::string(OD_RELS) + "/" + std::string(type), target, true);
}

std::string Rels::add_uri(std::string_view uri, std::string_view target) {
  return push(std::string(uri), target, false);
}

std::string Rels::xml() const {
  std::string x(DECL);
  x += "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
  for (const auto& r : list_) {
    x += "<Relationship Id=\"" + r.id + "\" Type=\"" + r.kind + "\" Target=\"" + xml::esc_attr(r.target) + "\"";
    if (r.external) x += " TargetMode=\"External\"";
    x += "/>";
  }
  return x + "</Relationships>";
}

std::uint32_t Sst::index(std::string_view text) {
  ++count;
  const auto [it, fresh] = map.try_emplace(std::string(text), static_cast<std::uint32_t>(strings.size()));
  if (fresh) strings.emplace_back(text);
  return it->second;
}

void Out::part(std::string name, std::optional<std::string_view> content_type, std::string bytes) {
  if (content_type) overrides.emplace_back("/" + name, std::string(*content_type));
  parts.emplace_back(std::move(name), std::move(bytes));
}

void Out::default_type(std::string_view ext, std::string_view content_type) {
  defaults.try_emplace(std::string(ext), std::string(content_type));
}

std::string Out::content_types_xml() const {
  std::string x(DECL);
  x += "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">";
  for (const auto& [ext, type] : defaults) {
    x += "<Default Extension=\"" + xml::esc_attr(ext) + "\" ContentType=\"" + xml::esc_attr(type) + "\"/>";
  }
  for (const auto& [name, type] : overrides) {
    x += "<Override PartName=\"" + xml::esc_attr(name) + "\" ContentType=\"" + xml::esc_attr(type) + "\"/>";
  }
  return x + "</Types>";
}

std::string abs_range(const tabulex_core::addr::RangeRef& r) {
  using tabulex_core::addr::col_to_letters;
  const bool all_cols = r.start.col == 0 && r.end.col == 16383;
  const bool all_rows = r.start.row == 0 && r.end.row == 1048575;
  const auto row = [](std::uint32_t x) { return "$" + std::to_string(x + 1); };
  const auto col = [](std::uint32_t x) { return "$" + col_to_letters(x); };
  if (all_cols && !all_rows) return row(r.start.row) + ":" + row(r.end.row);
  if (all_rows && !all_cols) return col(r.start.col) + ":" + col(r.end.col);
  if (r.start == r.end) return col(r.start.col) + row(r.start.row);
  return col(r.start.col) + row(r.start.row) + ":" + col(r.end.col) + row(r.end.row);
}

// ---- the package ----

std::expected<std::string, IoError> write_xlsx(const Workbook& wb, XlsxKind kind) {
  if (auto bad = check(wb)) return std::unexpected(std::move(*bad));
  Out out;
  out.default_type("rels", "application/vnd.openxmlformats-package.relationships+xml");
  out.default_type("xml", "application/xml");
  Rels wb_rels;

  const std::size_t n = wb.sheets.size();
  const bool all_hidden = std::none_of(wb.sheets.begin(), wb.sheets.end(),
                                       [](const auto& s) { return s->visibility == Visibility::Visible; });
  std::size_t active = 0;
  if (wb.active_sheet < n && wb.sheets[wb.active_sheet]->visibility == Visibility::Visible) {
    active = wb.active_sheet;
  } else {
    for (std::size_t i = 0; i < n; ++i) {
      if (wb.sheets[i]->visibility == Visibility::Visible) {
        active = i;
        break;
      }
    }
  }

  std::string sheets;
  for (std::size_t i = 0; i < n; ++i) {
    std::string text = sheet_write::write_sheet(wb, i, i == active, out);
    const std::string num = std::to_string(i + 1);
    out.part("xl/worksheets/sheet" + num + ".xml",
             "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml", std::move(text));
    const std::string rid = wb_rels.add("worksheet", "worksheets/sheet" + num + ".xml");
    const auto vis = wb.sheets[i]->visibility;
    sheets += "<sheet name=\"" + xml::esc_attr(first_chars(wb.sheets[i]->name, 31)) + "\" sheetId=\"" + num + "\"";
    if (!(vis == Visibility::Visible || (all_hidden && i == active))) {
      sheets += vis == Visibility::Hidden ? " state=\"hidden\"" : " state=\"veryHidden\"";
    }
    sheets += " r:id=\"" + rid + "\"/>";
  }

  std::string book(DECL);
  book += "<workbook xmlns=\"" + std::string(MAIN_NS) + "\" xmlns:r=\"" + std::string(OD_RELS) + "\">";
  book += wb.date_system == tabulex_core::date::DateSystem::D1904 ? "<workbookPr date1904=\"1\"/>" : "<workbookPr/>";
  if (wb.protected_structure) book += "<workbookProtection lockStructure=\"1\"/>";
  book += "<bookViews><workbookView activeTab=\"" + std::to_string(active) + "\"/></bookViews><sheets>" + sheets +
          "</sheets>";
  if (const std::string names = defined_names(wb); !names.empty()) book += "<definedNames>" + names + "</definedNames>";
  book += calc_pr(wb, out.full_calc) + "</workbook>";

  auto styles = styles::write_styles(wb, out.dxfs, {});
  out.part("xl/styles.xml", "application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml",
           std::move(styles.xml));
  wb_rels.add("styles", "styles.xml");
  const auto& all = wb.styles.styles();
  if (std::any_of(all.begin(), all.end(), [](const auto& s) { return s.num_fmt.code() == "checkbox"; })) {
    out.part("xl/featurePropertyBag/featurePropertyBag.xml", "application/vnd.ms-excel.featurepropertybag+xml",
             feature_bags::part_xml());
    wb_rels.add_uri("http://schemas.microsoft.com/office/2022/11/relationships/FeaturePropertyBag",
                    "featurePropertyBag/featurePropertyBag.xml");
  }
  out.part("xl/theme/theme1.xml", "application/vnd.openxmlformats-officedocument.theme+xml",
           theme::write_theme(wb.theme));
  wb_rels.add("theme", "theme/theme1.xml");

  std::string sst(DECL);
  sst += "<sst xmlns=\"" + std::string(MAIN_NS) + "\" count=\"" + std::to_string(out.sst.count) + "\" uniqueCount=\"" +
         std::to_string(out.sst.strings.size()) + "\">";
  for (const auto& s : out.sst.strings) sst += "<si>" + xml::t_el(s) + "</si>";
  sst += "</sst>";
  out.part("xl/sharedStrings.xml", "application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml",
           std::move(sst));
  wb_rels.add("sharedStrings", "sharedStrings.xml");

  out.part("xl/workbook.xml", main_content_type(kind), std::move(book));
  if (macro_enabled(kind) && wb.vba_project) {
    wb_rels.add("vbaProject", "vbaProject.bin");
    out.part("xl/vbaProject.bin", "application/vnd.ms-office.vbaProject",
             std::string(wb.vba_project->begin(), wb.vba_project->end()));
  }
  out.part("xl/_rels/workbook.xml.rels", std::nullopt, wb_rels.xml());
  out.part("docProps/core.xml", "application/vnd.openxmlformats-package.core-properties+xml", core_xml(wb));
  out.part("docProps/app.xml", "application/vnd.openxmlformats-officedocument.extended-properties+xml", app_xml(wb));
  Rels pkg_rels;
  pkg_rels.add("officeDocument", "xl/workbook.xml");
  pkg_rels.add("core-properties", "docProps/core.xml");
  pkg_rels.add("extended-properties", "docProps/app.xml");
  out.part("_rels/.rels", std::nullopt, pkg_rels.xml());

  package::ZipOut zip;
  if (auto r = zip.add("[Content_Types].xml", out.content_types_xml()); !r) return std::unexpected(r.error());
  std::stable_sort(out.parts.begin(), out.parts.end(),
                   [](const auto& a, const auto& b) { return zip_class(a.first) < zip_class(b.first); });
  for (const auto& [name, bytes] : out.parts) {
    if (auto r = zip.add(name, bytes); !r) return std::unexpected(r.error());
  }
  return std::move(zip).finish();
}

}  // namespace tabulex_xlsx::write
