// One frame of the window's contents, in the shell's fixed order: shortcuts,
// the title band, the ribbon, the status line, the page list, the page view,
// then the windows and dialogs. Drawing reads the application state and
// returns what the user asked for; the window has `App` run it afterwards.
#pragma once

#include "velmic/app/user_request.hpp"

namespace Velmic {
class App;
}

namespace Velmic::ui {

struct Shell;

[[nodiscard]] UserRequests draw(const App& app, Shell& shell);

// The pieces `draw` calls, each in its own file; each adds what the user
// asked for to `asked`.
void shortcuts(const App& app, UserRequests& asked);
// Draws the ribbon row below `top`; returns its height.
float ribbon_stand_in(const App& app, Shell& shell, float top, UserRequests& asked);
void recent_menu(const App& app, UserRequests& asked);
void save_prompt(const App& app, UserRequests& asked);
void file_dialog(const App& app, Shell& shell, UserRequests& asked);
void about_window(const App& app, Shell& shell, UserRequests& asked);
void keys_window(const App& app, UserRequests& asked);
// The page tabs inside their panel, and the page view inside its scroll area.
void page_tabs(const App& app, Shell& shell, UserRequests& asked);
void page_view(const App& app, Shell& shell, UserRequests& asked);

}  // namespace Velmic::ui
