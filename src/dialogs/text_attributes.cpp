/*
 * Edits character spacing, path, rotation, field size and scrolling on a work copy, and writes
 * script lines for what differs from the picture state. Each Return goes through text_panel_click,
 * which changes the copy or reports a confirmation, and the panel is then redrawn from the copy or
 * written out and closed. The picture state is updated after the lines have been put into the
 * script, so the two stay in step. The click zones, frames and text rows share one grid of
 * 16-pixel rows and have to be changed together.
 */
#include "dialogs/text_attributes.hpp"

#include "buffer/text_buffer.hpp"
#include "core/keys.hpp"
#include "core/messages.hpp"
#include "core/settings.hpp"
#include "dialogs/dialog_lines.hpp"
#include "dialogs/dialog_session.hpp"
#include "picture/picture_state.hpp"
#include "picture/unit.hpp"
#include "platform/platform.hpp"
#include "platform/pointer.hpp"
#include "platform/shift_jis.hpp"
#include "ui/popup.hpp"
#include "ui/selection.hpp"
#include "ui/text.hpp"
#include "ui/ui.hpp"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

// 18 by 15 cells give the 144 by 240 pixels that the zones below divide up: rows 0-11 for the
// choices, 12 for the sizes, 13 and 14 for scrolling.
constexpr PopupPlace panel_place{26, 7, 18, 15, 0, 7};
constexpr int16_t text_panel_x = 8 * panel_place.column, text_panel_y = 16 * panel_place.row;

// The group names, read downwards in column 0, two columns a row (one
// full-width character): character spacing, path and rotation.
struct GroupName {
    int first_row, rows;
    const char* text;
};
constexpr GroupName group_names[] = {
    {0, 4, N_("\x95\xb6\x8e\x9a\x8a\xd4\x8a\x75")}, // 文字間隔
    {4, 3, N_("\x8d\x73\x95\xfb\x8c\xfc")},         // 行方向
    {8, 4, N_("\x95\xb6\x8e\x9a\x95\xfb\x8c\xfc")}, // 文字方向
};

// Group g takes rows 4g to 4g + 3, and a label's index is the value stored through the member
// pointer. So row 6 is group 1, value 2: path up.
struct Group {
    uint8_t PictureState::*value;
    const char* labels[4];
};
constexpr Group groups[3] = {
    {&PictureState::spacing, {N_("0: 1"), N_("1: 1.25"), N_("2: 1.5"), N_("3: Proportional")}},
    {&PictureState::path,
     {N_("0: \x89\x45"), N_("1: \x8d\xb6"), N_("2: \x8f\xe3"),
      N_("3: \x89\xba")}}, // right, left, up, down
    {&PictureState::rotation,
     {N_("0: \x90\xb3\x97\xa7"), N_("1: \x8d\xb6\x8c\xfc\x82\xab"),
      N_("2: \x8b\x74\x82\xb3\x82\xdc"),
      N_("3: \x89\x45\x8c\xfc\x82\xab")}}, // upright, facing left, upside down, facing right
};

// Takes pixels counted from the panel's corner and gives screen pixels, the form in which pointer
// positions arrive.
Rect zone(int x0, int y0, int x1, int y1) {
    return {static_cast<int16_t>(text_panel_x + x0), static_cast<int16_t>(text_panel_y + y0),
            static_cast<int16_t>(text_panel_x + x1), static_cast<int16_t>(text_panel_y + y1)};
}
Rect choice_zone(int row) {
    // Starts one line above the text row, so neighbours overlap by a line: row 1 covers 15 to 31
    // and row 2 covers 31 to 47.
    return zone(0, 16 * row - 1, 143, 16 * row + 15);
}
const Rect scroll_on_zone = zone(0, 207, 143, 223), scroll_off_zone = zone(0, 223, 143, 239);

// Each size has two zones side by side on row 12, the left one to grow it and the right one to
// shrink it.
struct SizeZone {
    Rect rect;
    int16_t PictureState::*size;
    int sign;
};
const SizeZone size_zones[] = {
    {zone(0, 191, 31, 207), &PictureState::field_width, +1},
    {zone(32, 191, 71, 207), &PictureState::field_width, -1},
    {zone(72, 191, 103, 207), &PictureState::field_height, +1},
    {zone(104, 191, 143, 207), &PictureState::field_height, -1},
};

