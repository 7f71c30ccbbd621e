// The rows of the file command area, in table order.
#include "tabulex/engine/cmd/areas.hpp"
#include "tabulex/engine/cmd/file_commands.hpp"

namespace tabulex_engine::cmd::file {

std::vector<CommandSpec> specs() {
  return {
      {"Cmd+N", "file.new", "New Workbook", {"File"}, "{sample?: \"sales\" | \"budget\" | \"grades\"} → index, title", always, new_file, true, false},
      {"Cmd+O", "file.open", "Open…", {"File"}, "{path?: \"book.json\"} → index, title, sheets, warnings", always, open_file, true, false},
      {"Cmd+S", "file.save", "Save", {"File"}, "{path?} → path, bytes", has_doc, save_file, true, false},
      {"Cmd+Shift+S", "file.saveAs", "Save As…", {"File"}, "{path?} → path, bytes", has_doc, save_file_as, true, false},
      {std::nullopt, "file.saveBytes", "Encode Workbook", {}, "{}", has_doc, save_bytes, false, false},
      {"Cmd+W", "file.close", "Close", {"File"}, "{force?: bool} → closed, dirty", has_doc, close, true, false},
      {std::nullopt, "file.exportCsv", "Export as CSV", {"File", "Export"}, "{}", has_doc, export_csv, true, false},
      {std::nullopt, "file.exportHtml", "Save as Web Page", {"File", "Export"}, "{}", has_doc, export_html, true, false},
      {std::nullopt, "file.properties", "Properties", {"File"}, "{}", has_doc, properties, true, true},
      {std::nullopt, "file.options", "Options", {"File"}, "{}", always, options, false, false},
      {std::nullopt, "window.activate", "Switch Window", {"Window"}, "{}", has_doc, activate, true, false},
  };
}

}  // namespace tabulex_engine::cmd::file
