#include "graphic/graphic_mode.hpp"

#include "core/interrupt.hpp"
#include "graphic/model/model.hpp"
#include "graphic/modes/editing.hpp"
#include "graphic/session.hpp"
#include "platform/platform.hpp"
#include "platform/window_console.hpp"
#include "ui/mode.hpp"
#include "ui/ui.hpp"

// Enter (the editing mode's start draws the screen), run the editing mode
// graphic mode was left in, leave.
void graphic_mode(GraphicSession& s, StartCursor start) {
    WindowConsoleScope console(s.ui.platform);
    if (s.ui.platform.window) s.ui.platform.window->take_closed();
    if (start.x) s.model.cursor.x = *start.x;
    if (start.y) s.model.cursor.y = *start.y;
    try {
        run_modal(s.ui, *s.modes.editing);
    } catch (const Interrupted&) {
        leave_graphic_screen(s);
        throw;
    }
    leave_graphic_screen(s);
}
