// File-area handlers built so far: a new workbook, closing a document, and
// opening and saving the model's own JSON file. Package and text kinds come
// with the package layer.
#include <filesystem>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "tabulex/engine/io.hpp"
#include "tabulex/model/sheet.hpp"
#include "tabulex/model/workbook.hpp"
#include "tabulex/model/workbook_json.hpp"

#include "tabulex/engine/cmd/areas.hpp"
#include "tabulex/engine/cmd/params.hpp"
#include "tabulex/engine/session.hpp"

namespace tabulex_engine::cmd::file {

using nlohmann::json;

JsonResult new_file(Session& session, const json& params) {
  if (const auto sample = str_param(params, "sample")) {
    return std::unexpected(bad("file.new", "unknown sample `" + *sample + "`"));
  }
  const std::size_t index = session.new_workbook();
  json out = json::object();
  out["index"] = index;
  out["title"] = session.docs[index].display_title();
  return out;
}

JsonResult close(Session& session, const json& params) {
  auto doc_r = session.doc();
  if (!doc_r) return std::unexpected(doc_r.error());
  const bool force = bool_param(params, "force").value_or(false);
  if ((*doc_r)->dirty() && !force) {
    session.ui_requests.push_back(UiRequest{"dialog", "saveChanges"});
    return json{{"closed", false}, {"dirty", true}};
  }
  session.close_document(session.active);
  return json{{"closed", true}};
}

namespace {

bool untouched_start(const Session& session) {
  if (session.docs.size() != 1 || session.active != 0) return false;
  const auto& d = session.docs[0];
  if (d.path || d.dirty() || !d.undo.empty()) return false;
  for (const auto& sheet : d.wb->sheets) {
    if (sheet->cells.len() > 0) return false;
  }
  return true;
}

std::string file_name(const std::string& path) {
  const auto name = std::filesystem::path(path).filename().string();
  return name.empty() ? path : name;
}

JsonResult save_to(Session& session, const std::string& path) {
  auto doc_r = session.doc();
  if (!doc_r) return std::unexpected(doc_r.error());
  DocState& doc = **doc_r;
  auto kind = io::kind_from_path(path);
  if (!kind && doc.path && doc.path->string() == path) kind = doc.remembered_kind;
  if (!kind) {
    return std::unexpected(EngineError::message(
        fmt::format("{}: unknown file format. Save as .xlsx, .csv, .tsv, .json or .html.", file_name(path))));
  }
  if (*kind != io::FileKind::Json) {
    return std::unexpected(EngineError::message(fmt::format("{}: saving in this format is not available in this version", file_name(path))));
  }
  std::string text;
  if (auto w = tabulex_model::workbook::write_json(*doc.wb, text); !w) {
    return std::unexpected(EngineError::message(w.error().to_string()));
  }
  const std::vector<std::uint8_t> bytes(text.begin(), text.end());
  if (auto w = io::write_file(path, bytes); !w) return std::unexpected(w.error());
  doc.saved = doc.wb;
  doc.path = path;
  return json{{"bytes", bytes.size()}, {"path", path}};
}

}  // namespace

JsonResult open(Session& session, const json& params) {
  const auto path = str_param(params, "path");
  if (!path) {
    if (str_param(params, "base64")) {
      return std::unexpected(EngineError::message("opening from base64 is not available in this version"));
    }
    session.ui_requests.push_back(UiRequest{"dialog", "open"});
    return nullptr;
  }
  for (std::size_t i = 0; i < session.docs.size(); ++i) {
    if (session.docs[i].path && session.docs[i].path->string() == *path) {
      session.active = i;
      return json{{"alreadyOpen", true}, {"index", i}};
    }
  }
  auto bytes = io::read_file(*path);
  if (!bytes) return std::unexpected(bytes.error());
  const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  const auto kind = io::kind_from_path(*path);
  const auto first = text.find_first_not_of(" \t\r\n");
  const bool looks_json = first != std::string_view::npos && text[first] == '{';
  if (!(kind == io::FileKind::Json || (!kind && looks_json))) {
    return std::unexpected(EngineError::message(fmt::format("{}: opening this format is not available in this version", file_name(*path))));
  }
  auto wb = tabulex_model::workbook::open_model_json(text);
  if (!wb) return std::unexpected(EngineError::message(std::move(wb.error())));
  if (auto dir = io::source_dir(*path)) wb->source_dir = std::filesystem::path(*dir);
  if (untouched_start(session)) session.close_document(0);
  json sheets = json::array();
  for (const auto& sheet : wb->sheets) sheets.push_back(sheet->name);
  const std::string title = file_name(*path);
  const std::size_t index = session.add_document(DocState::create(std::move(*wb), std::filesystem::path(*path), title));
  return json{{"index", index}, {"title", session.docs[index].display_title()}, {"sheets", sheets}, {"warnings", json::array()}};
}

JsonResult save(Session& session, const json& params) {
  std::optional<std::string> path = str_param(params, "path");
  if (!path && session.active < session.docs.size() && session.docs[session.active].path) {
    path = session.docs[session.active].path->string();
  }
  if (!path) {
    session.ui_requests.push_back(UiRequest{"dialog", "saveAs"});
    return nullptr;
  }
  return save_to(session, *path);
}

JsonResult save_as(Session& session, const json& params) {
  const auto path = str_param(params, "path");
  if (!path) {
    session.ui_requests.push_back(UiRequest{"dialog", "saveAs"});
    return nullptr;
  }
  return save_to(session, *path);
}

}  // namespace tabulex_engine::cmd::file
