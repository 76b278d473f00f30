#include "dialogs/help.hpp"

#include "app/app.hpp"
#include "core/keys.hpp"
#include "dialogs/list_window.hpp"
#include "graphic/cursor.hpp"
#include "platform/pointer.hpp"
#include "ui/popup.hpp"
#include "ui/selection.hpp"
#include "ui/text.hpp"
#include "ui/ui.hpp"

namespace {

constexpr PopupPlace help_bottom_place{0, 24, 80, 1, 0, 0};
constexpr PopupPlace help_text_place{8, 14, 64, 10, 0, 7};
constexpr int help_rows = 10;

void show_help_lines(App& app) {
    if (begin_macro_listing(app, "ghelp") != Status::done) return;
    std::string line;
    for (int16_t row = 0; row < help_rows && next_macro_listing_line(app, line); ++row) {
        popup_locate(app.ui, 0, row);
        con_puts(app.platform.console, expand_line(line, help_text_place.width));
    }
    app.macros.listing = {};
}

// The keys that only close the help.
bool closes_only(int key) {
    return key == key_bs || key == key_return || key == key_space || key == 'h' || key == 'H';
}

} // namespace

void help_screen(App& app) {
    pointer_show(app.platform, 0);
    int key = 0;
    {
        Popup bottom{help_bottom_place, std::nullopt, nullptr};
        PopupScope bottom_row(app.ui, bottom);
        gfx_line(app.platform.screen, 0, 383, 639, 383, 7);
        Popup text{help_text_place, std::nullopt, nullptr};
        PopupScope help(app.ui, text);
        popup_locate(app.ui, 0, 0);
        con_puts(app.platform.console, "\x1b[>1l");
        show_help_lines(app);
        key = track_key(app);
        con_puts(app.platform.console, "\x1b[>1h");
    }
    if (!closes_only(key)) key_unget(app.platform, key);
    pointer_show(app.platform, 1);
}
