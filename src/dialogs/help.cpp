#include "dialogs/help.hpp"

#include "buffer/text_buffer.hpp"
#include "core/keys.hpp"
#include "core/settings.hpp"
#include "dialogs/dialog_session.hpp"
#include "picture/picture_state.hpp"
#include "platform/platform.hpp"
#include "platform/pointer.hpp"
#include "ui/popup.hpp"
#include "ui/selection.hpp"
#include "ui/text.hpp"
#include "ui/ui.hpp"

namespace {

constexpr PopupPlace help_bottom_place{0, 24, 80, 1, 0, 0};
constexpr PopupPlace help_text_place{8, 14, 64, 10, 0, 7};
constexpr int help_rows = 10;

void show_help_lines(DialogSession& s) {
    int16_t row = 0;
    for (const std::string& line : s.help_lines(help_rows))
        text_at(s.ui, {0, row++}, expand_line(line, help_text_place.width));
}

// The keys that only close the help.
bool closes_only(int key) {
    return key == key_bs || key == key_return || key == key_space || key == 'h' || key == 'H';
}

} // namespace

void help_screen(DialogSession& s) {
    pointer_show(s.ui.platform, 0);
    int key = 0;
    {
        Popup bottom{help_bottom_place, std::nullopt, nullptr};
        PopupScope bottom_row(s.ui, bottom);
        gfx_line(s.ui.platform.screen, 0, 383, 639, 383, 7);
        Popup text{help_text_place, std::nullopt, nullptr};
        PopupScope help(s.ui, text);
        popup_locate(s.ui, 0, 0);
        con_puts(s.ui.platform.console, "\x1b[>1l");
        show_help_lines(s);
        key = s.wait_tracked().key;
        con_puts(s.ui.platform.console, "\x1b[>1h");
    }
    if (!closes_only(key)) unget_key(s.ui, key);
    pointer_show(s.ui.platform, 1);
}
