/*
 * Runs two modal dialogs, for the pel size and for the texture, and writes their results into the
 * script as DOMAIN and TEXTURE lines. Each dialog edits a work copy of the session's picture
 * state; keys and clicks change the copy and redraw it. On confirmation an emit function compares
 * the copy with the session's state, writes a line only for a difference, and updates that state
 * once the line has gone in. The status display is refreshed from the session's state after the
 * dialog has closed, so a cancelled edit leaves no trace there.
 */
#include "dialogs/pel_texture_editors.hpp"

#include "buffer/text_buffer.hpp"
#include "core/keys.hpp"
#include "core/messages.hpp"
#include "core/settings.hpp"
#include "dialogs/dialog_lines.hpp"
#include "dialogs/dialog_session.hpp"
#include "picture/pel_texture_status.hpp"
#include "picture/picture_state.hpp"
#include "picture/playback.hpp"
#include "picture/unit.hpp"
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

constexpr PopupPlace pel_size_place{10, 5, 16, 12, 0, 7};
constexpr PopupPlace texture_place{10, 5, 16, 19, 0, 7};
constexpr int16_t command_compare = 6; // DOMAIN, TEXTUR

// Pixel edges of a text cell of a pop-up place.
constexpr int16_t cell_x(const PopupPlace& p, int column) {
    return static_cast<int16_t>(8 * (p.column + column));
}
constexpr int16_t cell_y(const PopupPlace& p, int row) {
    return static_cast<int16_t>(16 * (p.row + row));
}

// ---- pel size

// The pel size dialog draws at zoom 1 with unit (0, 0) inside its frame.
constexpr int16_t origin_x() {
    return cell_x(pel_size_place, 8);
}
constexpr int16_t origin_y() {
    return static_cast<int16_t>(cell_y(pel_size_place, 0) + 111);
}
// The origin works out at pixel (144, 191), the middle of a frame that spans 80 to 207 across and
// 127 to 255 down, so negative sizes have as much room as positive ones.
constexpr View pel_size_view{.zoom = 1, .origin_x = origin_x(), .origin_y = origin_y()};

// The work copy follows the pointer all the time; the session's own picture state changes only
// through emit_domain.
struct PelSession {
    DialogSession& s;
    PictureState work;
    // Kept apart from the work copy because the old box must be erased at its old size after the
    // copy has moved on.
    int16_t shown_dx = 0, shown_dy = 0; // the preview on the screen
};

// The buttons of row 11: pel size (0, 0) on the left half, one step each
// way on the right (they share the line at column 8).
constexpr Rect frame_rect{cell_x(pel_size_place, 0),
                          static_cast<int16_t>(cell_y(pel_size_place, 3) - 1),
                          static_cast<int16_t>(cell_x(pel_size_place, 16) - 1),
                          static_cast<int16_t>(cell_y(pel_size_place, 11) - 1)};
// In pixels the left button is 80 to 144 by 255 to 271, and the right one starts at 145, so the
// shared line at 144 counts as left.
constexpr Rect left_button{frame_rect.x0, frame_rect.y1, cell_x(pel_size_place, 8),
                           static_cast<int16_t>(cell_y(pel_size_place, 12) - 1)};
constexpr Rect right_button{static_cast<int16_t>(left_button.x1 + 1), frame_rect.y1, frame_rect.x1,
                            left_button.y1};

