/*
 * Runs the Define menu and its two sub-panels, the macro code grid and the texture mask panel,
 * which turn pointer positions into script lines. A Return goes through define_menu_hit, which
 * names the zone; menu_return then opens a panel, steps a blink value, or arms an item that a
 * second Return confirms. Blink values live in the caller's memory and outlast the menu, while
 * texture sizes are edited in a work copy. The hit tests and step functions at the end draw
 * nothing and depend only on the pixel geometry set out here.
 */
#include "dialogs/define_menu.hpp"

#include "buffer/text_buffer.hpp"
#include "core/keys.hpp"
#include "core/messages.hpp"
#include "core/settings.hpp"
#include "dialogs/dialog_lines.hpp"
#include "dialogs/dialog_session.hpp"
#include "dialogs/pel_texture_editors.hpp"
#include "dialogs/reset_panel.hpp"
#include "dialogs/text_attributes.hpp"
#include "picture/picture_state.hpp"
#include "platform/platform.hpp"
#include "platform/pointer.hpp"
#include "ui/popup.hpp"
#include "ui/selection.hpp"
#include "ui/text.hpp"
#include "ui/ui.hpp"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

namespace {

constexpr PopupPlace menu_place{10, 4, 16, 15, 0, 7};
constexpr PopupPlace grid_place{26, 6, 19, 16, 0, 7};
constexpr PopupPlace mask_place{26, 7, 16, 6, 0, 7};
// Pixel origins derived from the cell positions, so that hit zones follow if a pop-up is moved.
constexpr int16_t menu_x = 8 * menu_place.column, menu_y = 16 * menu_place.row;
constexpr int16_t grid_x = 8 * grid_place.column, grid_y = 16 * grid_place.row;
constexpr int16_t mask_x = 8 * mask_place.column, mask_y = 16 * mask_place.row;

// Row r of a pop-up at (x, y), from pixel column x0 to x1: from the line
// above its text, so that neighbouring rows share a line.
Rect row_zone(int16_t x, int16_t y, int row, int x0, int x1) {
    // Row 1 of the menu, whose origin is y 64, covers y 79 to 95, and row 2 starts at 95 again.
    return {static_cast<int16_t>(x + x0), static_cast<int16_t>(y + 16 * row - 1),
            static_cast<int16_t>(x + x1), static_cast<int16_t>(y + 16 * row + 15)};
}

void text_at(DialogSession& s, int column, int row, const std::string& text, Video video) {
    popup_locate(s.ui, static_cast<int16_t>(column), static_cast<int16_t>(row));
    put_label(s.ui, text, video);
}

// --- the Define menu's rows

struct MenuRowText {
    // The row inside the menu; the texts are catalog keys, translated when they are drawn.
    int row;
    const char* text;
};
constexpr MenuRowText menu_texts[] = {
    {0, N_("Define")}, {1, N_("define MACRO")}, {2, N_("define TEXTURE")}, {3, N_("END define")},
    {4, N_("Blink")},  {5, N_("BLINK START")},  {6, N_("BLINK STOP")},     {7, N_("BLINK")},
    {8, N_(" Color")}, {9, N_(" On time")},     {10, N_(" Off time")},     {11, N_(" Delay time")},
    {12, N_("Macro")}, {13, N_("Text")},        {14, N_("Reset")},
};
// The two headings and the three single items below the blink values get a frame.
constexpr int outlined_rows[] = {0, 4, 12, 13, 14};
// Upper limits in the order of the values: colour, on time, off time, delay time.
constexpr int16_t blink_limits[] = {15, 63, 63, 63};

// The items armed before they write: END define, BLINK START, BLINK STOP, BLINK.
struct ArmedLine {
    // One item that needs two Returns. Its position in armed_lines is also its number in the
    // Selection, so show_armed can look it up directly.
    DefineZone zone;
    int row;
    const char* label;
    const char* line; // none: the BLINK line of the values
    int compare_length;
};
constexpr ArmedLine armed_lines[] = {
    {DefineZone::end_define, 3, N_("END define"), "END\n", 3},
    {DefineZone::blink_start, 5, N_("BLINK START"), "BLINKSTART\n", 10},
    {DefineZone::blink_stop, 6, N_("BLINK STOP"), "BLINKSTOP\n", 10},
    {DefineZone::blink, 7, N_("BLINK"), nullptr, 5},
};

// The order matters where neighbouring rows share a pixel line: such a line goes to the row listed
// first. Macro, row 12, stands before the values and so takes the line it shares with row 11.
struct MenuZone {
    DefineZone zone;
    int row;
};
// Tested in this order; the first hit acts.
constexpr MenuZone row_zones_before_values[] = {
    {DefineZone::define_macro, 1}, {DefineZone::define_texture, 2}, {DefineZone::end_define, 3},
    {DefineZone::macro_call, 12},  {DefineZone::blink_start, 5},    {DefineZone::blink_stop, 6},
    {DefineZone::blink, 7},
};
constexpr MenuZone row_zones_after_values[] = {{DefineZone::text, 13}, {DefineZone::reset, 14}};

// Two-character fields, so going from 10 to 9 leaves no digit behind.
void show_blink_values(DialogSession& s, const BlinkValues& blink) {
    for (int k = 0; k < 4; ++k) {
        char text[8];
        std::snprintf(text, sizeof text, "%2d", blink[static_cast<size_t>(k)]);
        text_at(s, 13, 8 + k, text, Video::normal);
    }
}

void draw_menu(DialogSession& s, const BlinkValues& blink) {
    for (int row : outlined_rows) {
        const Rect r = row_zone(menu_x, menu_y, row, 0, 127);
        gfx_box(s.ui.platform.screen, r.x0, r.y0, r.x1, r.y1, 7);
    }
    for (const MenuRowText& t : menu_texts) text_at(s, 1, t.row, tr(t.text), Video::normal);
    // Placed so that "+" falls in the raising zone of the rows below and "-" in the lowering zone.
    text_at(s, 12, 7, "+  -", Video::normal);
    show_blink_values(s, blink);
}

std::string blink_line(const BlinkValues& v) {
    char line[48];
    std::snprintf(line, sizeof line, "BLINK %d,%d,%d,%d\n", v[0], v[1], v[2], v[3]);
    return line;
}

void show_armed(DialogSession& s, int item, Video video) {
    const ArmedLine& a = armed_lines[static_cast<size_t>(item)];
    text_at(s, 1, a.row, tr(a.label), video);
}

// Returns a pointer into armed_lines, so subtracting the array gives the item number; null for a
// zone that is not armed.
const ArmedLine* armed_line(DefineZone zone) {
    for (const ArmedLine& a : armed_lines)
        if (a.zone == zone) return &a;
    return nullptr;
}

// --- the macro code grid

enum class MacroUse { define, call };

// Six columns of sixteen rows cover the codes 0x20 to 0x7f, counted down each column.
constexpr int grid_columns = 6, grid_rows = 16, first_code = 0x20;

// Codes are 3 cells apart: 0x41 is 33 past the first, so it stands in grid column 2, row 1, at
// text column 7.
void show_code(DialogSession& s, int code, Video video) {
    const int k = (code - first_code) / grid_rows, r = (code - first_code) % grid_rows;
    char text[4];
    std::snprintf(text, sizeof text, "%2x", code);
    text_at(s, 3 * k + 1, r, text, video);
}

// Lets one code be chosen and writes it as a definition or a call, depending on use. Leaving
// without a choice writes nothing.
void macro_grid(DialogSession& s, MacroUse use) {
    Popup popup{grid_place, std::nullopt, nullptr};
    DialogScope dialog(s.ui, popup);
    for (int code = first_code; code < first_code + grid_columns * grid_rows; ++code)
        show_code(s, code, Video::normal);
    pointer_show(s.ui.platform, 1);
    // Starts the pointer at (216, 119), which is column 0, row 1, the code 0x21.
    pointer_move_to(s.ui.platform, 8 * 27, 16 * 6 + 23);
    const int confirmed =
        dialog_select(s.ui, {[](Pixel at) { return macro_cells_at(at.x, at.y); },
                             [&](int code, Video video) { show_code(s, code, video); }});
    if (confirmed < 0) return;
    char line[24];
    // All codes have two hex digits, so the width never pads with a space.
    if (use == MacroUse::define)
        std::snprintf(line, sizeof line, "DEFMACRO 0x%2x\n", confirmed);
    else
        std::snprintf(line, sizeof line, "MACRO 0x%2x\n", confirmed);
    put_dialog_line(s, line, use == MacroUse::define ? 8 : 5);
}

// --- the texture mask panel

void show_mask_label(DialogSession& s, int mask, Video video) {
    // Masks count from 1: mask 1 shows as A with 0x41, mask 4 as D with 0x44.
    char text[20];
    std::snprintf(text, sizeof text, "Mask %c  (0x4%d)", 'A' + mask - 1, mask);
    text_at(s, 1, mask - 1, text, video);
}

void show_mask_size(DialogSession& s, const PictureState& work) {
    char text[16];
    std::snprintf(text, sizeof text, "x:%3d", work.mask_width);
    text_at(s, 1, 5, text, Video::normal);
    std::snprintf(text, sizeof text, "y:%3d", work.mask_height);
    text_at(s, 9, 5, text, Video::normal);
}

// Both lines or neither: a DEFTEXTURE without its size would define the
// mask at whatever size came before.
void emit_mask(DialogSession& s, const PictureState& work, int mask) {
    char size_line[48], define_line[32];
    std::snprintf(size_line, sizeof size_line, "TEXTURE 0,0,0,(%d,%d)\n", work.mask_width,
                  work.mask_height);
    std::snprintf(define_line, sizeof define_line, "DEFTEXTURE 0x4%d\n", mask);
    LineBatch batch;
    batch.add(size_line, 0);
    batch.add(define_line, 0);
    // The interpreter's mask size follows only after the lines were accepted, so a refusal leaves
    // both script and state unchanged.
    if (!batch.put(s)) return;
    s.picture.mask_width = work.mask_width;
    s.picture.mask_height = work.mask_height;
}

// Edits the mask size in the work copy and writes it together with the mask confirmed. Leaving
// without a mask writes no lines, and s.picture keeps its size.
void texture_mask_panel(DialogSession& s, PictureState& work) {
    Popup popup{mask_place, std::nullopt, nullptr};
    DialogScope dialog(s.ui, popup);
    const Rect title = row_zone(mask_x, mask_y, 4, 0, 127);
    gfx_box(s.ui.platform.screen, title.x0, title.y0, title.x1, title.y1, 7);
    // Divides row 5 between the width on the left and the height on the right, at the same pixel
    // 64 where step_mask_size changes from one to the other.
    gfx_line(s.ui.platform.screen, mask_x + 64, mask_y + 79, mask_x + 64, mask_y + 95, 7);
    for (int mask = 1; mask <= 4; ++mask) show_mask_label(s, mask, Video::normal);
    text_at(s, 1, 4, tr("Mask size"), Video::normal);
    pointer_show(s.ui.platform, 1);
    work = texture_in_range(work);
    show_mask_size(s, work);
    // Starts the pointer in row 1, on mask B.
    pointer_move_to(s.ui.platform, 8 * 27, 16 * 7 + 23);
    // Four callbacks: the masks at a position, how to show one, a size step at a position, and the
    // key 0, which takes the sizes from the interpreter's picture again.
    const DialogItems items{[](Pixel at) { return mask_rows_at(at.x, at.y); },
                            [&](int mask, Video video) { show_mask_label(s, mask, video); },
                            [&](Pixel at) {
                                step_mask_size(work, at.x, at.y);
                                show_mask_size(s, work);
                            },
                            [&](int key) {
                                if (key != '0') return;
                                work = texture_in_range(s.picture);
                                show_mask_size(s, work);
                            }};
    const int confirmed = dialog_select(s.ui, items);
    if (confirmed < 0) return;
    emit_mask(s, work, confirmed);
}

// --- the menu's loop

// Runs what a Return hit; false when the menu ends.
bool menu_return(DialogSession& s, DefineMenuMemory& memory, PictureState& work, Selection& armed,
                 int16_t x, int16_t y) {
    // Opening a panel ends the menu even if the panel is left without a choice. Stepping a value,
    // or a Return on no zone, keeps the menu open.
    const DefineHit hit = define_menu_hit(x, y);
    switch (hit.zone) {
    case DefineZone::none: return true;
    case DefineZone::define_macro:
        text_at(s, 1, 1, tr("define MACRO"), Video::reverse);
        macro_grid(s, MacroUse::define);
        return false;
    case DefineZone::define_texture:
        text_at(s, 1, 2, tr("define TEXTURE"), Video::reverse);
        texture_mask_panel(s, work);
        return false;
    case DefineZone::macro_call:
        text_at(s, 1, 12, tr("Macro"), Video::reverse);
        macro_grid(s, MacroUse::call);
        return false;
    case DefineZone::blink_value:
        // Changes the caller's memory directly, so the value stays even if no BLINK line is
        // written.
        step_blink(memory.blink, hit.value, hit.delta);
        show_blink_values(s, memory.blink);
        return true;
    case DefineZone::text: text_attribute_panel(s, work); return false;
    case DefineZone::reset: reset_panel(s, memory.reset); return false;
    default: break;
    }
    // The switch has dealt with every other zone, so only the four armed ones arrive here and the
    // lookup cannot give null.
    const int item = static_cast<int>(armed_line(hit.zone) - armed_lines);
    // A negative result means the item has only been armed by this Return; its line waits for the
    // next one.
    if (arm_or_confirm(armed, {item}) < 0) return true;
    const ArmedLine& a = armed_lines[static_cast<size_t>(item)];
    // BLINK has no fixed text, so its line is made from the values as they stand at confirmation.
    put_dialog_line(s, a.line ? a.line : blink_line(memory.blink), a.compare_length);
    return false;
}

Answer menu_key(DialogSession& s, DefineMenuMemory& memory, PictureState& work, Selection& armed,
                const Event& e) {
    if (leaves_dialog(e.key)) return Answer::leave;
    switch (e.key) {
    case key_bs:
    // The first press only takes back an armed item; with nothing armed it leaves the menu.
    case key_space: return disarm(armed) ? Answer::stay : Answer::leave;
    case '0':
        // Sets all four blink values to zero and leaves an armed item armed.
        memory.blink.fill(0);
        show_blink_values(s, memory.blink);
        return Answer::stay;
    case key_return:
        return menu_return(s, memory, work, armed, e.at.x, e.at.y) ? Answer::stay : Answer::leave;
    default: return Answer::stay;
    }
}

void run_menu(DialogSession& s, DefineMenuMemory& memory, PictureState& work) {
    // Starts with nothing armed and lives outside the loop, because arming and confirming are two
    // separate events.
    Selection armed{-1, [&](int item, Video video) { show_armed(s, item, video); }};
    Mode mode{.read = [&] { return dialog_event(s.ui); },
              .handle = [&](const Event& e) { return menu_key(s, memory, work, armed, e); }};
    run_modal(s.ui, mode);
}

} // namespace

