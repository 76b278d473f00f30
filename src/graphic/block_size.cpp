#include "app/app.hpp"
#include "core/keys.hpp"
#include "graphic/block.hpp"
#include "graphic/cursor.hpp"
#include "platform/keyboard.hpp"
#include "platform/pointer.hpp"
#include "ui/input.hpp"
#include "ui/mode.hpp"
#include "ui/ui.hpp"

#include <algorithm>

namespace {

// Saturates where a plain cast would wrap: 32767 + 256 = 33023 becomes 32767, not a negative
// coordinate.
int16_t clamped(int32_t v) {
    return static_cast<int16_t>(std::clamp<int32_t>(v, INT16_MIN, INT16_MAX));
}

// The block frame scaled so that its upper right corner goes to corner.
struct Preview {
    UnitPoint corner{};
    UnitPoint lower_left{}, upper_right{};
};

// Also stores the factors in b.size, so the last preview drawn decides the scale in force when
// Return is pressed.
Preview preview_for(App& app, UnitPoint corner) {
    BlockState& b = app.block;
    const UnitPoint c = block_centre(b, app.settings.snap_mask);
    b.size = size_factors(c, b.lower_left, corner);
    const FigureTransform t{transform_size, c, 0, 0, transform_grid_mask(app.settings.step),
                            b.size};
    const Corners scaled = transformed_rectangle(b, t);
    return {corner, scaled.lower_left, scaled.upper_right};
}

// The grid point at a pixel, kept within 16 bits.
UnitPoint grid_point_at(App& app, Pixel at) {
    int x = 0, y = 0;
    grid_point_of(app, at, x, y);
    return {clamped(x), clamped(y)};
}

void draw_preview(App& app, const Preview& p, int16_t colour) {
    draw_block_frame(app, p.lower_left, p.upper_right, colour);
}

// The preview follows a new corner: the old one erased, the frame mended.
void follow(App& app, Preview& shown, UnitPoint corner) {
    const Settings& s = app.settings;
    // Erasing paints over pixels shared with the block's own frame, so that frame is drawn again
    // before the new preview goes on top.
    draw_preview(app, shown, s.back_color);
    block_frame(app, s.draw_color);
    shown = preview_for(app, corner);
    draw_preview(app, shown, s.edit_color);
}

// The preview follows the pointer's grid point while no key waits; the
// movement keys move the pointer from there.
Tracking size_tracking(App& app, Preview& shown) {
    Tracking t;
    t.poll = [&app, &shown](Pixel at, int) {
        const UnitPoint p = grid_point_at(app, at);
        if (p != shown.corner) {
            cursor_set(app, p.x, p.y);
            follow(app, shown, p);
        }
        return std::optional<int>{};
    };
    t.moves = [&app](const Event& e) {
        int16_t dx = 0, dy = 0;
        if (!movement_offset(e.key, app.settings.step, dx, dy)) return false;
        const UnitPoint p = grid_point_at(app, e.at);
        cursor_warp(app, clamped(p.x + dx), clamped(p.y + dy));
        return true;
    };
    return t;
}

// Return scales the block about its centre (the centre stays where it is);
// BS, ESC, space and DEL cancel.
Answer size_key(App& app, Preview& shown, const Event& e) {
    const Settings& s = app.settings;
    if (e.key == key_return) {
        const UnitPoint c = block_centre(app.block, s.snap_mask);
        app.graphic.cursor_x = c.x;
        app.graphic.cursor_y = c.y;
        draw_preview(app, shown, s.back_color);
        block_move(app);
        return Answer::leave;
    }
    if (e.key == key_bs || e.key == key_esc || e.key == key_space || e.key == key_del) {
        draw_preview(app, shown, s.back_color);
        block_frame(app, s.draw_color);
        return Answer::leave;
    }
    return Answer::stay;
}

} // namespace

void block_size(App& app) {
    EditorState& g = app.graphic;
    const Settings& s = app.settings;
    const BlockState& b = app.block;
    g.transform = transform_size;
    block_select_move(app);
    highlight_transform(app);
    pointer_move_to(app.platform, screen_x(g.view, b.upper_right.x),
                    screen_y(g.view, b.upper_right.y));
    Preview shown = preview_for(app, b.upper_right);
    draw_preview(app, shown, s.edit_color);
    const Tracking tracking = size_tracking(app, shown);
    Mode mode{.read = [&] { return wait_event(app.ui, tracking); },
              .handle = [&](const Event& e) { return size_key(app, shown, e); }};
    run_modal(app.ui, mode);
    g.transform = transform_none;
    highlight_transform(app);
}