void preview(PelSession& e) {
    Platform& platform = e.s.ui.platform;
    const View& view = pel_size_view;
    // The pointer is off while the boxes change, so that drawing does not run through its image.
    pointer_show(platform, 0);
    // Erases the last box in colour 0 before the new one is drawn in 7; in the other order, edges
    // common to both would be lost.
    gfx_box(platform.screen, origin_x(), origin_y(), screen_x(view, e.shown_dx),
            screen_y(view, e.shown_dy), 0);
    gfx_box(platform.screen, origin_x(), origin_y(), screen_x(view, e.work.pel_dx),
            screen_y(view, e.work.pel_dy), 7);
    e.shown_dx = e.work.pel_dx;
    e.shown_dy = e.work.pel_dy;
    pointer_show(platform, 1);
    UnitText value;
    char text[24];
    // The trailing blanks wipe what is left of a longer value shown before.
    std::snprintf(text, sizeof text, "%s    ", unit_to_text(value, e.work.pel_dx));
    text_at(e.s.ui, {4, 1}, text);
    std::snprintf(text, sizeof text, "%s    ", unit_to_text(value, e.work.pel_dy));
    text_at(e.s.ui, {4, 2}, text);
}

// The grid point nearest to the pointer, or a button's value.
UnitPoint pointed_pel_size(DialogSession& s) {
    int16_t x = 0, y = 0;
    pointer_read(s.ui.platform, x, y);
    // The buttons come first and give their values as they are, without the grid rounding below.
    if (point_in_rect(left_button, x, y)) return {0, 0};
    if (point_in_rect(right_button, x, y)) return {32, 32};
    const View& view = pel_size_view;
    const int16_t scale = view_scale(view), half_step = static_cast<int16_t>(s.settings.step / 2);
    const int16_t mask = s.settings.snap_mask;
    // Adding half a step and masking off the low bits rounds to the nearest grid point. With a
    // step of 32 and a mask clearing the low five bits, 45 becomes 61 and then 32, while 48
    // becomes 64. The y difference is taken the other way round because pixel lines count
    // downwards.
    return {static_cast<int16_t>(
                (unit_div(static_cast<int16_t>(x - view.origin_x), scale) + half_step) & mask),
            static_cast<int16_t>(
                (unit_div(static_cast<int16_t>(view.origin_y - y), scale) + half_step) & mask)};
}

// The preview follows the pointer: the pel size it points at.
UnitPoint follow(PelSession& e) {
    const UnitPoint p = pointed_pel_size(e.s);
    // Redraws only on a change, since this runs at every poll and the box would otherwise flicker.
    if (p.x != e.work.pel_dx || p.y != e.work.pel_dy) {
        e.work.pel_dx = p.x;
        e.work.pel_dy = p.y;
        preview(e);
    }
    return p;
}

void move_pointer_to_unit(DialogSession& s, int16_t x, int16_t y) {
    pointer_move_to(s.ui.platform, screen_x(pel_size_view, x), screen_y(pel_size_view, y));
}

// The dialog draws clipped to its frame; the clip comes back however it ends
// (Ctrl-C included).
class WholeScreenClipAfter {
  public:
    explicit WholeScreenClipAfter(Screen& screen) : screen_(screen) {}
    ~WholeScreenClipAfter() { gfx_set_clip(screen_, 0, 0, 639, 399); }
    // Not copyable: a copy's destructor would widen the clip while the dialog is still drawing.
    WholeScreenClipAfter(const WholeScreenClipAfter&) = delete;
    WholeScreenClipAfter& operator=(const WholeScreenClipAfter&) = delete;

  private:
    Screen& screen_;
};

// The preview follows the pointer before every poll, and once more when a
// key has come, so that a click counts where it happened; the movement keys
// move the pointer by grid steps from there.
Tracking pel_size_tracking(PelSession& e) {
    // The callbacks hold a reference to the session, which must outlive the tracking made here.
    Tracking t;
    t.start = [&e] { follow(e); };
    t.poll = [&e](Pixel, int) {
        follow(e);
        // An empty result: polling only updates the preview and supplies no key of its own.
        return std::optional<int>{};
    };
    t.moves = [&e](const Event& event) {
        // Runs for every key passed in, before the movement test, so that Return finds the work
        // copy at the pointer's latest place.
        const UnitPoint at = follow(e);
        int16_t dx = 0, dy = 0;
        if (!movement_offset(event.key, e.s.settings.step, dx, dy)) return false;
        // The move starts from the rounded point and not from the raw pointer position. Over the
        // left button that point is (0, 0), so a movement key leads from there to one step off the
        // origin.
        move_pointer_to_unit(e.s, static_cast<int16_t>(at.x + dx), static_cast<int16_t>(at.y + dy));
        follow(e);
        return true;
    };
    return t;
}