DefineHit define_menu_hit(int16_t x, int16_t y) {
    const auto in_row = [&](int row, int x0, int x1) {
        return point_in_rect(row_zone(menu_x, menu_y, row, x0, x1), x, y) != 0;
    };
    for (const MenuZone& z : row_zones_before_values)
        if (in_row(z.row, 0, 127)) return {z.zone};
    // The first 112 pixels of a value row raise the value and the last 16 lower it: in the menu, x
    // 80 to 191 against 192 to 207.
    for (int k = 0; k < 4; ++k) {
        if (in_row(8 + k, 0, 111)) return {DefineZone::blink_value, k, +1};
        if (in_row(8 + k, 112, 127)) return {DefineZone::blink_value, k, -1};
    }
    for (const MenuZone& z : row_zones_after_values)
        if (in_row(z.row, 0, 127)) return {z.zone};
    // Reached by the heading rows and positions outside the menu; menu_return then does nothing.
    return {};
}

// Stops at the ends instead of wrapping: a colour of 15 stays 15 when raised, and a 0 stays 0 when
// lowered.
void step_blink(BlinkValues& values, int value, int delta) {
    int16_t& v = values[static_cast<size_t>(value)];
    v = static_cast<int16_t>(std::clamp(v + delta, 0, static_cast<int>(blink_limits[value])));
}

