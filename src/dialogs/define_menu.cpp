#include "dialogs/define_menu.hpp"

#include "app.hpp"
#include "dialogs/dialog_lines.hpp"
#include "dialogs/pel_texture_editors.hpp"
#include "dialogs/popup.hpp"
#include "dialogs/reset_panel.hpp"
#include "dialogs/text_attributes.hpp"
#include "platform/pointer.hpp"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

namespace {

constexpr PopupPlace menu_place{10, 4, 16, 15, 0, 7};
constexpr PopupPlace grid_place{26, 6, 19, 16, 0, 7};
constexpr PopupPlace mask_place{26, 7, 16, 6, 0, 7};
constexpr int16_t menu_x = 8 * menu_place.column, menu_y = 16 * menu_place.row;
constexpr int16_t grid_x = 8 * grid_place.column, grid_y = 16 * grid_place.row;
constexpr int16_t mask_x = 8 * mask_place.column, mask_y = 16 * mask_place.row;
constexpr int key_return = 13, key_backspace = 8;

// Row r of a pop-up at (x, y), from pixel column x0 to x1: from the line
// above its text, so that neighbouring rows share a line.
Rect row_zone(int16_t x, int16_t y, int row, int x0, int x1) {
    return {static_cast<int16_t>(x + x0), static_cast<int16_t>(y + 16 * row - 1),
            static_cast<int16_t>(x + x1), static_cast<int16_t>(y + 16 * row + 15)};
}

void text_at(App& app, int column, int row, const std::string& text, Video video) {
    popup_locate(app.console, app.popups, static_cast<int16_t>(column), static_cast<int16_t>(row));
    put_label(app.console, text, video);
}

// The protocol's Return where several items hold the pointer: each in turn
// confirms itself when armed, or is armed in place of the armed one.
// Returns the confirmed item, or -1.
int arm_each(const std::vector<int>& hits, int& armed,
             const std::function<void(int, Video)>& show) {
    for (int item : hits) {
        if (item == armed) return item;
        if (armed >= 0) show(armed, Video::normal);
        show(item, Video::reverse);
        armed = item;
    }
    return -1;
}

// The items of a dialog where several may hold the pointer, and what it does
// besides the protocol: on a Return that confirmed nothing, and on other keys.
struct EachItems {
    std::function<std::vector<int>(int16_t x, int16_t y)> items_at;
    std::function<void(int item, Video video)> show;
    std::function<void(int16_t x, int16_t y)> after_return = nullptr;
    std::function<void(int key)> other_key = nullptr;
};

// The key protocol with arm_each for Return. Returns the confirmed item, or
// -1 when the dialog was left.
int select_each(App& app, const EachItems& items) {
    int armed = -1;
    for (;;) {
        int16_t x = 0, y = 0;
        const int key = dialog_key(app, x, y);
        if (leaves_dialog(key)) return -1;
        if (key == key_return) {
            const int confirmed = arm_each(items.items_at(x, y), armed, items.show);
            if (confirmed >= 0) return confirmed;
            if (items.after_return) items.after_return(x, y);
        } else if (key == ' ') {
            return armed;
        } else if (key == key_backspace) {
            if (armed < 0) return -1;
            items.show(armed, Video::normal);
            armed = -1;
        } else if (items.other_key) {
            items.other_key(key);
        }
    }
}

// --- the Define menu's rows

struct MenuRowText {
    int row;
    const char* text;
};
constexpr MenuRowText menu_texts[] = {
    {0, "Define"}, {1, "define MACRO"}, {2, "define TEXTURE"}, {3, "END define"},
    {4, "Blink"},  {5, "BLINK START"},  {6, "BLINK STOP"},     {7, "BLINK"},
    {8, " Color"}, {9, " On time"},     {10, " Off time"},     {11, " Delay time"},
    {12, "Macro"}, {13, "Text"},        {14, "Reset"},
};
constexpr int outlined_rows[] = {0, 4, 12, 13, 14};
constexpr int16_t blink_limits[] = {15, 63, 63, 63};

// The items armed before they write: END define, BLINK START, BLINK STOP, BLINK.
struct ArmedLine {
    DefineZone zone;
    int row;
    const char* label;
    const char* line; // none: the BLINK line of the values
    int compare_length;
};
constexpr ArmedLine armed_lines[] = {
    {DefineZone::end_define, 3, "END define", "END\n", 3},
    {DefineZone::blink_start, 5, "BLINK START", "BLINKSTART\n", 10},
    {DefineZone::blink_stop, 6, "BLINK STOP", "BLINKSTOP\n", 10},
    {DefineZone::blink, 7, "BLINK", nullptr, 5},
};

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

void show_blink_values(App& app) {
    for (int k = 0; k < 4; ++k) {
        char text[8];
        std::snprintf(text, sizeof text, "%2d", app.blink_values[static_cast<size_t>(k)]);
        text_at(app, 13, 8 + k, text, Video::normal);
    }
}

void draw_menu(App& app) {
    for (int row : outlined_rows) {
        const Rect r = row_zone(menu_x, menu_y, row, 0, 127);
        gfx_box(app.screen, r.x0, r.y0, r.x1, r.y1, 7);
    }
    for (const MenuRowText& t : menu_texts) text_at(app, 1, t.row, t.text, Video::normal);
    text_at(app, 12, 7, "+  -", Video::normal);
    show_blink_values(app);
}

std::string blink_line(const BlinkValues& v) {
    char line[48];
    std::snprintf(line, sizeof line, "BLINK %d,%d,%d,%d\n", v[0], v[1], v[2], v[3]);
    return line;
}

void show_armed(App& app, int item, Video video) {
    const ArmedLine& a = armed_lines[static_cast<size_t>(item)];
    text_at(app, 1, a.row, a.label, video);
}

const ArmedLine* armed_line(DefineZone zone) {
    for (const ArmedLine& a : armed_lines)
        if (a.zone == zone) return &a;
    return nullptr;
}

// --- the macro code grid

enum class MacroUse { define, call };

constexpr int grid_columns = 6, grid_rows = 16, first_code = 0x20;

void show_code(App& app, int code, Video video) {
    const int k = (code - first_code) / grid_rows, r = (code - first_code) % grid_rows;
    char text[4];
    std::snprintf(text, sizeof text, "%2x", code);
    text_at(app, 3 * k + 1, r, text, video);
}

void macro_grid(App& app, MacroUse use) {
    Popup popup{grid_place, std::nullopt, nullptr};
    DialogScope dialog(app, popup);
    for (int code = first_code; code < first_code + grid_columns * grid_rows; ++code)
        show_code(app, code, Video::normal);
    pointer_show(app, 1);
    pointer_move_to(app, 8 * 27, 16 * 6 + 23);
    const int confirmed = select_each(
        app, {macro_cells_at, [&](int code, Video video) { show_code(app, code, video); }});
    if (confirmed < 0) return;
    char line[24];
    if (use == MacroUse::define)
        std::snprintf(line, sizeof line, "DEFMACRO 0x%2x\n", confirmed);
    else
        std::snprintf(line, sizeof line, "MACRO 0x%2x\n", confirmed);
    put_dialog_line(app, line, use == MacroUse::define ? 8 : 5);
}

// --- the texture mask panel

void show_mask_label(App& app, int mask, Video video) {
    char text[20];
    std::snprintf(text, sizeof text, "Mask %c  (0x4%d)", 'A' + mask - 1, mask);
    text_at(app, 1, mask - 1, text, video);
}

void show_mask_size(App& app, const PictureState& work) {
    char text[16];
    std::snprintf(text, sizeof text, "x:%3d", work.mask_width);
    text_at(app, 1, 5, text, Video::normal);
    std::snprintf(text, sizeof text, "y:%3d", work.mask_height);
    text_at(app, 9, 5, text, Video::normal);
}

// Both lines or neither: a DEFTEXTURE without its size would define the
// mask at whatever size came before.
void emit_mask(App& app, const PictureState& work, int mask) {
    char size_line[48], define_line[32];
    std::snprintf(size_line, sizeof size_line, "TEXTURE 0,0,0,(%d,%d)\n", work.mask_width,
                  work.mask_height);
    std::snprintf(define_line, sizeof define_line, "DEFTEXTURE 0x4%d\n", mask);
    LineBatch batch;
    batch.add(size_line, 0);
    batch.add(define_line, 0);
    if (!batch.put(app)) return;
    app.picture.mask_width = work.mask_width;
    app.picture.mask_height = work.mask_height;
}

void texture_mask_panel(App& app, PictureState& work) {
    Popup popup{mask_place, std::nullopt, nullptr};
    DialogScope dialog(app, popup);
    const Rect title = row_zone(mask_x, mask_y, 4, 0, 127);
    gfx_box(app.screen, title.x0, title.y0, title.x1, title.y1, 7);
    gfx_line(app.screen, mask_x + 64, mask_y + 79, mask_x + 64, mask_y + 95, 7);
    for (int mask = 1; mask <= 4; ++mask) show_mask_label(app, mask, Video::normal);
    text_at(app, 1, 4, "Mask size", Video::normal);
    pointer_show(app, 1);
    work = texture_in_range(work);
    show_mask_size(app, work);
    pointer_move_to(app, 8 * 27, 16 * 7 + 23);
    const EachItems items{mask_rows_at,
                          [&](int mask, Video video) { show_mask_label(app, mask, video); },
                          [&](int16_t x, int16_t y) {
                              step_mask_size(work, x, y);
                              show_mask_size(app, work);
                          },
                          [&](int key) {
                              if (key != '0') return;
                              work = texture_in_range(app.picture);
                              show_mask_size(app, work);
                          }};
    const int confirmed = select_each(app, items);
    if (confirmed < 0) return;
    emit_mask(app, work, confirmed);
}

// --- the menu's loop

// Runs what a Return hit; false when the menu ends.
bool menu_return(App& app, PictureState& work, int& armed, int16_t x, int16_t y) {
    const DefineHit hit = define_menu_hit(x, y);
    switch (hit.zone) {
    case DefineZone::none: return true;
    case DefineZone::define_macro:
        text_at(app, 1, 1, "define MACRO", Video::reverse);
        macro_grid(app, MacroUse::define);
        return false;
    case DefineZone::define_texture:
        text_at(app, 1, 2, "define TEXTURE", Video::reverse);
        texture_mask_panel(app, work);
        return false;
    case DefineZone::macro_call:
        text_at(app, 1, 12, "Macro", Video::reverse);
        macro_grid(app, MacroUse::call);
        return false;
    case DefineZone::blink_value:
        step_blink(app.blink_values, hit.value, hit.delta);
        show_blink_values(app);
        return true;
    case DefineZone::text: text_attribute_panel(app, work); return false;
    case DefineZone::reset: reset_panel(app); return false;
    default: break;
    }
    const int item = static_cast<int>(armed_line(hit.zone) - armed_lines);
    const auto show = [&](int i, Video video) { show_armed(app, i, video); };
    if (arm_each({item}, armed, show) < 0) return true;
    const ArmedLine& a = armed_lines[static_cast<size_t>(item)];
    put_dialog_line(app, a.line ? a.line : blink_line(app.blink_values), a.compare_length);
    return false;
}

void run_menu(App& app, PictureState& work) {
    int armed = -1;
    for (;;) {
        int16_t x = 0, y = 0;
        const int key = dialog_key(app, x, y);
        if (leaves_dialog(key)) return;
        switch (key) {
        case key_backspace:
        case ' ':
            if (armed < 0) return;
            show_armed(app, armed, Video::normal);
            armed = -1;
            break;
        case '0':
            app.blink_values.fill(0);
            show_blink_values(app);
            break;
        case key_return:
            if (!menu_return(app, work, armed, x, y)) return;
            break;
        default: break;
        }
    }
}

} // namespace

