#include "app/app.hpp"
#include "core/keys.hpp"
#include "graphic/block.hpp"
#include "graphic/cursor.hpp"
#include "platform/keyboard.hpp"
#include "platform/pointer.hpp"

#include <algorithm>

namespace {

int16_t clamped(int32_t v) {
    return static_cast<int16_t>(std::clamp<int32_t>(v, INT16_MIN, INT16_MAX));
}

// The block frame scaled so that its upper right corner goes to corner.
struct Preview {
    UnitPoint corner{};
    UnitPoint lower_left{}, upper_right{};
};

Preview preview_for(App& app, UnitPoint corner) {
    BlockState& b = app.block;
    const UnitPoint c = block_centre(b, app.settings.snap_mask);
    b.size = size_factors(c, b.lower_left, corner);
    const FigureTransform t{transform_size, c, 0, 0, transform_grid_mask(app.settings.step),
                            b.size};
    const Corners scaled = transformed_rectangle(b, t);
    return {corner, scaled.lower_left, scaled.upper_right};
}

void draw_preview(App& app, const Preview& p, int16_t colour) {
    draw_block_frame(app, p.lower_left, p.upper_right, colour);
}

// The preview follows a new corner: the old one erased, the frame mended.
void follow(App& app, Preview& shown, UnitPoint corner) {
    const Settings& s = app.settings;
    draw_preview(app, shown, s.back_color);
    block_frame(app, s.draw_color);
    shown = preview_for(app, corner);
    draw_preview(app, shown, s.edit_color);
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
    for (;;) {
        int x = 0, y = 0;
        if (!key_peek(app.platform)) {
            pointer_on_grid(app, x, y);
            const UnitPoint at{clamped(x), clamped(y)};
            if (at != shown.corner) {
                cursor_set(app, at.x, at.y);
                follow(app, shown, at);
            }
            continue;
        }
        const int key = key_wait(app.platform);
        if (int16_t dx = 0, dy = 0; movement_offset(key, s.step, dx, dy)) {
            pointer_on_grid(app, x, y);
            cursor_warp(app, clamped(x + dx), clamped(y + dy));
            continue;
        }
        if (key == key_return) {
            // Scaled about the centre: the centre stays where it is.
            const UnitPoint c = block_centre(b, s.snap_mask);
            g.cursor_x = c.x;
            g.cursor_y = c.y;
            draw_preview(app, shown, s.back_color);
            block_move(app);
            break;
        }
        if (key == key_bs || key == key_esc || key == key_space || key == key_del) {
            draw_preview(app, shown, s.back_color);
            block_frame(app, s.draw_color);
            break;
        }
    }
    g.transform = transform_none;
    highlight_transform(app);
}
