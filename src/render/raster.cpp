#include "render/raster.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

// The pixels of the straight line from a to b, both ends included.
void line_pixels(std::vector<PixelPos>& path, PixelPos a, PixelPos b) {
    path.clear();
    const int64_t dx = std::abs(int64_t{b.x} - a.x), dy = -std::abs(int64_t{b.y} - a.y);
    const int32_t sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
    int64_t err = dx + dy;
    PixelPos p = a;
    for (;;) {
        path.push_back(p);
        if (p == b) return;
        const int64_t e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            p.x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            p.y += sy;
        }
    }
}

// A solid line under a brush one pixel high, straight from Bresenham's
// steps: each row the line passes is one span.
void sweep_flat(Spans& out, PixelPos a, PixelPos b, const Brush& brush) {
    const int64_t dx = std::abs(int64_t{b.x} - a.x), dy = -std::abs(int64_t{b.y} - a.y);
    const int32_t sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
    int64_t err = dx + dy;
    PixelPos p = a;
    int32_t lo = p.x, hi = p.x;
    for (;;) {
        if (p == b) break;
        const int64_t e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            p.x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            out.push_back({p.y, lo + brush.x0, hi + brush.x1});
            p.y += sy;
            lo = hi = p.x;
        }
        lo = std::min(lo, p.x);
        hi = std::max(hi, p.x);
    }
    out.push_back({p.y, lo + brush.x0, hi + brush.x1});
}

// The brush swept along path[first..last], a run of a straight line: as the
// path's pixels climb monotonically, each row of the sweep is one span, from
// the rows of the path the brush reaches it from.
void sweep_run(Stroke& s, Spans& out, size_t first, size_t last, const Brush& brush) {
    const int32_t y_lo = std::min(s.path[first].y, s.path[last].y);
    const int32_t y_hi = std::max(s.path[first].y, s.path[last].y);
    const size_t rows = size_t(y_hi - y_lo) + 1;
    s.row_min.assign(rows, INT32_MAX);
    s.row_max.assign(rows, INT32_MIN);
    for (size_t k = first; k <= last; ++k) {
        const size_t r = size_t(s.path[k].y - y_lo);
        s.row_min[r] = std::min(s.row_min[r], s.path[k].x);
        s.row_max[r] = std::max(s.row_max[r], s.path[k].x);
    }
    for (int32_t y = y_lo + brush.y0; y <= y_hi + brush.y1; ++y) {
        const auto lo = size_t(std::max(y_lo, y - brush.y1) - y_lo);
        const auto hi = size_t(std::min(y_hi, y - brush.y0) - y_lo);
        out.push_back({y, std::min(s.row_min[lo], s.row_min[hi]) + brush.x0,
                       std::max(s.row_max[lo], s.row_max[hi]) + brush.x1});
    }
}

// Whether step n of a line (counted along its longer axis, in pixels) lies
// on a dot or dash of the texture whose unit is u pixels.
bool texture_on(LineStyle style, int64_t n, int64_t u) {
    switch (style) {
    case LineStyle::solid: return true;
    case LineStyle::dotted: return (n / u) % 2 == 0;
    case LineStyle::dashed: return (n / (3 * u)) % 2 == 0;
    case LineStyle::dot_dash: {
        const int64_t at = n % (6 * u); // a dash of 3, a gap, a dot, a gap
        return at < 3 * u || (at >= 4 * u && at < 5 * u);
    }
    }
    return true;
}

// The texture's unit along this line, or 0 when the line is drawn solid: a
// pel without width makes every line that is not vertical solid, one without
// height every line that is not horizontal.
int64_t texture_unit(const LineTexture& t, PixelPos a, PixelPos b) {
    if (t.style == LineStyle::solid) return 0;
    if (t.no_width && a.x != b.x) return 0;
    if (t.no_height && a.y != b.y) return 0;
    const bool across = std::abs(int64_t{b.x} - a.x) >= std::abs(int64_t{b.y} - a.y);
    return across ? t.unit_x : t.unit_y;
}

} // namespace

Brush brush_for(const Mapping& m, int32_t pel_dx, int32_t pel_dy) {
    const int32_t w = pel_dx == 0 ? 1 : pixels_across(m, pel_dx);
    const int32_t h = pel_dy == 0 ? 1 : pixels_up(m, pel_dy);
    Brush b;
    if (pel_dx >= 0)
        b.x1 = w - 1;
    else
        b.x0 = -(w - 1);
    if (pel_dy >= 0)
        b.y0 = -(h - 1); // upwards: rows above the point's
    else
        b.y1 = h - 1;
    return b;
}