Answer pel_size_key(PelSession& e, const Event& event) {
    switch (event.key) {
    // Only Return writes; the other leaving keys drop the work copy. emit_domain itself skips the
    // line when nothing has changed.
    case key_return: emit_domain(e.s, e.work); return Answer::leave;
    case key_bs:
    case key_space:
    case key_esc:
    case key_del: return Answer::leave;
    case '0':
        e.work.pel_dx = e.work.pel_dy = 0;
        // The pointer has to go to the origin too, or the next poll would read its old place and
        // undo the zero.
        move_pointer_to_unit(e.s, 0, 0);
        preview(e);
        return Answer::stay;
    default: return Answer::stay;
    }
}

void run_pel_size(PelSession& e) {
    const Tracking tracking = pel_size_tracking(e);
    Mode mode{.read = [&] { return wait_event(e.s.ui, tracking); },
              .handle = [&](const Event& event) { return pel_size_key(e, event); }};
    run_modal(e.s.ui, mode);
}

void open_pel_size(PelSession& e) {
    Screen& screen = e.s.ui.platform.screen;
    // The frame and buttons are drawn before the clip is set, because the clip leaves out the
    // frame's own lines and all of the buttons.
    gfx_box(screen, frame_rect.x0, frame_rect.y0, frame_rect.x1, frame_rect.y1, 7);
    gfx_box(screen, left_button.x0, left_button.y0, left_button.x1, left_button.y1, 7);
    gfx_box(screen, left_button.x1, right_button.y0, right_button.x1, right_button.y1, 7);
    // One pixel inside the frame on each side, so that erasing a large preview box cannot cut into
    // the frame.
    gfx_set_clip(screen, static_cast<int16_t>(frame_rect.x0 + 1),
                 static_cast<int16_t>(frame_rect.y0 + 1), static_cast<int16_t>(frame_rect.x1 - 1),
                 static_cast<int16_t>(frame_rect.y1 - 1));
    text_at(e.s.ui, {1, 0}, tr("Pel Size"));
    text_at(e.s.ui, {2, 1}, "X=");
    text_at(e.s.ui, {2, 2}, "Y=");
    text_at(e.s.ui, {1, 11}, "(0,0)   (1,1)");
    pointer_show(e.s.ui.platform, 1);
    preview(e);
    // Starts the pointer at the current pel size; tracking reads the pointer at once and would
    // otherwise replace that size with wherever it happened to be.
    move_pointer_to_unit(e.s, e.work.pel_dx, e.work.pel_dy);
}

// ---- texture

struct OptionGroup {
    // The dialog row of the first label; the others follow one to a row. A label's index is also
    // the value stored in the member, so the order of the labels is fixed.
    int first_row;
    std::span<const char* const> labels;
    uint8_t PictureState::*value;
};

constexpr const char* pattern_labels[] = {N_("0:Solid"),  N_("1:Vertical"), N_("2:Horizontal"),
                                          N_("3:Cross"),  N_("4:Mask A"),   N_("5:Mask B"),
                                          N_("6:Mask C"), N_("7:Mask D")};
constexpr const char* highlight_labels[] = {N_("0:Off"), N_("1:On")};
// Solid, dotted, dashed, dot-dash.
constexpr const char* line_style_labels[] = {N_("0:\x8E\xC0\x90\xFC"), N_("1:\x93_\x90\xFC"),
                                             N_("2:\x94j\x90\xFC"),
                                             N_("3:\x88\xEA\x93_\x8D\xBD\x90\xFC")};

