/*
 * Shows nine operands in framed rows, steps the one under the pointer at each Return, and writes
 * them as a single RESET line on BS or Space. One table drives it all: an operand's index picks
 * its screen zone, its choices, its slot in the caller's values and its place in the written line.
 * Key presses change the caller's array directly, so stepped values remain there even when the
 * panel is left without writing.
 */
#include "dialogs/reset_panel.hpp"

#include "buffer/text_buffer.hpp"
#include "core/keys.hpp"
#include "core/messages.hpp"
#include "core/settings.hpp"
#include "dialogs/dialog_lines.hpp"
#include "dialogs/dialog_session.hpp"
#include "picture/picture_state.hpp"
#include "platform/platform.hpp"
#include "platform/pointer.hpp"
#include "ui/popup.hpp"
#include "ui/selection.hpp"
#include "ui/text.hpp"
#include "ui/ui.hpp"

#include <algorithm>
#include <cstdio>
#include <span>

namespace {

// 40 cells make the 320 pixels of a zone's width, and 11 rows hold label rows 0 to 10. Text is
// placed in cells from this corner and the zones in pixels from reset_x and reset_y, 208 and 112.
constexpr PopupPlace reset_place{26, 7, 40, 11, 0, 7};
constexpr int16_t reset_x = 8 * reset_place.column, reset_y = 16 * reset_place.row;
constexpr int value_column = 9;

// An operand with many choices has its label on one row and its value on the next; the others have
// both on the same row.
struct Operand {
    const char* label;
    int16_t label_row, value_row;
    std::span<const char* const> choices;
};

// The choices of one operand are padded to the same length, so that a new one fully overwrites the
// one shown before. A choice's index is the number written to the line.
constexpr const char* screen_choices[] = {
    N_("0: Nothing     Nothing   "), N_("1: Black       Nothing   "),
    N_("2: Draw color  Nothing   "), N_("3: Nothing     Black     "),
    N_("4: Nothing     Draw color"), N_("5: Draw color  Draw color"),
    N_("6: Draw color  Black     "), N_("7: Black       Black     ")};
constexpr const char* colour_choices[] = {
    N_("0: Nothing  Nothing   Nothing"), N_("1:   0      Initial   White  "),
    N_("2:   1      Initial   Nothing"), N_("3:   1      Initial   White  ")};
constexpr const char* default_choices[] = {N_("0: Nothing"), N_("1: Default")};
constexpr const char* clear_choices[] = {N_("0: Nothing"), N_("1: Clear  ")};
constexpr const char* upf_choices[] = {N_("0: Nothing              "),
                                       N_("1: NonProtect -> Protect")};
constexpr const char* blink_choices[] = {N_("0: Nothing    "), N_("1: BLINK Reset")};

// The order is that of the RESET operands and of ResetValues, so entries cannot be moved without
// changing the meaning of the line.
constexpr Operand operands[9] = {
    {N_("Screen   Draw area    Border area"), 0, 1, screen_choices},
    {N_("Color       Mode    Map    Draw color"), 2, 3, colour_choices},
    {N_("Domain"), 4, 4, default_choices},
    {N_("DRCS"), 5, 5, clear_choices},
    {N_("Macro"), 6, 6, clear_choices},
    {N_("Texture"), 7, 7, default_choices},
    {N_("UPF"), 8, 8, upf_choices},
    {N_("Blink"), 9, 9, blink_choices},
    {N_("Text"), 10, 10, default_choices},
};

// Operand k's zone: its rows, from the pixel line above the first; the zones
// of neighbouring operands share that line.
Rect zone(size_t k) {
    // Screen, with rows 0 and 1, spans y 111 to 143, and Color, with rows 2 and 3, spans 143 to
    // 175.
    const Operand& o = operands[k];
    return {reset_x, static_cast<int16_t>(reset_y + 16 * o.label_row - 1),
            static_cast<int16_t>(reset_x + 319),
            static_cast<int16_t>(reset_y + 16 * o.value_row + 15)};
}

void reset_text_at(DialogSession& s, int16_t column, int16_t row, const char* text) {
    popup_locate(s.ui, column, row);
    con_puts(s.ui.platform.console, text);
}

// A value from an earlier run outside its choices shows as its first.
const char* choice_label(const Operand& o, int16_t value) {
    const auto n = static_cast<int16_t>(o.choices.size());
    return tr(o.choices[static_cast<size_t>(value >= 0 && value < n ? value : 0)]);
}

void show_values(DialogSession& s, const ResetValues& values) {
    for (size_t k = 0; k < std::size(operands); ++k)
        reset_text_at(s, value_column, operands[k].value_row, choice_label(operands[k], values[k]));
}

void step_values(DialogSession& s, ResetValues& values, int16_t x, int16_t y) {
    for (size_t k = 0; k < std::size(operands); ++k) {
        // The loop goes on after a hit, so a point on the line shared by two zones steps both
        // operands.
        if (!point_in_rect(zone(k), x, y)) continue;
        const auto n = static_cast<int16_t>(operands[k].choices.size());
        // Wraps after the last choice: with 8 choices 6 becomes 7 and 7 becomes 0. A value beyond
        // the end also becomes 0.
        values[k] = static_cast<int16_t>(values[k] + 1 >= n ? 0 : values[k] + 1);
    }
    show_values(s, values);
}

void emit_reset(DialogSession& s, const ResetValues& v) {
    char line[96];
    std::snprintf(line, sizeof line, "RESET %d,%d,%d,%d,%d,%d,%d,%d,%d\n", v[0], v[1], v[2], v[3],
                  v[4], v[5], v[6], v[7], v[8]);
    put_dialog_line(s, line, 6);
}

Answer reset_key(DialogSession& s, ResetValues& values, const Event& e) {
    if (leaves_dialog(e.key)) return Answer::leave;
    switch (e.key) {
    case key_return: step_values(s, values, e.at.x, e.at.y); return Answer::stay;
    case key_bs:
    case key_space:
        // With all nine at 0 the line would ask for nothing, so none is written, but the panel
        // still closes.
        if (std::any_of(values.begin(), values.end(), [](int16_t v) { return v != 0; }))
            emit_reset(s, values);
        return Answer::leave;
    default: return Answer::stay;
    }
}

void run(DialogSession& s, ResetValues& values) {
    Mode mode{.read = [&] { return dialog_event(s.ui); },
              .handle = [&](const Event& e) { return reset_key(s, values, e); }};
    run_modal(s.ui, mode);
}

} // namespace

void reset_panel(DialogSession& s, ResetValues& values) {
    popup_locate(s.ui, 1, 14);
    put_label(s.ui, tr("Reset"), Video::reverse);
    // Declared before the scope so that it is destroyed after it: closing the pop-up still needs
    // this record.
    Popup popup{reset_place, std::nullopt, nullptr};
    DialogScope dialog(s.ui, popup);
    for (size_t k = 0; k < std::size(operands); ++k) {
        const Rect r = zone(k);
        gfx_box(s.ui.platform.screen, r.x0, r.y0, r.x1, r.y1, 7);
    }
    pointer_show(s.ui.platform, 1);
    for (const Operand& o : operands) reset_text_at(s, 1, o.label_row, tr(o.label));
    show_values(s, values);
    // Starts at (216, 135), inside the zone of the Screen operand, so Return without a move steps
    // that one.
    pointer_move_to(s.ui.platform, 8 * 27, 16 * 7 + 23);
    run(s, values);
}
