// One frame of the window's contents, in the shell's fixed order: shortcuts,
// the title band, the ribbon, the status line, the page list, the page view,
// then the windows and dialogs.
#pragma once

namespace Velmic {
class App;
}

namespace Velmic::ui {

struct Shell;

void draw(App& app, Shell& shell);

// The pieces `draw` calls, each in its own file.
void handle_shortcuts(App& app);
// Draws the ribbon row below `top`; returns its height.
float ribbon_stand_in(App& app, Shell& shell, float top);
void recent_menu(App& app);
void save_prompt(App& app);
void file_dialog(App& app, Shell& shell);
void about_window(App& app, Shell& shell);
void keys_window(App& app);

}  // namespace Velmic::ui