void clear_stroke(Stroke& s) {
    s.on.clear();
    s.off.clear();
    s.phase = 0;
}

void stroke_segment(Stroke& s, PixelPos a, PixelPos b, const Brush& brush,
                    const LineTexture& texture) {
    const int64_t unit = texture_unit(texture, a, b);
    if (unit == 0 && brush.y0 == 0 && brush.y1 == 0) {
        sweep_flat(s.on, a, b, brush);
        s.phase += std::max(std::abs(int64_t{b.x} - a.x), std::abs(int64_t{b.y} - a.y));
        return;
    }
    line_pixels(s.path, a, b);
    const size_t n = s.path.size();
    if (unit == 0) {
        sweep_run(s, s.on, 0, n - 1, brush);
        s.phase += int64_t(n) - 1;
        return;
    }
    auto on = [&](size_t k) {
        return k == 0 || k == n - 1 || texture_on(texture.style, s.phase + int64_t(k), unit);
    };
    for (size_t first = 0; first < n;) {
        const bool state = on(first);
        size_t last = first;
        while (last + 1 < n && on(last + 1) == state) ++last;
        sweep_run(s, state ? s.on : s.off, first, last, brush);
        first = last + 1;
    }
    s.phase += int64_t(n) - 1;
}

void fill_polygon(Spans& out, std::span<const PixelPos> v, int32_t height, FillScratch& scratch) {
    if (v.size() < 3) return;
    int32_t y_lo = INT32_MAX, y_hi = INT32_MIN;
    for (const PixelPos& p : v) {
        y_lo = std::min(y_lo, p.y);
        y_hi = std::max(y_hi, p.y);
    }
    y_lo = std::max(y_lo, 0);
    y_hi = std::min(y_hi - 1, height - 1);
    if (y_lo > y_hi) return;
    // Where each edge crosses the rows it spans (its lower end in, its upper
    // end out), gathered row by row: first counted, then put in place.
    std::vector<Crossing>& crossings = scratch.crossings;
    std::vector<int32_t>& starts = scratch.starts;
    starts.assign(size_t(y_hi - y_lo) + 2, 0);
    auto each_crossing = [&](auto&& use) {
        for (size_t i = 0; i < v.size(); ++i) {
            const PixelPos& a = v[i];
            const PixelPos& b = v[(i + 1) % v.size()];
            if (a.y == b.y) continue;
            const int32_t y0 = std::max(std::min(a.y, b.y), y_lo);
            const int32_t y1 = std::min(std::max(a.y, b.y) - 1, y_hi);
            const double slope = double(b.x - a.x) / (b.y - a.y);
            for (int32_t y = y0; y <= y1; ++y) use(y, a.x + (y - a.y) * slope);
        }
    };
    each_crossing([&](int32_t y, double) { ++starts[size_t(y - y_lo) + 1]; });
    for (size_t r = 1; r < starts.size(); ++r) starts[r] += starts[r - 1];
    crossings.resize(size_t(starts.back()));
    std::vector<int32_t>& fill_at = scratch.next;
    fill_at.assign(starts.begin(), starts.end() - 1);
    each_crossing([&](int32_t y, double x) {
        crossings[size_t(fill_at[size_t(y - y_lo)]++)] = {y, x};
    });
    for (size_t r = 0; r + 1 < starts.size(); ++r) {
        auto first = crossings.begin() + starts[r], last = crossings.begin() + starts[r + 1];
        std::sort(first, last, [](const Crossing& l, const Crossing& m) { return l.x < m.x; });
        for (auto c = first; c + 1 < last; c += 2) {
            const auto x0 = static_cast<int32_t>(std::ceil(c[0].x));
            const auto x1 = static_cast<int32_t>(std::floor(c[1].x));
            if (x0 <= x1) out.push_back({c->y, x0, x1});
        }
    }
}

void fill_box(Spans& out, PixelPos a, PixelPos b) {
    const int32_t x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
    for (int32_t y = std::min(a.y, b.y); y <= std::max(a.y, b.y); ++y) out.push_back({y, x0, x1});
}
