/*
 * Opens each dialog with the part of App it works on, giving menu rows and keys functions of one
 * common signature.
 */
#include "graphic/dialog_actions.hpp"

#include "app/app.hpp"
#include "dialogs/choice_list.hpp"
#include "dialogs/colour_editor.hpp"
#include "dialogs/define_menu.hpp"
#include "dialogs/help.hpp"
#include "dialogs/pel_texture_editors.hpp"
#include "graphic/panel.hpp"

void open_colour_editor(App& app) {
    colour_editor(app.dialogs, app.colours);
    // A boundary of 0 switches the after colour off; it is cleared before pick_status so that the
    // status is refreshed with the new state.
    app.graphic.after_boundary = 0;
    pick_status(app);
}

void open_pel_size_editor(App& app) {
    pel_size_editor(app.dialogs);
}

void open_texture_editor(App& app) {
    texture_editor(app.dialogs);
}

void open_define_menu(App& app) {
    define_menu(app.dialogs, app.define_menu);
}

void open_help(App& app) {
    help_screen(app.dialogs);
}

void open_clear_screen_list(App& app) {
    choice_list(app.dialogs, clear_screen_list);
}

void open_wait_list(App& app) {
    choice_list(app.dialogs, wait_list);
}
