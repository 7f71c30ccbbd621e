// The file area, private to cmd/file/: new and close, open and save in every
// kind, encode, export, properties, options and switching windows. Each
// command is its parameter struct with the steps read, check and act (see
// cmd/command.hpp). The documents' paths, saved markers and the active
// window are written only here and by the session.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "tabulex/engine/cmd/command.hpp"

namespace tabulex_engine::cmd::file {

// "file.new": a new workbook, made active. No sample workbooks are built in.
struct NewFile {
  std::optional<std::string> sample;

  [[nodiscard]] static Result<NewFile> read(const Session& session, const nlohmann::json& params);
  // Refuses every sample by name.
  [[nodiscard]] Result<void> check(const Session& session) const;
  [[nodiscard]] JsonResult act(Session& session) const;
};

// "file.close": the active document; a changed one only with `force`, else
// the host is asked to offer saving.
struct Close {
  bool force = false;

  [[nodiscard]] static Result<Close> read(const Session& session, const nlohmann::json& params);
  [[nodiscard]] JsonResult act(Session& session) const;
};

// "file.open": a file by `path`, or its bytes as `base64` (a data URL too)
// going by `name`; neither asks the host for the open dialog. A path already
// open makes that document active.
struct Open {
  std::optional<std::string> path;
  std::optional<std::string> bytes;  // decoded from `base64`
  std::string name;                  // the name `bytes` go by
  std::optional<std::string> password;

  [[nodiscard]] static Result<Open> read(const Session& session, const nlohmann::json& params);
  [[nodiscard]] JsonResult act(Session& session) const;
};

// "file.save": to `path`, else to the document's own path, else the host is
// asked for the save dialog. A ".pdf" path exports instead.
struct Save {
  std::optional<std::string> path;

  [[nodiscard]] static Result<Save> read(const Session& session, const nlohmann::json& params);
  [[nodiscard]] JsonResult act(Session& session) const;
};

// "file.saveAs": "file.save" to `path`; without one, the save dialog.
struct SaveAs {
  std::optional<std::string> path;

  [[nodiscard]] static Result<SaveAs> read(const Session& session, const nlohmann::json& params);
  [[nodiscard]] JsonResult act(Session& session) const;
};

// "file.saveBytes": the document encoded in `format` (default "xlsx"), as base64.
struct SaveBytes {
  std::string format;

  [[nodiscard]] static Result<SaveBytes> read(const Session& session, const nlohmann::json& params);
  [[nodiscard]] JsonResult act(Session& session) const;
};

// "file.exportCsv" and "file.exportHtml": the active sheet (or `sheet`) to
// `path`, the kind's extension added when missing.
struct Export {
  std::string path;
  std::optional<std::size_t> sheet;
  std::string_view ext;

  [[nodiscard]] JsonResult act(Session& session) const;
};
struct ExportCsv : Export {
  [[nodiscard]] static Result<ExportCsv> read(const Session& session, const nlohmann::json& params);
};
struct ExportHtml : Export {
  [[nodiscard]] static Result<ExportHtml> read(const Session& session, const nlohmann::json& params);
};

// "file.properties": sets the document properties given; answers all six.
struct Properties {
  std::optional<std::string> title;
  std::optional<std::string> subject;
  std::optional<std::string> author;
  std::optional<std::string> company;
  std::optional<std::string> keywords;
  std::optional<std::string> description;

  [[nodiscard]] static Result<Properties> read(const Session& session, const nlohmann::json& params);
  [[nodiscard]] JsonResult act(Session& session) const;
};

// "file.options": asks the host for the options dialog; answers the
// calculation settings.
struct Options {
  [[nodiscard]] JsonResult act(Session& session) const;
};

// "window.activate": makes document `index` the active one.
struct WindowActivate {
  std::uint64_t index = 0;

  [[nodiscard]] static Result<WindowActivate> read(const Session& session, const nlohmann::json& params);
  // Refuses an index past the open documents.
  [[nodiscard]] Result<void> check(const Session& session) const;
  [[nodiscard]] JsonResult act(Session& session) const;
};

}  // namespace tabulex_engine::cmd::file