// The groups fill rows 1-2, 4-11 and 13-16. Rows 0, 3, 12 and 17 are left for headings and row 18
// for the mask size, so a longer label list would need the rows after it moved.
const OptionGroup option_groups[] = {
    {1, highlight_labels, &PictureState::texture_highlight},
    {4, pattern_labels, &PictureState::texture_pattern},
    {13, line_style_labels, &PictureState::line_style},
};

constexpr int mask_row = 18;

void show_options(DialogSession& s, const PictureState& work) {
    for (const OptionGroup& group : option_groups)
        for (size_t i = 0; i < group.labels.size(); ++i) {
            popup_locate(s.ui, 2, static_cast<int16_t>(group.first_row + static_cast<int>(i)));
            // A value past the last label would leave its group with nothing in reverse; the work
            // copy is brought into range before it gets here.
            put_label(s.ui, tr(group.labels[i]),
                      work.*group.value == i ? Video::reverse : Video::normal);
        }
}

void show_texture_mask_size(DialogSession& s, const PictureState& work) {
    char text[16];
    // The fixed width of three lets 99 overwrite 100 without leaving a digit behind.
    std::snprintf(text, sizeof text, "x:%3d", work.mask_width);
    text_at(s.ui, {1, mask_row}, text);
    std::snprintf(text, sizeof text, "y:%3d", work.mask_height);
    text_at(s.ui, {9, mask_row}, text);
}

// A mask size button: one more or one less, kept to 0-255.
void step_mask(int16_t& value, int delta) {
    // The sum is made in int and clamped before narrowing: 255 + 1 stays 255 and 0 - 1 stays 0.
    value = static_cast<int16_t>(std::clamp(value + delta, 0, 255));
}

// A click on an option or a mask button; true when it confirms (a click on
// the option already chosen). The band of a row starts on the pixel line
// above its text.
bool texture_click(DialogSession& s, PictureState& work, int16_t x, int16_t y) {
    const PopupPlace& p = texture_place;
    const Rect inside{cell_x(p, 0), static_cast<int16_t>(cell_y(p, 0) - 1),
                      static_cast<int16_t>(cell_x(p, p.width) - 1),
                      static_cast<int16_t>(cell_y(p, p.height) - 2)};
    // Must come before the divisions, which round towards zero: a point a few pixels above or left
    // of the dialog would otherwise count as row or column 0.
    if (!point_in_rect(inside, x, y)) return false;
    // The dialog's top left is pixel (80, 79). A click at (100, 150) gives row 71 / 16 = 4 and
    // column 20 / 8 = 2, the first pattern.
    const int row = (y - inside.y0) / 16, column = (x - inside.x0) / 8;
    for (const OptionGroup& group : option_groups) {
        const int i = row - group.first_row;
        if (i < 0 || i >= static_cast<int>(group.labels.size())) continue;
        if (work.*group.value == i) return true;
        work.*group.value = static_cast<uint8_t>(i);
        show_options(s, work);
        return false;
    }
    // Heading rows match no group above and end here without effect.
    if (row != mask_row) return false;
    // Columns 0-4 widen the mask and 5-7 narrow it; 8-12 make it higher and the rest lower. The
    // dividing line at column 8 separates width from height.
    if (column <= 4)
        step_mask(work.mask_width, 1);
    else if (column <= 7)
        step_mask(work.mask_width, -1);
    else if (column <= 12)
        step_mask(work.mask_height, 1);
    else
        step_mask(work.mask_height, -1);
    show_texture_mask_size(s, work);
    return false;
}

Answer texture_key(DialogSession& s, PictureState& work, const Event& e) {
    switch (e.key) {
    case key_return:
        // The first click on an option selects it and stays; a second click on the same one writes
        // the line and leaves.
        if (!texture_click(s, work, e.at.x, e.at.y)) return Answer::stay;
        emit_texture(s, work);
        return Answer::leave;
    case key_bs:
    // Here BS and Space write the texture without a click, unlike in the pel size dialog, where
    // they cancel.
    case key_space: emit_texture(s, work); return Answer::leave;
    case '0':
        // The session's state is untouched until a line goes in, so it still holds the values the
        // dialog opened with.
        work = texture_in_range(s.picture);
        show_options(s, work);
        show_texture_mask_size(s, work);
        return Answer::stay;
    default: return leaves_dialog(e.key) ? Answer::leave : Answer::stay;
    }
}

