// File commands over the file layer. Every step that can fail runs before the
// session changes, so a failed open or save leaves the documents, the active
// index and the files on disk as they were.
#include "tabulex/engine/cmd/file/file.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "support/base64.hpp"
#include "support/text.hpp"
#include "tabulex/engine/cmd/checks.hpp"
#include "tabulex/engine/cmd/params.hpp"
#include "tabulex/engine/cmd/transaction.hpp"
#include "tabulex/engine/display.hpp"
#include "tabulex/engine/io.hpp"
#include "tabulex/engine/files/kind.hpp"
#include "tabulex/engine/files/open.hpp"
#include "tabulex/engine/files/save.hpp"
#include "tabulex/engine/session.hpp"
#include "tabulex/model/sheet.hpp"
#include "tabulex/model/workbook.hpp"
#include "tabulex/xlsx/sniff.hpp"

namespace tabulex_engine::cmd::file {
namespace {

using nlohmann::json;

const io::CellTexts& engine_texts() {
  static const io::CellTexts texts{display::value_text, display::formula_hidden};
  return texts;
}

EngineError message(std::string text) { return EngineError::message(std::move(text)); }

std::string path_text(const std::filesystem::path& p) {
  const auto u8 = p.u8string();
  return std::string(u8.begin(), u8.end());
}

std::optional<std::vector<std::uint8_t>> base64_decode(std::string_view text) {
  if (text.starts_with("data:")) {
    if (const auto comma = text.find(','); comma != std::string_view::npos) text.remove_prefix(comma + 1);
  }
  return support::base64::decode(text);
}

// The session holds only the empty, unsaved, untouched document it started with.
bool untouched_start(const Session& s) {
  if (s.docs.size() != 1 || s.active != 0) return false;
  const DocState& d = **s.doc();
  if (d.path || d.wb != d.saved || !d.undo.empty()) return false;
  for (const auto& sheet : d.wb->sheets) {
    if (sheet->cells.len() != 0) return false;
  }
  return true;
}

std::string import_note(const std::vector<std::string>& warnings) {
  std::vector<std::string> shown;
  for (const auto& w : warnings) {
    if (w != io::PASSWORD_NOTE) shown.push_back(w);
  }
  std::string text;
  for (std::size_t i = 0; i < shown.size() && i < 5; ++i) text += (i ? "\n\n" : "") + shown[i];
  if (shown.size() > 5) text += fmt::format("\n\n{} additional import warnings.", shown.size() - 5);
  return text;
}

JsonResult save_to(Session& session, const std::string& path) {
  auto doc_r = session.doc();
  if (!doc_r) return std::unexpected(doc_r.error());
  DocState& doc = **doc_r;
  std::optional<io::FileKind> kind = io::kind_from_path(path);
  if (!kind && doc.path && path_text(*doc.path) == path) kind = doc.remembered_kind;
  auto bytes =
      kind ? io::save_bytes_as(*doc.wb, path, *kind, engine_texts()) : io::save_bytes(*doc.wb, path, engine_texts());
  if (!bytes) return std::unexpected(message(bytes.error().display()));
  if (auto w = io::write_file(path, std::vector<std::uint8_t>(bytes->begin(), bytes->end())); !w) {
    return std::unexpected(w.error());
  }
  if (kind == io::FileKind::Xlsx || kind == io::FileKind::Json) {
    doc.saved = doc.wb;
    doc.path = std::filesystem::path(path);
  }
  return json{{"bytes", bytes->size()}, {"path", path}};
}

// Both export rows share one reader; the error names them together.
Result<Export> read_export(const Session& session, const json& params, std::string_view ext) {
  auto path = str_param(params, "path");
  if (!path) return std::unexpected(bad("file.export", "missing `path`"));
  Export out{.path = std::move(*path), .sheet = std::nullopt, .ext = ext};
  if (member(params, "sheet")) {
    auto sheet = target_sheet(session, params);
    if (!sheet) return std::unexpected(sheet.error());
    out.sheet = *sheet;
  }
  return out;
}

}  // namespace

Result<Open> Open::read(const Session&, const json& params) {
  Open out{
      .path = str_param(params, "path"), .bytes = std::nullopt, .name = {}, .password = str_param(params, "password")};
  if (const auto b64 = str_param(params, "base64")) {
    auto decoded = base64_decode(*b64);
    if (!decoded) return std::unexpected(EngineError::invalid("invalid base64"));
    out.bytes.emplace(decoded->begin(), decoded->end());
    out.name = str_param(params, "name").value_or("Book.xlsx");
  } else if (out.path) {
    out.name = *out.path;
  }
  return out;
}

JsonResult Open::act(Session& session) const {
  std::string data;
  if (bytes) {
    data = *bytes;
  } else if (path) {
    for (std::size_t i = 0; i < session.docs.size(); ++i) {
      if (session.docs[i].path && path_text(*session.docs[i].path) == *path) {
        session.active = i;
        return json{{"alreadyOpen", true}, {"index", i}};
      }
    }
    auto read = io::read_file(*path);
    if (!read) return std::unexpected(read.error());
    data.assign(read->begin(), read->end());
  } else {
    session.ui_requests.push_back(UiRequest{"dialog", "open"});
    return json(nullptr);
  }
  const tabulex_xlsx::SniffKind content = tabulex_xlsx::sniff(data);
  auto opened =
      io::open_bytes_with_password(name, data, password ? std::optional<std::string_view>(*password) : std::nullopt,
                                   [](tabulex_model::workbook::Workbook& wb, std::size_t sheet, std::uint32_t row) {
                                     auto_row_height(wb, sheet, row);
                                   });
  if (!opened) return std::unexpected(message(opened.error().display()));
  if (path) {
    if (auto dir = io::source_dir(*path)) opened->wb.source_dir = std::filesystem::path(*dir);
  } else {
    opened->wb.source_dir.reset();
  }

  const auto kind = io::kind_from_path(name);
  const bool import = kind == io::FileKind::Xls || kind == io::FileKind::Xlsb || kind == io::FileKind::Ods ||
                      content == tabulex_xlsx::SniffKind::Xls || content == tabulex_xlsx::SniffKind::Xlsb ||
                      content == tabulex_xlsx::SniffKind::Ods;
  std::string title;
  std::optional<std::filesystem::path> doc_path;
  if (import) {
    title = fmt::format("{} (imported).xlsx", io::file_stem(name).value_or("Book"));
  } else {
    const auto part = io::file_name_part(name);
    title = part && io::valid_utf8(*part) ? *part : "Book";
    if (path && content != tabulex_xlsx::SniffKind::Encrypted) doc_path = std::filesystem::path(*path);
  }
  std::vector<std::string> sheets;
  for (const auto& s : opened->wb.sheets) sheets.push_back(s->name);
  const std::vector<std::string> warnings = opened->warnings;

  if (untouched_start(session)) session.close_document(0);
  DocState doc = DocState::create(std::move(opened->wb), doc_path, title);
  if (!kind && content == tabulex_xlsx::SniffKind::Xlsx) doc.remembered_kind = io::FileKind::Xlsx;
  const std::size_t index = session.add_document(std::move(doc));
  if (const std::string note = import_note(warnings); !note.empty()) {
    session.ui_requests.push_back(UiRequest{"message", note});
  }
  return json{
      {"index", index}, {"sheets", sheets}, {"title", (*session.doc())->display_title()}, {"warnings", warnings}};
}

Result<Save> Save::read(const Session&, const json& params) { return Save{str_param(params, "path")}; }

JsonResult Save::act(Session& session) const {
  std::optional<std::string> to = path;
  if (!to) {
    auto doc_r = session.doc();
    if (doc_r && (*doc_r)->path) to = path_text(*(*doc_r)->path);
  }
  if (!to) {
    session.ui_requests.push_back(UiRequest{"dialog", "saveAs"});
    return json(nullptr);
  }
  if (auto ext = io::extension(*to); ext && support::text::iequals_ascii(*ext, "pdf")) {
    return session.execute("file.exportPdf", json{{"path", *to}});
  }
  return save_to(session, *to);
}

Result<SaveAs> SaveAs::read(const Session&, const json& params) { return SaveAs{str_param(params, "path")}; }

JsonResult SaveAs::act(Session& session) const {
  if (!path) {
    session.ui_requests.push_back(UiRequest{"dialog", "saveAs"});
    return json(nullptr);
  }
  return Save{path}.act(session);
}

Result<SaveBytes> SaveBytes::read(const Session&, const json& params) {
  return SaveBytes{str_param(params, "format").value_or("xlsx")};
}

JsonResult SaveBytes::act(Session& session) const {
  auto doc_r = session.doc();
  if (!doc_r) return std::unexpected(doc_r.error());
  auto bytes = io::save_bytes(*(*doc_r)->wb, "x." + format, engine_texts());
  if (!bytes) return std::unexpected(message(bytes.error().display()));
  const std::string stem = io::file_stem((*doc_r)->display_title()).value_or("Book");
  const std::span<const std::uint8_t> raw(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size());
  return json{
      {"base64", support::base64::encode(raw)}, {"bytes", bytes->size()}, {"name", fmt::format("{}.{}", stem, format)}};
}

Result<ExportCsv> ExportCsv::read(const Session& session, const json& params) {
  auto in = read_export(session, params, "csv");
  if (!in) return std::unexpected(std::move(in.error()));
  return ExportCsv{std::move(*in)};
}

Result<ExportHtml> ExportHtml::read(const Session& session, const json& params) {
  auto in = read_export(session, params, "html");
  if (!in) return std::unexpected(std::move(in.error()));
  return ExportHtml{std::move(*in)};
}

JsonResult Export::act(Session& session) const {
  auto doc_r = session.doc();
  if (!doc_r) return std::unexpected(doc_r.error());
  tabulex_model::workbook::Workbook copy = *(*doc_r)->wb;
  if (sheet) copy.active_sheet = *sheet;
  std::string to = path;
  const std::string suffix = fmt::format(".{}", ext);
  if (!to.ends_with(suffix)) to += suffix;
  auto bytes = io::save_bytes(copy, to, engine_texts());
  if (!bytes) return std::unexpected(message(bytes.error().display()));
  if (auto w = io::write_file(to, std::vector<std::uint8_t>(bytes->begin(), bytes->end())); !w) {
    return std::unexpected(w.error());
  }
  return json{{"bytes", bytes->size()}, {"path", to}};
}

namespace {

using Props = tabulex_model::workbook::DocProps;

// Each property: its parameter key, where the command holds it, where the
// workbook does.
struct PropertyField {
  const char* key;
  std::optional<std::string> Properties::*given;
  std::string Props::*stored;
};

constexpr PropertyField PROPERTY_FIELDS[] = {{"title", &Properties::title, &Props::title},
                                             {"subject", &Properties::subject, &Props::subject},
                                             {"author", &Properties::author, &Props::author},
                                             {"company", &Properties::company, &Props::company},
                                             {"keywords", &Properties::keywords, &Props::keywords},
                                             {"description", &Properties::description, &Props::description}};

}  // namespace

Result<Properties> Properties::read(const Session&, const json& params) {
  Properties out;
  for (const auto& f : PROPERTY_FIELDS) out.*f.given = str_param(params, f.key);
  return out;
}

JsonResult Properties::act(Session& session) const {
  return edit_with<json>(session, [&](Ctx& ctx) -> Result<json> {
    json out = json::object();
    for (const auto& f : PROPERTY_FIELDS) {
      std::string& field = ctx.wb.props.*f.stored;
      if (this->*f.given) field = *(this->*f.given);
      out[f.key] = field;
    }
    return out;
  });
}

JsonResult Options::act(Session& session) const {
  session.ui_requests.push_back(UiRequest{"dialog", "options"});
  auto doc_r = session.doc();
  if (!doc_r) return json{{"calculation", nullptr}};
  const auto& calc = (*doc_r)->wb->calc;
  static constexpr std::string_view MODES[] = {"automatic", "automaticExceptTables", "manual"};
  return json{{"calculation",
               {{"iterative", calc.iterative},
                {"maxChange", calc.max_change},
                {"maxIterations", calc.max_iterations},
                {"mode", MODES[static_cast<std::size_t>(calc.mode)]}}}};
}

}  // namespace tabulex_engine::cmd::file