// Cell zones are 32 pixels wide but only 24 apart, so neighbours overlap by 8 and a position can
// give two codes. At (235, 100), for instance, both 0x20 and 0x30 are returned.
std::vector<int> macro_cells_at(int16_t x, int16_t y) {
    std::vector<int> codes;
    for (int k = 0; k < grid_columns; ++k)
        for (int r = 0; r < grid_rows; ++r)
            if (point_in_rect(row_zone(static_cast<int16_t>(grid_x + 24 * k), grid_y, r, 0, 31), x,
                              y))
                codes.push_back(first_code + grid_rows * k + r);
    return codes;
}

// Returns mask numbers from 1, not rows. The result is a list because a line shared by two rows
// can belong to both masks.
std::vector<int> mask_rows_at(int16_t x, int16_t y) {
    std::vector<int> masks;
    for (int r = 0; r < 4; ++r)
        if (point_in_rect(row_zone(mask_x, mask_y, r, 0, 127), x, y)) masks.push_back(r + 1);
    return masks;
}

// Acts only in row 5, the size row. The four zones do not overlap in x, so one call changes at
// most one size by one, and the size stays within 0-255.
void step_mask_size(PictureState& work, int16_t x, int16_t y) {
    struct SizeZone {
        int x0, x1;
        // A member pointer lets the same loop step either the width or the height.
        int16_t PictureState::*size;
        int delta;
    };
    constexpr SizeZone zones[] = {{0, 39, &PictureState::mask_width, +1},
                                  {40, 63, &PictureState::mask_width, -1},
                                  {64, 103, &PictureState::mask_height, +1},
                                  {104, 127, &PictureState::mask_height, -1}};
    for (const SizeZone& z : zones) {
        if (!point_in_rect(row_zone(mask_x, mask_y, 5, z.x0, z.x1), x, y)) continue;
        int16_t& size = work.*z.size;
        size = static_cast<int16_t>(std::clamp(size + z.delta, 0, 255));
    }
}

// Draws the menu before the pointer is shown, then starts the pointer on row 1, define MACRO. The
// work copy is made anew at each opening; only memory carries values over to the next.
void define_menu(DialogSession& s, DefineMenuMemory& memory) {
    Popup popup{menu_place, std::nullopt, nullptr};
    DialogScope dialog(s.ui, popup);
    draw_menu(s, memory.blink);
    pointer_show(s.ui.platform, 1);
    PictureState work = s.picture;
    pointer_move_to(s.ui.platform, 8 * 11, 16 * 4 + 23);
    run_menu(s, memory, work);
}
