#include "core/keys.hpp"
#include "core/settings.hpp"
#include "graphic/model/model.hpp"
#include "graphic/modes/block_mode.hpp"
#include "graphic/modes/editing.hpp"
#include "graphic/modes/tracking.hpp"
#include "graphic/session.hpp"
#include "graphic/view/frames.hpp"
#include "graphic/view/panel.hpp"
#include "platform/platform.hpp"
#include "platform/pointer.hpp"
#include "ui/input.hpp"
#include "ui/mode.hpp"
#include "ui/ui.hpp"

#include <algorithm>

namespace {

int16_t clamped(int32_t v) {
    return static_cast<int16_t>(std::clamp<int32_t>(v, INT16_MIN, INT16_MAX));
}

// The block frame scaled so that its upper right corner goes to corner.
struct BlockPreview {
    UnitPoint corner{};
    UnitPoint lower_left{}, upper_right{};
};

// " S:Size ": the block mode's state, with the preview shown.
struct Sizing {
    GraphicSession& s;
    BlockState& b;
    BlockPreview shown;
};

BlockPreview preview_for(Sizing& z, UnitPoint corner) {
    BlockState& b = z.b;
    const UnitPoint c = block_centre(z.s, b);
    b.size = size_factors(c, b.lower_left, corner);
    const FigureTransform t{transform_size, c, 0, 0, transform_grid_mask(z.s.settings.step),
                            b.size};
    const Corners scaled = transformed_rectangle(b, t);
    return {corner, scaled.lower_left, scaled.upper_right};
}

// The grid point at a pixel, kept within 16 bits.
UnitPoint grid_point_at(GraphicSession& s, Pixel at) {
    int x = 0, y = 0;
    grid_point_of(s, at, x, y);
    return {clamped(x), clamped(y)};
}

void draw_preview(Sizing& z, int16_t colour) {
    draw_block_frame(z.s, z.shown.lower_left, z.shown.upper_right, colour);
}

// The preview follows a new corner: the old one erased, the frame mended.
void follow(Sizing& z, UnitPoint corner) {
    const Settings& settings = z.s.settings;
    draw_preview(z, settings.back_color);
    block_frame(z.s, z.b, settings.draw_color);
    z.shown = preview_for(z, corner);
    draw_preview(z, settings.edit_color);
}

// The preview follows the pointer's grid point while no key waits; the
// movement keys move the pointer from there.
Tracking size_tracking(Sizing& z) {
    Tracking t;
    t.poll = [&z](Pixel at, int) {
        const UnitPoint p = grid_point_at(z.s, at);
        if (p != z.shown.corner) {
            cursor_set(z.s, p.x, p.y);
            follow(z, p);
        }
        return std::optional<int>{};
    };
    t.moves = [&z](const Event& e) {
        int16_t dx = 0, dy = 0;
        if (!movement_offset(e.key, z.s.settings.step, dx, dy)) return false;
        const UnitPoint p = grid_point_at(z.s, e.at);
        cursor_warp(z.s, clamped(p.x + dx), clamped(p.y + dy));
        return true;
    };
    return t;
}

// Return scales the block about its centre (the centre stays where it is);
// BS, ESC, space and DEL cancel.
Answer size_key(Sizing& z, const Event& e) {
    const Settings& settings = z.s.settings;
    if (e.key == key_return) {
        z.s.model.cursor = block_centre(z.s, z.b);
        draw_preview(z, settings.back_color);
        block_move(z.s, z.b);
        return Answer::leave;
    }
    if (e.key == key_bs || e.key == key_esc || e.key == key_space || e.key == key_del) {
        draw_preview(z, settings.back_color);
        block_frame(z.s, z.b, settings.draw_color);
        return Answer::leave;
    }
    return Answer::stay;
}

} // namespace

void block_size(GraphicSession& s, BlockState& b) {
    const View& view = s.model.view;
    s.modes.transform = transform_size;
    block_select(s, b, false);
    highlight_transform(s, s.modes.transform);
    pointer_move_to(s.ui.platform, screen_x(view, b.upper_right.x),
                    screen_y(view, b.upper_right.y));
    Sizing z{s, b, {}};
    z.shown = preview_for(z, b.upper_right);
    draw_preview(z, s.settings.edit_color);
    const Tracking tracking = size_tracking(z);
    Mode mode{.read = [&] { return wait_event(s.ui, tracking); },
              .handle = [&](const Event& e) { return size_key(z, e); }};
    run_modal(s.ui, mode);
    s.modes.transform = transform_none;
    highlight_transform(s, s.modes.transform);
}
