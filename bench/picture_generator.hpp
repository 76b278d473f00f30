// Large generated pictures for the benchmarks: every geometric keyword,
// absolute and relative points, arcs, polygons and text.
#pragma once
#include "app.hpp"
#include "naplps/naplps.hpp"
#include "picture/playback.hpp"

#include <cmath>
#include <cstdint>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <vector>

// Writes reproducible pseudo-random picture script for the benchmarks. A fixed seed means that the
// same calls in the same order give the same text, so runs stay comparable. The number source
// feeds the point and arc builders, picture_line joins their output into one line of script, and
// from such lines picture_stream makes an exported byte stream while BenchApp fills an
// application's buffer. One generator must serve a whole picture, since its state advances with
// each number drawn.
struct Generator {
    uint32_t seed = 12345;
    int next(int n) {
        seed = seed * 1103515245u + 12345u;
        // The upper half of the state is used because the low bits of such a generator repeat
        // after short periods. n must be positive; the result lies in 0 to n - 1.
        return static_cast<int>((seed >> 16) % static_cast<uint32_t>(n));
    }
    std::string point(bool relative) {
        // Relative coordinates run from -20 to 20, absolute ones from 0 to 255.
        int range = relative ? 41 : 256;
        int shift = relative ? 20 : 0;
        return "(" + std::to_string(next(range) - shift) + "," +
               std::to_string(next(range) - shift) + ") ";
    }
    std::string points(int n, bool relative) {
        std::string out;
        for (int i = 0; i < n; ++i) out += point(relative);
        return out;
    }
    // Three points on a circle of 5 to 40 steps, as a drawn arc has them;
    // relative: each after the first as a displacement from the one before.
    std::string arc(bool relative) {
        // Centre and radius keep the circle inside 0 to 255: x reaches at most 215 + 40 = 255, y
        // at most 159 + 40 = 199.
        int cx = 40 + next(176), cy = 40 + next(120), r = 5 + next(36);
        int angle = next(360);
        std::string out;
        int px = 0, py = 0;
        // Each step turns 30 to 119 degrees, so the three points span at most 238 and never close
        // the circle.
        for (int i = 0; i < 3; ++i, angle += 30 + next(90)) {
            int x = cx + static_cast<int>(r * std::cos(angle * 3.14159265 / 180));
            int y = cy + static_cast<int>(r * std::sin(angle * 3.14159265 / 180));
            bool shift = relative && i > 0;
            out += "(" + std::to_string(shift ? x - px : x) + "," +
                   std::to_string(shift ? y - py : y) + ") ";
            // Keeps the truncated coordinates, so the displacements add up exactly to the absolute
            // points.
            px = x;
            py = y;
        }
        return out;
    }
};

// One line of a mixed picture: every geometric keyword, absolute and
// relative points, arcs, polygons of 8 points and text.
inline std::string picture_line(Generator& g, int n) {
    // Only kind 0 writes SETCOLOR; a caller passing 1 to 15 gets none.
    switch (n % 16) {
    case 0: return "SETCOLOR " + std::to_string(g.next(8)) + ",3.5,7\n";
    case 1: return "PSETA " + g.point(false) + "LINER " + g.points(3, true) + "\n";
    case 2: return "SLINEA " + g.points(2, false) + "\n";
    case 3: return "SLINER " + g.point(false) + g.point(true) + "\n";
    case 4: return "SARCLA " + g.arc(false) + "\n";
    case 5: {
        std::string arc = g.arc(true);
        // The keyword goes in after the first point: "(90,80) (3,4) (-2,5) " becomes "PSETA
        // (90,80) ARCL (3,4) (-2,5) ".
        return "PSETA " + arc.insert(arc.find(") ") + 2, "ARCL ") + "\n";
    }
    case 6: return "SARCF " + g.arc(true) + "\n";
    case 7: {
        int x = g.next(200), y = g.next(150);
        return "PSETA (" + std::to_string(x) + "," + std::to_string(y) + ") ARCFA (" +
               std::to_string(x + g.next(40)) + "," + std::to_string(y + g.next(40)) + ")\n";
    }
    case 8: return "SRECTLA " + g.points(2, false) + "\n";
    case 9: return "PSETA " + g.point(false) + "RECTF " + g.points(2, true) + "\n";
    case 10: return "SPOLYLA " + g.points(8, false) + "\n";
    case 11: return "SPOLYF " + g.point(false) + g.points(7, true) + "\n";
    case 12: return "PSETA " + g.point(false) + "TYPE \"Movra picture " + std::to_string(n) + "\n";
    case 13: return "FIELD " + g.point(false) + g.point(true) + "\n";
    case 14: return "POINTA " + g.points(2, false) + "POLYLA " + g.points(3, false) + "\n";
    default: return "*) PSETR " + g.point(true) + "LINEA " + g.point(false) + "\n";
    }
}

// The NAPLPS stream of generated lines, cut at size bytes.
inline std::vector<uint8_t> picture_stream(size_t size) {
    Generator g;
    std::string text;
    std::vector<uint8_t> bytes;
    // Lines until their stream holds size bytes.
    for (int n = 0; bytes.size() < size; n += 64) {
        for (int i = 0; i < 64; ++i) text += picture_line(g, n + i);
        // Rebuilt each round, as appending to text may move the characters the views point to.
        std::vector<std::string_view> lines;
        for (size_t at = 0; at < text.size();) {
            size_t end = text.find('\n', at);
            lines.push_back(std::string_view(text).substr(at, end - at));
            at = end + 1;
        }
        bytes = naplps::export_script(lines).bytes;
    }
    // Can only shorten here, and may cut within a command.
    bytes.resize(size);
    return bytes;
}

struct BenchApp {
    App app;
    explicit BenchApp(int lines) {
        // Input ends at once and output is discarded, so no terminal takes part in the timing.
        int null_in = open("/dev/null", O_RDONLY);
        int null_out = open("/dev/null", O_WRONLY);
        app.console.backend = make_stream_console(null_in, null_out);
        Generator g;
        std::string script;
        for (int i = 0; i < lines; ++i) script += picture_line(g, i);
        insert_lines(app.buffer, script);
        prepare_graphics(app);
    }
};
