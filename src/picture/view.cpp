/*
 * Maps unit points to screen pixels: scale, then add the origin, with y negated first because
 * screen rows count downwards. At zoom 1, 8192 becomes 512 pixels.
 */
#include "picture/view.hpp"

#include "picture/unit.hpp"

int16_t view_scale(const View& view) {
    return view.zoom ? static_cast<int16_t>(static_cast<uint16_t>(view.zoom) << 9) : int16_t{256};
}

int16_t screen_x(const View& view, int16_t x) {
    return static_cast<int16_t>(unit_mul(x, view_scale(view)) + view.origin_x);
}

int16_t screen_y(const View& view, int16_t y) {
    int16_t up = static_cast<int16_t>(static_cast<uint16_t>(0u - static_cast<uint16_t>(y)));
    return static_cast<int16_t>(unit_mul(up, view_scale(view)) + view.origin_y);
}
