// File commands over the file layer. Every step that can fail runs before the
// session changes, so a failed open or save leaves the documents, the active
// index and the files on disk as they were.
#include "tabulex/engine/cmd/file_commands.hpp"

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
#include "tabulex/engine/files/sniff.hpp"
#include "tabulex/engine/session.hpp"
#include "tabulex/model/sheet.hpp"
#include "tabulex/model/workbook.hpp"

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

bool untouched_start(const Session& s) {
  if (s.docs.size() != 1 || s.active != 0) return false;
  const DocState& d = s.docs[0];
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
  auto bytes = kind ? io::save_bytes_as(*doc.wb, path, *kind, engine_texts())
                    : io::save_bytes(*doc.wb, path, engine_texts());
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

JsonResult export_as(Session& session, const json& params, std::string_view ext) {
  auto path = str_param(params, "path");
  if (!path) return std::unexpected(bad("file.export", "missing `path`"));
  auto doc_r = session.doc();
  if (!doc_r) return std::unexpected(doc_r.error());
  tabulex_model::workbook::Workbook copy = *(*doc_r)->wb;
  if (params.is_object() && params.contains("sheet")) {
    auto sheet = target_sheet(session, params);
    if (!sheet) return std::unexpected(sheet.error());
    copy.active_sheet = *sheet;
  }
  const std::string suffix = fmt::format(".{}", ext);
  if (!path->ends_with(suffix)) *path += suffix;
  auto bytes = io::save_bytes(copy, *path, engine_texts());
  if (!bytes) return std::unexpected(message(bytes.error().display()));
  if (auto w = io::write_file(*path, std::vector<std::uint8_t>(bytes->begin(), bytes->end())); !w) {
    return std::unexpected(w.error());
  }
  return json{{"bytes", bytes->size()}, {"path", *path}};
}

}  // namespace

JsonResult open_file(Session& session, const json& params) {
  const auto path = str_param(params, "path");
  const auto b64 = str_param(params, "base64");
  std::string name, bytes;
  if (b64) {
    name = str_param(params, "name").value_or("Book.xlsx");
    auto decoded = base64_decode(*b64);
    if (!decoded) return std::unexpected(bad("file.open", "invalid base64"));
    bytes.assign(decoded->begin(), decoded->end());
  } else if (path) {
    for (std::size_t i = 0; i < session.docs.size(); ++i) {
      if (session.docs[i].path && path_text(*session.docs[i].path) == *path) {
        session.active = i;
        return json{{"alreadyOpen", true}, {"index", i}};
      }
    }
    name = *path;
    auto read = io::read_file(*path);
    if (!read) return std::unexpected(read.error());
    bytes.assign(read->begin(), read->end());
  } else {
    session.ui_requests.push_back(UiRequest{"dialog", "open"});
    return json(nullptr);
  }
  const io::ContentKind content = io::sniff(bytes);
  const auto password = str_param(params, "password");
  auto opened = io::open_bytes_with_password(
      name, bytes, password ? std::optional<std::string_view>(*password) : std::nullopt,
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
                      content == io::ContentKind::LegacyWorkbook || content == io::ContentKind::BinaryPackage ||
                      content == io::ContentKind::OpenDocument;
  std::string title;
  std::optional<std::filesystem::path> doc_path;
  if (import) {
    title = fmt::format("{} (imported).xlsx", io::file_stem(name).value_or("Book"));
  } else {
    const auto part = io::file_name_part(name);
    title = part && io::valid_utf8(*part) ? *part : "Book";
    if (path && content != io::ContentKind::Encrypted) doc_path = std::filesystem::path(*path);
  }
  std::vector<std::string> sheets;
  for (const auto& s : opened->wb.sheets) sheets.push_back(s->name);
  const std::vector<std::string> warnings = opened->warnings;

  if (untouched_start(session)) session.close_document(0);
  DocState doc = DocState::create(std::move(opened->wb), doc_path, title);
  if (!kind && content == io::ContentKind::ZipPackage) doc.remembered_kind = io::FileKind::Xlsx;
  const std::size_t index = session.add_document(std::move(doc));
  if (const std::string note = import_note(warnings); !note.empty()) {
    session.ui_requests.push_back(UiRequest{"message", note});
  }
  return json{{"index", index},
              {"sheets", sheets},
              {"title", session.docs[index].display_title()},
              {"warnings", warnings}};
}

JsonResult save_file(Session& session, const json& params) {
  std::optional<std::string> path = str_param(params, "path");
  if (!path) {
    auto doc_r = session.doc();
    if (doc_r && (*doc_r)->path) path = path_text(*(*doc_r)->path);
  }
  if (!path) {
    session.ui_requests.push_back(UiRequest{"dialog", "saveAs"});
    return json(nullptr);
  }
  if (auto ext = io::extension(*path); ext && support::text::iequals_ascii(*ext, "pdf")) {
    return session.execute("file.exportPdf", json{{"path", *path}});
  }
  return save_to(session, *path);
}

JsonResult save_file_as(Session& session, const json& params) {
  if (!str_param(params, "path")) {
    session.ui_requests.push_back(UiRequest{"dialog", "saveAs"});
    return json(nullptr);
  }
  return save_file(session, params);
}

JsonResult save_bytes(Session& session, const json& params) {
  auto doc_r = session.doc();
  if (!doc_r) return std::unexpected(doc_r.error());
  const std::string format = str_param(params, "format").value_or("xlsx");
  auto bytes = io::save_bytes(*(*doc_r)->wb, "x." + format, engine_texts());
  if (!bytes) return std::unexpected(message(bytes.error().display()));
  const std::string stem = io::file_stem((*doc_r)->display_title()).value_or("Book");
  const std::span<const std::uint8_t> raw(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size());
  return json{{"base64", support::base64::encode(raw)},
              {"bytes", bytes->size()},
              {"name", fmt::format("{}.{}", stem, format)}};
}

JsonResult export_csv(Session& session, const json& params) { return export_as(session, params, "csv"); }
JsonResult export_html(Session& session, const json& params) { return export_as(session, params, "html"); }

JsonResult properties(Session& session, const json& params) {
  return edit_with<json>(session, [&](Ctx& ctx) -> Result<json> {
    auto& p = ctx.wb.props;
    const std::pair<const char*, std::string*> fields[] = {{"title", &p.title},       {"subject", &p.subject},
                                                           {"author", &p.author},     {"company", &p.company},
                                                           {"keywords", &p.keywords}, {"description", &p.description}};
    json out = json::object();
    for (const auto& [key, field] : fields) {
      if (auto text = str_param(params, key)) *field = *text;
      out[key] = *field;
    }
    return out;
  });
}

JsonResult options(Session& session, const json&) {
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

JsonResult activate(Session& session, const json& params) {
  const json* value = member(params, "index");
  const auto index = value ? non_negative(*value) : std::nullopt;
  if (!index) return std::unexpected(bad("window.activate", "missing `index`"));
  const std::uint64_t capped = std::min<std::uint64_t>(*index, 4'294'967'295ULL);
  if (capped >= session.docs.size()) return std::unexpected(bad("window.activate", "no such window"));
  session.active = static_cast<std::size_t>(capped);
  return json(nullptr);
}

}  // namespace tabulex_engine::cmd::file
