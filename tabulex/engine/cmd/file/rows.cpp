// The rows of the file command area, in table order. A row names only the
// fields that differ from CommandSpec's defaults (cmd/command.hpp).
#include "tabulex/engine/cmd/areas.hpp"
#include "tabulex/engine/cmd/file/file.hpp"
#include "tabulex/engine/cmd/steps.hpp"

// One row per line, so that the table reads down the page.
// clang-format off
namespace tabulex_engine::cmd::file {

std::vector<CommandSpec> specs() {
  // clang-format off
  return {
      {.id = "file.new", .title = "New Workbook", .menu = {"File"}, .shortcut = "Cmd+N", .params = "{sample?: \"sales\" | \"budget\" | \"grades\"} → index, title", .enabled = always, .handler = run<NewFile>, .undoable = false},
      {.id = "file.open", .title = "Open…", .menu = {"File"}, .shortcut = "Cmd+O", .params = "{path?: \"book.json\"} → index, title, sheets, warnings", .enabled = always, .handler = run<Open>, .undoable = false},
      {.id = "file.save", .title = "Save", .menu = {"File"}, .shortcut = "Cmd+S", .params = "{path?} → path, bytes", .handler = run<Save>, .undoable = false},
      {.id = "file.saveAs", .title = "Save As…", .menu = {"File"}, .shortcut = "Cmd+Shift+S", .params = "{path?} → path, bytes", .handler = run<SaveAs>, .undoable = false},
      {.id = "file.saveBytes", .title = "Encode Workbook", .handler = run<SaveBytes>, .journaled = false, .undoable = false},
      {.id = "file.close", .title = "Close", .menu = {"File"}, .shortcut = "Cmd+W", .params = "{force?: bool} → closed, dirty", .handler = run<Close>, .undoable = false},
      {.id = "file.exportCsv", .title = "Export as CSV", .menu = {"File", "Export"}, .handler = run<ExportCsv>, .undoable = false},
      {.id = "file.exportHtml", .title = "Save as Web Page", .menu = {"File", "Export"}, .handler = run<ExportHtml>, .undoable = false},
      {.id = "file.properties", .title = "Properties", .menu = {"File"}, .handler = run<Properties>},
      {.id = "file.options", .title = "Options", .menu = {"File"}, .enabled = always, .handler = run<Options>, .journaled = false, .undoable = false},
      {.id = "window.activate", .title = "Switch Window", .menu = {"Window"}, .handler = run<WindowActivate>, .check = check<WindowActivate>, .undoable = false},
  };
  // clang-format on
}

}  // namespace tabulex_engine::cmd::file
// clang-format on