void panel_text(DialogSession& s, int column, int row, std::string_view text, Video video) {
    popup_locate(s.ui, static_cast<int16_t>(column), static_cast<int16_t>(row));
    put_label(s.ui, text, video);
}

// The length of the text's first two columns: a double-byte character, or
// up to two single-byte ones (a double-byte character is never split).
size_t two_columns(std::string_view text) {
    const auto lead = [&](size_t i) { return sjis_lead_byte(static_cast<uint8_t>(text[i])); };
    // The size test comes first, so an empty text gives 0 and lead is not asked about a byte that
    // is not there.
    if (text.size() < 2 || lead(0)) return std::min<size_t>(2, text.size());
    // A single-byte character followed by a double-byte one is taken alone, leaving its second
    // column unused.
    return lead(1) ? 1 : 2;
}

// The name down its rows, two columns a row.
void show_group_name(DialogSession& s, const GroupName& name) {
    std::string_view text = tr(name.text);
    // Stops at the group's last row or at the end of the text, so a longer translation is cut
    // instead of running into the next group.
    for (int row = name.first_row; row < name.first_row + name.rows && !text.empty(); ++row) {
        const size_t piece = two_columns(text);
        panel_text(s, 0, row, text.substr(0, piece), Video::normal);
        text.remove_prefix(piece);
    }
}

void box(DialogSession& s, const Rect& r) {
    gfx_box(s.ui.platform.screen, r.x0, r.y0, r.x1, r.y1, 7);
}

void draw_panel(DialogSession& s) {
    for (int g = 0; g < 3; ++g) {
        // The outer frame holds the four choices and the inner one the name column. Group 1 runs
        // from y 63 to 127, sharing its edge lines with the frames above and below.
        box(s, zone(0, 64 * g - 1, 143, 64 * g + 63));
        box(s, zone(0, 64 * g - 1, 15, 64 * g + 63));
    }
    box(s, zone(0, 191, 72, 207));
    box(s, zone(72, 191, 143, 207));
    box(s, zone(0, 207, 143, 239));
    for (const GroupName& name : group_names) show_group_name(s, name);
}

void show_text_attributes(DialogSession& s, const PictureState& work) {
    for (int g = 0; g < 3; ++g)
        for (int v = 0; v < 4; ++v)
            panel_text(s, 3, 4 * g + v, tr(groups[g].labels[v]),
                       work.*groups[g].value == v ? Video::reverse : Video::normal);
    UnitText width, height;
    char sizes[32];
    // Padding to five characters wipes what is left of a longer number shown before.
    std::snprintf(sizes, sizeof sizes, "x:%-5s  y:%-5s", unit_to_text(width, work.field_width),
                  unit_to_text(height, work.field_height));
    panel_text(s, 1, 12, sizes, Video::normal);
    panel_text(s, 1, 13, tr("SCROLL ON"), work.scroll ? Video::reverse : Video::normal);
    panel_text(s, 1, 14, tr("SCROLL OFF"), work.scroll ? Video::normal : Video::reverse);
}

// The TEXT line carries the state's attributes 4-6, which the panel leaves
// as they are.
void emit_text_attributes(DialogSession& s, const PictureState& work) {
    PictureState& p = s.picture;
    LineBatch batch;
    for (const std::string& line : text_attribute_lines(work, p))
        batch.add(line, line.starts_with("TEXT") ? 5 : 0);
    // When nothing differs or the lines could not be put, the picture state stays untouched, so a
    // later attempt finds the same differences.
    if (batch.empty() || !batch.put(s)) return;
    p.spacing = work.spacing;
    p.path = work.path;
    p.rotation = work.rotation;
    p.field_width = work.field_width;
    p.field_height = work.field_height;
    p.scroll = work.scroll;
}