void run_texture(DialogSession& s, PictureState& work) {
    Mode mode{.read = [&] { return dialog_event(s.ui); },
              .handle = [&](const Event& e) { return texture_key(s, work, e); }};
    run_modal(s.ui, mode);
}

void open_texture(DialogSession& s, const PictureState& work) {
    const PopupPlace& p = texture_place;
    // Boxes the four heading rows, each starting one pixel line above its text, in step with the
    // click bands.
    for (int row : {0, 3, 12, 17})
        gfx_box(s.ui.platform.screen, cell_x(p, 0), static_cast<int16_t>(cell_y(p, row) - 1),
                static_cast<int16_t>(cell_x(p, p.width) - 1),
                static_cast<int16_t>(cell_y(p, row + 1) - 1), 7);
    gfx_line(s.ui.platform.screen, cell_x(p, 8), static_cast<int16_t>(cell_y(p, mask_row) - 1),
             cell_x(p, 8), static_cast<int16_t>(cell_y(p, mask_row + 1) - 1), 7);
    text_at(s.ui, {1, 0}, tr("Highlight"));
    text_at(s.ui, {1, 3}, tr("Texture Pattern"));
    text_at(s.ui, {1, 12}, tr("Line Style"));
    text_at(s.ui, {1, 17}, tr("Mask Size"));
    pointer_show(s.ui.platform, 1);
    show_options(s, work);
    show_texture_mask_size(s, work);
    // Pixel (88, 103) lies in row (103 - 79) / 16 = 1, so the pointer starts on the first
    // highlight option.
    pointer_move_to(s.ui.platform, cell_x(p, 1), static_cast<int16_t>(cell_y(p, 0) + 23));
}

// A TEXTURE line on the current line is replaced, and with it any mask size
// it gave: the short form may leave the mask out only when the lines before
// it give the same mask.
bool mask_outlives_current_line(DialogSession& s, const PictureState& work,
                                LinePlacement placement) {
    TextBuffer& tb = s.buffer;
    if (placement == LinePlacement::after_current || !s.lines.replaces("TEXTURE", command_compare))
        return true;
    // The replay works on the session's own picture state and may move the current line, so both
    // are saved here and put back below.
    const PictureState kept = s.picture;
    const int16_t current = tb.current_line;
    reset_picture_state(s.picture);
    // With the current line first in the script there is nothing to replay, and the mask is
    // compared with the reset state's. If the current line sets 8 by 8 and the lines before it
    // leave 16 by 16, the answer is false and the new line must name its mask.
    if (current > 1) replay_attributes(s.interpreter(), 1, prev_line(tb, current));
    // Has to be read before the saved state is put back over the replayed one.
    const bool same =
        s.picture.mask_width == work.mask_width && s.picture.mask_height == work.mask_height;
    s.picture = kept;
    tb.current_line = current;
    load_line_number(tb, current);
    return same;
}

bool same_texture(const PictureState& a, const PictureState& b) {
    return a.texture_pattern == b.texture_pattern && a.texture_highlight == b.texture_highlight &&
           a.line_style == b.line_style && a.mask_width == b.mask_width &&
           a.mask_height == b.mask_height;
}

} // namespace

