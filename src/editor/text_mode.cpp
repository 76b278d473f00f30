#include "editor/text_mode.hpp"

#include "app/app.hpp"
#include "editor/function_keys.hpp"

void restore_text_mode(App& app) {
    if (!app.command.text_mode_restore) {
        app.command.text_mode_restore = true;
        gfx_display(app.platform.screen, false);
        text_display(app.platform.screen, true);
    }
    restore_system_keys(app);
}
