/*
 * Skips both display switches while the flag is already set, but restores the system keys every
 * time.
 */
#include "editor/text_mode.hpp"

#include "editor/editor_session.hpp"
#include "editor/function_keys.hpp"

void restore_text_mode(EditorSession& s) {
    if (!s.command.text_mode_restore) {
        s.command.text_mode_restore = true;
        gfx_display(s.platform.screen, false);
        text_display(s.platform.screen, true);
    }
    restore_system_keys(s);
}