void emit_domain(DialogSession& s, const PictureState& work, LinePlacement placement) {
    PictureState& state = s.picture;
    // A grid with more steps to the unit than steps_per_unit takes length 3, others 2. The length
    // is compared as well, so a finer grid alone can bring a new DOMAIN line for an unchanged pel
    // size.
    const uint8_t length = unit_one / s.settings.step > steps_per_unit ? 3 : 2;
    if (work.pel_dx == state.pel_dx && work.pel_dy == state.pel_dy && state.domain_length == length)
        return;
    // Two buffers, because both texts are used in the same call below.
    UnitText dx, dy;
    char line[48];
    std::snprintf(line, sizeof line, "DOMAIN 0,%d,0,(%s,%s)\n", length,
                  unit_to_text(dx, work.pel_dx), unit_to_text(dy, work.pel_dy));
    // The state follows only a line that went in, so that the next try
    // writes it again.
    if (!put_dialog_line(s, line, command_compare, placement)) return;
    state.pel_dx = work.pel_dx;
    state.pel_dy = work.pel_dy;
    state.domain_length = length;
}

// Gives a copy with only the texture values limited: pattern 9 becomes 7, a mask width of 300
// becomes 255 and one of -5 becomes 0.
PictureState texture_in_range(const PictureState& p) {
    PictureState in_range = p;
    in_range.texture_pattern = std::min<uint8_t>(p.texture_pattern, 7);
    in_range.texture_highlight = std::min<uint8_t>(p.texture_highlight, 1);
    in_range.line_style = std::min<uint8_t>(p.line_style, 3);
    in_range.mask_width = std::clamp<int16_t>(p.mask_width, 0, 255);
    in_range.mask_height = std::clamp<int16_t>(p.mask_height, 0, 255);
    return in_range;
}

void emit_texture(DialogSession& s, const PictureState& wanted, LinePlacement placement) {
    PictureState& state = s.picture;
    // A block copy takes a member's texture as the script set it: no new
    // line carries a value outside what the dialogs offer.
    const PictureState work = texture_in_range(wanted);
    // The first test keeps a value outside the range that is already in force: wanted 9 over a
    // state of 9 writes nothing. The second finds that limiting has left no difference: wanted 9
    // over a state of 7.
    if (same_texture(wanted, state) || same_texture(work, state)) return;
    const bool same_mask =
        work.mask_width == state.mask_width && work.mask_height == state.mask_height;
    char line[64];
    // The replay behind the second test runs only when the masks already agree; a different mask
    // needs the long form anyway.
    if (same_mask && mask_outlives_current_line(s, work, placement))
        std::snprintf(line, sizeof line, "TEXTURE %d,%d,%d\n", work.texture_pattern,
                      work.texture_highlight, work.line_style);
    else
        std::snprintf(line, sizeof line, "TEXTURE %d,%d,%d,(%d,%d)\n", work.texture_pattern,
                      work.texture_highlight, work.line_style, work.mask_width, work.mask_height);
    // When the line is refused the state keeps its old values, so a later call still sees the
    // difference.
    if (!put_dialog_line(s, line, command_compare, placement)) return;
    state.texture_pattern = work.texture_pattern;
    state.texture_highlight = work.texture_highlight;
    state.line_style = work.line_style;
    state.mask_width = work.mask_width;
    state.mask_height = work.mask_height;
}

void pel_size_editor(DialogSession& s) {
    {
        // Declared first and so destroyed last: the whole-screen clip returns after the dialog
        // scope has ended.
        WholeScreenClipAfter clip(s.ui.platform.screen);
        Popup popup{pel_size_place, std::nullopt, nullptr};
        DialogScope dialog(s.ui, popup);
        PelSession e{s, s.picture};
        open_pel_size(e);
        run_pel_size(e);
    }
    show_pel_size(s.ui.platform.console, s.picture);
}

void texture_editor(DialogSession& s) {
    {
        Popup popup{texture_place, std::nullopt, nullptr};
        DialogScope dialog(s.ui, popup);
        // Limited from the start, so that each group has one option to show as chosen.
        PictureState work = texture_in_range(s.picture);
        open_texture(s, work);
        run_texture(s, work);
    }
    show_texture(s.ui.platform.console, s.picture);
}
