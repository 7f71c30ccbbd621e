// velmic [document]: removes the print pages of earlier runs, builds the
// application state (settings, interface language, empty document), opens
// the window with its renderer, opens the document named on the command
// line, and runs the frame loop until the window closes. Settings are
// written as they change, never here.
#include <cstdio>

#include "velmic/app/app.hpp"
#include "velmic/app/print_file.hpp"
#include "velmic/ui/window.hpp"

int main(int argc, char** argv) {
  Velmic::remove_old_print_files();
  Velmic::App app(Velmic::make_document(), Velmic::settings::Settings::load());
  auto window = Velmic::ui::Window::open(app);
  if (!window) {
    std::fprintf(stderr, "%s\n", window.error().c_str());
    return 1;
  }
  if (argc > 1) app.open_path(argv[1]);
  while ((*window)->step()) {
  }
  return 0;
}
