/*
 * Shows a help text over the lower screen, waits for one key and puts that key back into the input
 * when it means more than closing. The lines come from the session's macro if it has one,
 * otherwise from a built-in key summary that is translated, cut at its newlines and kept in the
 * session for the next opening. Two nested pop-ups hold the bottom row and the text; both have
 * closed before the key is put back.
 */
#include "dialogs/help.hpp"

#include "buffer/text_buffer.hpp"
#include "core/keys.hpp"
#include "core/messages.hpp"
#include "core/settings.hpp"
#include "dialogs/dialog_session.hpp"
#include "picture/picture_state.hpp"
#include "platform/platform.hpp"
#include "platform/pointer.hpp"
#include "ui/popup.hpp"
#include "ui/selection.hpp"
#include "ui/text.hpp"
#include "ui/ui.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr PopupPlace help_bottom_place{0, 24, 80, 1, 0, 0};
constexpr PopupPlace help_text_place{8, 14, 64, 10, 0, 7};
// Must match the height in help_text_place: it limits the macro's lines as well as the summary's
// rows.
constexpr int help_rows = 10;

// The help without a macro ghelp: a summary of the keys, a row a line.
constexpr const char* key_summary = N_(
    "L \x90\xFC  K \x90\xDC\x82\xEA\x90\xFC  P \x91\xBD\x8A\x70\x8C\x60  A \x89\x7E\x8C\xCA  F "
    "\x93\x68\x82\xE8\x89\x7E\x8C\xCA  B \x94\xA0  R \x93\x68\x82\xE8\x94\xA0\n"
    "Ctrl-B/Ctrl-R \x91\xC8\x89\x7E  , \x83\x74\x83\x42\x81\x5B\x83\x8B\x83\x68  ~ "
    "\x93\x5F\x97\xF1  Y \x95\xB6\x8E\x9A\n"
    "Return/\x83\x4E\x83\x8A\x83\x62\x83\x4E \x93\x5F\x82\xF0\x92\x75\x82\xAD  "
    "BS/\x89\x45\x83\x4E\x83\x8A\x83\x62\x83\x4E \x93\x5F\x82\xF0\x96\xDF\x82\xB7  E/DEL "
    "\x8D\xED\x8F\x9C\n"
    "S/Space \x83\x73\x83\x62\x83\x4E  J \x83\x75\x83\x8D\x83\x62\x83\x4E  N \x8B\xE9\x8C\x60  U "
    "\x83\x8B\x81\x5B\x83\x79  C \x90\x46  D \x92\xE8\x8B\x60\n"
    "X \x83\x65\x83\x4E\x83\x58\x83\x60\x83\x83  Z \x83\x79\x83\x8B\x83\x54\x83\x43\x83\x59  O "
    "\x89\xE6\x96\xCA\x8F\xC1\x8B\x8E  W \x91\xD2\x82\xBF  G \x95\xE2\x8F\x95\x90\xFC  M "
    "\x98\x41\x91\xB1\n"
    "V/\x83\x7A\x83\x43\x81\x5B\x83\x8B \x8A\x67\x91\xE5  Ctrl-Z \x94\xBC\x95\xAA  Ctrl-V "
    "\x95\x57\x8F\x80  Q \x8D\xC4\x95\x60\x89\xE6  [ ] _ \x94\xCD\x88\xCD\n"
    "Ctrl-E/Ctrl-X \x91\x4F/\x8E\x9F\x82\xCC\x90\x7D\x8C\x60  Ctrl-K "
    "\x94\xCD\x88\xCD\x82\xCC\x96\xBD\x97\xDF  - / I \x90\xD8\x91\xD6\n"
    "? H \x83\x77\x83\x8B\x83\x76  T \x83\x65\x83\x58\x83\x67  . \x8F\x49\x97\xB9  Ctrl-C "
    "\x94\xB2\x82\xAF\x82\xE9  ESC \x89\x70\x8E\x9A \x83\x7D\x83\x4E\x83\x8D\n"
    "\x83\x7D\x83\x4E\x83\x8D ghelp "
    "\x82\xAA\x82\xA0\x82\xEA\x82\xCE\x81\x41\x82\xB1\x82\xCC\x97\x76\x96\xF1\x82\xCC\x91\xE3\x82"
    "\xED\x82\xE8\x82\xC9\x82\xBB\x82\xEA\x82\xF0\x95\x5C\x8E\xA6\x82\xB5\x82\xDC\x82\xB7\x81\x42\n"
    "\x82\xC7\x82\xCC\x83\x4C\x81\x5B\x82\xC5\x82\xE0\x95\xC2\x82\xB6\x82\xDC\x82\xB7\x81\x42\x96"
    "\xBD\x97\xDF\x82\xCC\x83\x4C\x81\x5B\x82\xCD\x82\xBB\x82\xCC\x82\xDC\x82\xDC\x8E\xC0\x8D\x73"
    "\x82\xB3\x82\xEA\x82\xDC\x82\xB7\x81\x42");

// The summary's rows as shown, cut and widened once for each text the
// language gives: each opening of the help redid them.
const std::vector<std::string>& summary_rows(DialogSession& s) {
    std::string_view text = tr(key_summary);
    std::vector<std::string>& rows = s.help_summary.rows;
    // The stored text is a copy, so a change of language shows up here as a difference and the
    // rows are made again.
    if (!rows.empty() && text == s.help_summary.text) return rows;
    s.help_summary.text = text;
    rows.clear();
    while (!text.empty() && rows.size() < help_rows) {
        // The last line has no newline: find then gives npos, which the min turns into the rest of
        // the text. "ab\ncd" gives "ab", drops three characters, then gives "cd" and ends empty.
        const size_t end = std::min(text.find('\n'), text.size());
        rows.push_back(expand_line(text.substr(0, end), help_text_place.width));
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return rows;
}

void show_help_lines(DialogSession& s) {
    int16_t row = 0;
    // A macro that exists but has no lines still counts, and leaves the panel blank; only a
    // missing macro brings the summary.
    if (const std::optional<std::vector<std::string>> macro = s.help_lines(help_rows)) {
        for (const std::string& line : *macro)
            text_at(s.ui, {0, row++}, expand_line(line, help_text_place.width));
        return;
    }
    for (const std::string& line : summary_rows(s)) text_at(s.ui, {0, row++}, line);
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
        // Console mode 1 is reset while the help shows and set again after the key, before the
        // pop-ups close.
        con_puts(s.ui.platform.console, "\x1b[>1l");
        show_help_lines(s);
        key = s.wait_tracked().key;
        con_puts(s.ui.platform.console, "\x1b[>1h");
    }
    // Done after the inner block, so the command this key starts finds the pop-ups already gone.
    if (!closes_only(key)) unget_key(s.ui, key);
    pointer_show(s.ui.platform, 1);
}