Answer panel_key(DialogSession& s, PictureState& work, const Event& e) {
    if (leaves_dialog(e.key)) return Answer::leave;
    switch (e.key) {
    case key_bs:
    case key_space: emit_text_attributes(s, work); return Answer::leave;
    case '0':
        // Drops the edits made so far by copying the picture state again.
        work = s.picture;
        show_text_attributes(s, work);
        return Answer::stay;
    case key_return:
        // A Return on the choice already in force counts as confirmation, so choosing a value and
        // pressing Return again on the same spot writes it.
        if (text_panel_click(work, s.settings.step, e.at.x, e.at.y) == TextClick::confirm) {
            emit_text_attributes(s, work);
            return Answer::leave;
        }
        show_text_attributes(s, work);
        return Answer::stay;
    default: return Answer::stay;
    }
}

} // namespace

// Works on pixels and the state alone, without drawing. With path 2, a click on row 5 sets path 1
// and stays, while a click on row 6 confirms.
TextClick text_panel_click(PictureState& work, int16_t step, int16_t x, int16_t y) {
    for (int g = 0; g < 3; ++g)
        for (int v = 0; v < 4; ++v) {
            if (!point_in_rect(choice_zone(4 * g + v), x, y)) continue;
            uint8_t& value = work.*groups[g].value;
            if (value == v) return TextClick::confirm;
            value = static_cast<uint8_t>(v);
            // Ends the search in this group, so a line shared by two of its choices belongs to the
            // upper one.
            break;
        }
    if (point_in_rect(scroll_on_zone, x, y)) work.scroll = 1;
    // Tested last, so the line that both scroll zones share turns scrolling off.
    if (point_in_rect(scroll_off_zone, x, y)) work.scroll = 0;
    for (const SizeZone& z : size_zones) {
        if (!point_in_rect(z.rect, x, y)) continue;
        int16_t& size = work.*z.size;
        // Growing stops short of the largest unit value rather than wrap.
        const int grown = size + z.sign * step;
        // With a step of 10, 32760 would grow to 32770 and is left as it is, while 3 would shrink
        // to -7 and becomes 0.
        if (grown <= std::numeric_limits<int16_t>::max())
            size = static_cast<int16_t>(std::max(grown, 0));
    }
    return TextClick::stay;
}

// Gives at most two lines, TEXT before the scroll line, and an empty list when the two states
// agree.
std::vector<std::string> text_attribute_lines(const PictureState& work,
                                              const PictureState& current) {
    std::vector<std::string> lines;
    if (work.spacing != current.spacing || work.path != current.path ||
        work.rotation != current.rotation || work.field_width != current.field_width ||
        work.field_height != current.field_height) {
        // Starting from the current state keeps the three attributes that the panel does not edit,
        // since a TEXT line has to name them all.
        PictureState written = current;
        written.spacing = work.spacing;
        written.path = work.path;
        written.rotation = work.rotation;
        written.field_width = work.field_width;
        written.field_height = work.field_height;
        lines.push_back(text_line(written));
    }
    if (work.scroll != current.scroll) lines.push_back(work.scroll ? "SCROLLON\n" : "SCROLLOFF\n");
    return lines;
}

void text_attribute_panel(DialogSession& s, PictureState& work) {
    popup_locate(s.ui, 1, 13);
    put_label(s.ui, tr("Text"), Video::reverse);
    Popup popup{panel_place, std::nullopt, nullptr};
    DialogScope dialog(s.ui, popup);
    draw_panel(s);
    pointer_show(s.ui.platform, 1);
    show_text_attributes(s, work);
    // Starts on row 1, spacing 1.25: Return without a move selects it, or confirms if it is
    // already set.
    pointer_move_to(s.ui.platform, 8 * 27, 16 * 7 + 23);
    Mode mode{.read = [&] { return dialog_event(s.ui); },
              .handle = [&](const Event& e) { return panel_key(s, work, e); }};
    run_modal(s.ui, mode);
}

std::string text_line(const PictureState& p) {
    // Each size has its own buffer because both texts are used in the same snprintf call.
    UnitText width, height;
    char line[96];
    std::snprintf(line, sizeof line, "TEXT %d,%d,%d,%d,%d,%d,(%s,%s)\n", p.spacing, p.path,
                  p.rotation, p.text_attributes[0], p.text_attributes[1], p.text_attributes[2],
                  unit_to_text(width, p.field_width), unit_to_text(height, p.field_height));
    return line;
}
