#include "dialogs/text_entry.hpp"

#include "core/messages.hpp"
#include "dialogs/dialog_session.hpp"
#include "platform/platform.hpp"
#include "platform/pointer.hpp"
#include "platform/shift_jis.hpp"
#include "ui/input.hpp"
#include "ui/popup.hpp"
#include "ui/text.hpp"
#include "ui/ui.hpp"

#include <algorithm>
#include <string>

namespace {

// The TYPE line must stay a line the buffer holds and a file reads back as
// one: 255 characters with its "TYPE \"" and "\n". A double-byte character
// is kept whole or not at all.
size_t fitting_text_length(std::string_view text) {
    constexpr size_t longest = 255 - std::char_traits<char>::length("TYPE \"\n");
    size_t length = 0;
    while (length < text.size()) {
        const size_t next = length + (sjis_lead_byte(static_cast<uint8_t>(text[length])) ? 2 : 1);
        if (next > longest) break;
        length = next;
    }
    return std::min(length, text.size());
}

} // namespace

std::optional<std::string> text_prompt(DialogSession& s) {
    pointer_show(s.ui.platform, 0);
    Popup popup{text_entry_place, std::nullopt, nullptr};
    PopupScope line_popup(s.ui, popup);
    Console& con = s.ui.platform.console;
    gfx_line(s.ui.platform.screen, 0, 351, 639, 351, 7);
    s.console_keys();
    con_puts(con, "\x1b[>5l\x1b[>1l");
    text_at(s.ui, {0, 0}, tr("Text:"));
    std::string line;
    const bool typed = read_typed_line(s.ui, line);
    con_puts(con, "\x1b[>5h\x1b[>1h");
    s.editor_keys();
    if (!typed) return std::nullopt; // abandoned: the text store keeps the last text
    line.resize(std::min({line.find('\n'), line.size(), text_store_size - 1}));
    line.resize(fitting_text_length(line));
    return line;
}