DefineHit define_menu_hit(int16_t x, int16_t y) {
    const auto in_row = [&](int row, int x0, int x1) {
        return point_in_rect(row_zone(menu_x, menu_y, row, x0, x1), x, y) != 0;
    };
    for (const MenuZone& z : row_zones_before_values)
        if (in_row(z.row, 0, 127)) return {z.zone};
    for (int k = 0; k < 4; ++k) {
        if (in_row(8 + k, 0, 111)) return {DefineZone::blink_value, k, +1};
        if (in_row(8 + k, 112, 127)) return {DefineZone::blink_value, k, -1};
    }
    for (const MenuZone& z : row_zones_after_values)
        if (in_row(z.row, 0, 127)) return {z.zone};
    return {};
}

void step_blink(BlinkValues& values, int value, int delta) {
    int16_t& v = values[static_cast<size_t>(value)];
    v = static_cast<int16_t>(std::clamp(v + delta, 0, static_cast<int>(blink_limits[value])));
}

std::vector<int> macro_cells_at(int16_t x, int16_t y) {
    std::vector<int> codes;
    for (int k = 0; k < grid_columns; ++k)
        for (int r = 0; r < grid_rows; ++r)
            if (point_in_rect(row_zone(static_cast<int16_t>(grid_x + 24 * k), grid_y, r, 0, 31), x,
                              y))
                codes.push_back(first_code + grid_rows * k + r);
    return codes;
}

std::vector<int> mask_rows_at(int16_t x, int16_t y) {
    std::vector<int> masks;
    for (int r = 0; r < 4; ++r)
        if (point_in_rect(row_zone(mask_x, mask_y, r, 0, 127), x, y)) masks.push_back(r + 1);
    return masks;
}

void step_mask_size(PictureState& work, int16_t x, int16_t y) {
    struct SizeZone {
        int x0, x1;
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

void define_menu(App& app) {
    Popup popup{menu_place, std::nullopt, nullptr};
    DialogScope dialog(app, popup);
    draw_menu(app);
    pointer_show(app, 1);
    PictureState work = app.picture;
    pointer_move_to(app, 8 * 11, 16 * 4 + 23);
    run_menu(app, work);
}
