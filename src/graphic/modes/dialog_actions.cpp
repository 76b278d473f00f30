/*
 * Passes each request for a dialog on to the dialog layer, together with the session's dialog
 * state or the list to choose from.
 */
#include "graphic/modes/dialog_actions.hpp"

#include "dialogs/choice_list.hpp"
#include "dialogs/colour_editor.hpp"
#include "dialogs/define_menu.hpp"
#include "dialogs/help.hpp"
#include "dialogs/pel_texture_editors.hpp"
#include "graphic/model/model.hpp"
#include "graphic/modes/status.hpp"
#include "graphic/session.hpp"

void open_colour_editor(GraphicSession& s) {
    // The status is refreshed only once the editor has returned and the boundary is back at 0, the
    // same pair of steps that ends enter_graphic_screen.
    colour_editor(s.dialogs, s.colour_editor);
    s.model.after_boundary = 0;
    pick_status(s);
}

void open_pel_size_editor(GraphicSession& s) {
    pel_size_editor(s.dialogs);
}

void open_texture_editor(GraphicSession& s) {
    texture_editor(s.dialogs);
}

void open_define_menu(GraphicSession& s) {
    define_menu(s.dialogs, s.define_menu);
}

void open_help(GraphicSession& s) {
    help_screen(s.dialogs);
}

void open_clear_screen_list(GraphicSession& s) {
    choice_list(s.dialogs, clear_screen_list);
}

void open_wait_list(GraphicSession& s) {
    choice_list(s.dialogs, wait_list);
}
