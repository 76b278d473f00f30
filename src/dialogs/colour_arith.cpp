/*
 * Converts between green, red and blue levels and the values of the hue mode. Both directions go
 * through a table of pure hues: derive_hsb stretches a colour to its pure form and looks it up,
 * compose_hsb starts from the entry, then blends and dims it. The arithmetic runs on 0 to 7, so
 * levels are halved going in and doubled coming out.
 */
#include "dialogs/colour_arith.hpp"

#include "picture/unit.hpp"

#include <algorithm>

namespace {

constexpr std::array<ColourLevels, hue_steps> make_hue_table() {
    std::array<ColourLevels, hue_steps> table{};
    for (int i = 0; i < hue_steps; ++i) {
        // Each run of seven moves one channel while two stand still: i = 9 is run 1 with down = 5,
        // giving green 0, red 7, blue 5.
        const auto up = static_cast<int16_t>(i % 7), down = static_cast<int16_t>(7 - i % 7);
        constexpr ColourLevels runs[6] = {{0, 0, 7}, {0, 7, 7}, {0, 7, 0},
                                          {7, 7, 0}, {7, 0, 0}, {7, 0, 7}};
        ColourLevels c = runs[i / 7];
        switch (i / 7) {
        case 0: c.red = up; break;
        case 1: c.blue = down; break;
        case 2: c.green = up; break;
        case 3: c.red = down; break;
        case 4: c.blue = up; break;
        default: c.green = down; break;
        }
        table[static_cast<size_t>(i)] = c;
    }
    return table;
}

} // namespace

const std::array<ColourLevels, hue_steps> hue_table = make_hue_table();

void derive_hsb(const ColourLevels& colour, Hsb& hsb) {
    const int g = colour.green / 2, r = colour.red / 2, b = colour.blue / 2;
    const int brightness = std::max({g, r, b});
    hsb.brightness = static_cast<int16_t>(brightness);
    if (brightness == 0) return;
    auto scaled = [&](int level) { return (7 * level + brightness / 2) / brightness; };
    const int g1 = scaled(g), r1 = scaled(r), b1 = scaled(b);
    const int saturation = 7 - std::min({g1, r1, b1});
    hsb.saturation = static_cast<int16_t>(saturation);
    if (saturation == 0) return;
    // Maps 7 - saturation to 0 and 7 to 7, taking out the white part so the result can match a
    // table entry.
    auto hue_level = [&](int level1) {
        return static_cast<int16_t>(((saturation + level1 - 7) * 7 + saturation / 2) / saturation);
    };
    const ColourLevels pure{hue_level(g1), hue_level(r1), hue_level(b1)};
    const auto* found = std::find(hue_table.begin(), hue_table.end(), pure);
    hsb.hue =
        found == hue_table.end() ? int16_t{0} : static_cast<int16_t>(found - hue_table.begin());
}

ColourLevels compose_hsb(const Hsb& hsb) {
    const ColourLevels& pure = hue_table[static_cast<size_t>(std::clamp<int>(hsb.hue, 0, 41))];
    auto level = [&](int16_t k) {
        // At saturation 7 the pure level passes unchanged, at 0 each channel becomes 7. Brightness
        // then scales it, so 5 at full saturation and brightness gives 10.
        const int t = (k * hsb.saturation + 4) / 7 - hsb.saturation + 7;
        return static_cast<int16_t>((t * hsb.brightness + 4) / 7 * 2);
    };
    return {level(pure.green), level(pure.red), level(pure.blue)};
}

const char* level_to_text(UnitText& text, int16_t level) {
    return unit_to_text(text, static_cast<int16_t>(static_cast<uint16_t>(level) * 16u));
}
