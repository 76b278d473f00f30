/*
 * Clears the drawing area and lays a fine and a coarse grid over it before a picture is drawn.
 * Positions are computed in unit coordinates and turned into pixels through the view, so the grid
 * follows zoom and scrolling. The clip is narrowed to the redraw region first and set back to the
 * whole screen last.
 */
#include "picture/mesh.hpp"

#include "core/settings.hpp"
#include "picture/unit.hpp"
#include "picture/view.hpp"
#include "platform/screen.hpp"

namespace {

constexpr int32_t picture_height = 6400; // 0.78125 of the unit square
constexpr int32_t coarse_step = 256;

struct Mesh {
    Screen& screen;
    const View& view;
    int colour;
    int16_t step;

    int16_t x(int32_t u) const { return screen_x(view, static_cast<int16_t>(u)); }
    int16_t y(int32_t u) const { return screen_y(view, static_cast<int16_t>(u)); }
    // Vertical line at unit x u from unit y 0 to top, shifted right by offset pixels.
    void vertical(int32_t u, int32_t top, int16_t offset) const {
        auto sx = static_cast<int16_t>(x(u) + offset);
        gfx_line(screen, sx, y(0), sx, y(top), colour);
    }
    // Horizontal line at unit y u across the grid, shifted down by offset pixels.
    void horizontal(int32_t u, int16_t offset) const {
        auto sy = static_cast<int16_t>(y(u) + offset);
        gfx_line(screen, x(0), sy, x(unit_one - step), sy, colour);
    }
};

} // namespace

void prepare_drawing_area(Screen& screen, const View& g, const Settings& s) {
    gfx_set_clip(screen, g.redraw_xmin, g.redraw_ymin, g.redraw_xmax, g.redraw_ymax);
    if (g.scroll_direction != 0 || s.back_color != 8)
        gfx_box_fill(screen, 64, 0, 575, 399, s.back_color);
    if (s.mesh_color != s.back_color && s.mesh_color != 8) {
        Mesh mesh{screen, g, s.mesh_color, s.step};
        int16_t offset = 0;
        // The fine grid appears only where its lines are at least 4 pixels apart. The test for a
        // positive step also keeps the loop from running forever.
        if (unit_mul(s.step, view_scale(g)) >= 4 && s.step > 0) {
            for (int32_t u = 0; u < unit_one; u += s.step) {
                mesh.vertical(u, picture_height, 0);
                if (u <= picture_height) mesh.horizontal(u, 0);
            }
            // Shifts the coarse lines one pixel beside the fine ones, so they show as double
            // lines.
            offset = 1;
        }
        bool half = g.zoom == 0;
        for (int32_t u = 0; u < unit_one; u += coarse_step) {
            mesh.vertical(u, half ? unit_one : picture_height, offset);
            if (half || u <= picture_height) mesh.horizontal(u, offset);
        }
        // Closes the right edge, where the horizontal lines end.
        mesh.vertical(unit_one - s.step, picture_height, 0);
    }
    gfx_box(screen, static_cast<int16_t>(g.origin_x - 1), static_cast<int16_t>(g.origin_y + 1),
            screen_x(g, unit_one), screen_y(g, unit_one), s.back_color ^ 7);
    gfx_set_clip(screen, 0, 0, 639, 399);
}
