// Text in the renderer: glyphs of the font fitted to the character field in
// every rotation and path, spacing, the cursor moves and the video modes.
// The display is 64 x 50 (64 pixels to the unit both ways, 4 script steps
// a pixel; row 49 is y = 0 and the display's top is 0.78125); a field of
// (32,64) steps is 8 x 16 pixels, so the font's glyphs land on it one to
// one.
#include "buffer/text_buffer.hpp"
#include "platform/font.hpp"
#include "render/script_render.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int width = 64, height = 50;
using Image = std::vector<std::string>; // '#' drawing colour, '.' black, digits other entries

Image rendered(const std::string& script, int w = width, int h = height) {
    TextBuffer tb;
    insert_lines(tb, script + "\n");
    Presentation p(w, h);
    std::vector<RenderWarning> warnings;
    render_script(p, tb, 1, tb.last_line, warnings);
    Image rows(size_t(h), std::string(size_t(w), '.'));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t v = p.display.at(x, y);
            rows[size_t(y)][size_t(x)] = v == 7               ? '#'
                                         : v == nominal_black ? '.'
                                                              : char('0' + (v % 10));
        }
    return rows;
}

std::string text_of(const Image& image) {
    std::string out;
    for (const std::string& row : image) out += row + "\n";
    return out;
}

// The font's glyph as the field shows it upright: moved up a row, so its
// baseline sits near a fifth of the height.
Image upright(char c) {
    const uint8_t* rows = font_narrow_glyph(static_cast<uint8_t>(c));
    Image g(16, std::string(8, '.'));
    for (int r = 1; r < 16; ++r)
        for (int col = 0; col < 8; ++col)
            if ((rows[r] >> (7 - col)) & 1) g[size_t(r - 1)][size_t(col)] = '#';
    return g;
}

// The glyph turned counterclockwise by quarter turns.
Image turned(const Image& g, int quarters) {
    Image out = g;
    for (int q = 0; q < quarters; ++q) {
        const size_t h = out.size(), w = out[0].size();
        Image next(w, std::string(h, '.'));
        for (size_t y = 0; y < w; ++y)
            for (size_t x = 0; x < h; ++x) next[y][x] = out[x][w - 1 - y];
        out = next;
    }
    return out;
}

void put(Image& image, const Image& glyph, int left, int top) {
    for (size_t y = 0; y < glyph.size(); ++y)
        for (size_t x = 0; x < glyph[y].size(); ++x)
            if (glyph[y][x] != '.') image[size_t(top) + y][size_t(left) + x] = glyph[y][x];
}

struct TextCase {
    int rotation, path;
    int dx, dy; // where the second character's field lies from the first's, in pixels
};

void PrintTo(const TextCase& c, std::ostream* os) {
    *os << "rotation " << c.rotation << " path " << c.path;
}

class RenderTextRotationPath : public testing::TestWithParam<TextCase> {};

// On a display of 128 x 100 with fields of 8 x 16 pixels, the cursor starts
// at the corner of pixel (64, 51), and the field turns about it.
TEST_P(RenderTextRotationPath, GlyphsTurnWithTheFieldAndStepAlongThePath) {
    const TextCase& c = GetParam();
    const std::string script = "TEXT 0," + std::to_string(c.path) + "," +
                               std::to_string(c.rotation) +
                               ",0,0,0,(16,32) PSETA (128,96) TYPE \"AB";
    static constexpr int left[4] = {64, 48, 56, 64}, top[4] = {36, 44, 52, 52};
    Image expected(100, std::string(128, '.'));
    put(expected, turned(upright('A'), c.rotation), left[c.rotation], top[c.rotation]);
    put(expected, turned(upright('B'), c.rotation), left[c.rotation] + c.dx,
        top[c.rotation] + c.dy);
    EXPECT_EQ(text_of(rendered(script, 128, 100)), text_of(expected));
}

// A step along the path is the field's extent that way: 8 pixels across an
// upright field, 16 up it; a quarter turn swaps them.
const TextCase text_cases[] = {
    {0, 0, 8, 0},  {0, 1, -8, 0},  {0, 2, 0, -16}, {0, 3, 0, 16}, {1, 0, 16, 0},  {1, 1, -16, 0},
    {1, 2, 0, -8}, {1, 3, 0, 8},   {2, 0, 8, 0},   {2, 1, -8, 0}, {2, 2, 0, -16}, {2, 3, 0, 16},
    {3, 0, 16, 0}, {3, 1, -16, 0}, {3, 2, 0, -8},  {3, 3, 0, 8},
};

INSTANTIATE_TEST_SUITE_P(EveryRotationAndPath, RenderTextRotationPath,
                         testing::ValuesIn(text_cases),
                         [](const testing::TestParamInfo<TextCase>& param) {
                             return "Rotation" + std::to_string(param.param.rotation) + "Path" +
                                    std::to_string(param.param.path);
                         });

Image two_glyphs(char a, int a_left, int a_top, char b, int b_left, int b_top) {
    Image expected(height, std::string(width, '.'));
    put(expected, upright(a), a_left, a_top);
    put(expected, upright(b), b_left, b_top);
    return expected;
}

TEST(RenderText, SpacingStretchesTheStep) {
    // 5/4 of 8 pixels is 10; 3/2 is 12.
    EXPECT_EQ(text_of(rendered("TEXT 1,0,0,0,0,0,(32,64) PSETA (0,96) TYPE \"AB")),
              text_of(two_glyphs('A', 0, 10, 'B', 10, 10)));
    EXPECT_EQ(text_of(rendered("TEXT 2,0,0,0,0,0,(32,64) PSETA (0,96) TYPE \"AB")),
              text_of(two_glyphs('A', 0, 10, 'B', 12, 10)));
}

TEST(RenderText, InterrowSpacingStretchesTheRow) {
    // Twice the 16-pixel height: the next row's field starts 32 pixels lower.
    EXPECT_EQ(
        text_of(rendered("TEXT 0,0,0,0,0,3,(32,64) PSETA (0,128) TYPE \"A\nAPR APD TYPE \"B")),
        text_of(two_glyphs('A', 0, 2, 'B', 0, 34)));
}

TEST(RenderText, ProportionalSpacingStepsByTheInk) {
    // "i" holds ink in few columns: "l" follows closer than a field's width.
    const Image fixed = rendered("TEXT 0,0,0,0,0,0,(32,64) PSETA (0,96) TYPE \"il");
    const Image proportional = rendered("TEXT 3,0,0,0,0,0,(32,64) PSETA (0,96) TYPE \"il");
    EXPECT_NE(text_of(fixed), text_of(proportional));
    auto rightmost_ink = [](const Image& image) {
        size_t right = 0;
        for (const std::string& row : image) {
            const size_t at = row.find_last_of('#');
            if (at != std::string::npos) right = std::max(right, at);
        }
        return right;
    };
    EXPECT_LT(rightmost_ink(proportional), rightmost_ink(fixed));
}

TEST(RenderText, AReturnAndLineFeedStartTheNextRow) {
    EXPECT_EQ(
        text_of(rendered("TEXT 0,0,0,0,0,0,(32,64) PSETA (64,128) TYPE \"A\nAPR APD TYPE \"B")),
        text_of(two_glyphs('A', 16, 2, 'B', 0, 18)));
}

TEST(RenderText, TheLineComesRoundAtTheScreensEdge) {
    // Past the last whole field of the row, an automatic APR APD; the APR APD
    // that follows it at once does nothing.
    EXPECT_EQ(text_of(rendered("TEXT 0,0,0,0,0,0,(32,64) PSETA (224,128) TYPE \"AB")),
              text_of(two_glyphs('A', 56, 2, 'B', 0, 18)));
    EXPECT_EQ(
        text_of(rendered("TEXT 0,0,0,0,0,0,(32,64) PSETA (224,128) TYPE \"A\nAPR APD TYPE \"B")),
        text_of(two_glyphs('A', 56, 2, 'B', 0, 18)));
}

TEST(RenderText, ControlCharactersInsideTextMoveTheCursor) {
    // A tab steps a field on; a carriage return goes back to the line's start.
    EXPECT_EQ(text_of(rendered("TEXT 0,0,0,0,0,0,(32,64) PSETA (64,128) TYPE \"A\tB")),
              text_of(two_glyphs('A', 16, 2, 'B', 32, 2)));
    EXPECT_EQ(text_of(rendered("TEXT 0,0,0,0,0,0,(32,64) PSETA (64,128) TYPE \"A\rB")),
              text_of(two_glyphs('A', 16, 2, 'B', 0, 2)));
}

TEST(RenderText, HomePutsTheFieldAtTheTopLeft) {
    Image expected(height, std::string(width, '.'));
    put(expected, upright('H'), 0, 0);
    EXPECT_EQ(text_of(rendered("TEXT 0,0,0,0,0,0,(32,64) PSETA (100,40) APH TYPE \"H")),
              text_of(expected));
}

TEST(RenderText, ReverseVideoDrawsAroundTheShape) {
    Image expected(height, std::string(width, '.'));
    Image g = upright('A');
    for (std::string& row : g)
        for (char& c : row) c = c == '#' ? '.' : '#';
    put(expected, g, 0, 10);
    EXPECT_EQ(text_of(rendered("TEXT 0,0,0,0,0,0,(32,64) REVERSEVIDEO PSETA (0,96) TYPE \"A")),
              text_of(expected));
}

TEST(RenderText, UnderlineIsAsThickAsThePel) {
    Image expected(height, std::string(width, '.'));
    Image g = upright('x');
    g[14] = g[15] = "########";
    put(expected, g, 0, 10);
    EXPECT_EQ(
        text_of(rendered("DOMAIN 0,2,0,(4,8) TEXT 0,0,0,0,0,0,(32,64) UNDERLINESTART PSETA (0,96) "
                         "TYPE \"x")),
        text_of(expected));
}

TEST(RenderText, Mode2FillsTheFieldWithTheBackground) {
    Image expected(height, std::string(width, '.'));
    Image g = upright('A');
    for (std::string& row : g)
        for (char& c : row) c = c == '#' ? '#' : '2';
    put(expected, g, 0, 10);
    EXPECT_EQ(text_of(rendered("SELECTCOLOR 7,2 TEXT 0,0,0,0,0,0,(32,64) PSETA (0,96) TYPE \"A")),
              text_of(expected));
}

TEST(RenderText, NegativeFieldSizesMirrorTheGlyph) {
    Image expected(height, std::string(width, '.'));
    Image g = upright('F');
    for (std::string& row : g) row = std::string(row.rbegin(), row.rend());
    put(expected, g, 0, 10);
    EXPECT_EQ(text_of(rendered("TEXT 0,0,0,0,0,0,(-32,64) PSETA (0,96) TYPE \"F")),
              text_of(expected));
}

TEST(RenderText, SizeCodesChangeTheField) {
    // WSIZE: 408 x 640 units, about 3.2 x 5 pixels at this size... so ask
    // for it at the default display instead: 25.5 x 40 pixels there.
    TextBuffer tb;
    insert_lines(tb, "WSIZE PSETA (0,0) TYPE \"\x7f\n");
    Presentation p(512, 384);
    std::vector<RenderWarning> warnings;
    render_script(p, tb, 1, tb.last_line, warnings);
    EXPECT_EQ(p.text.field_width, 408);
    EXPECT_EQ(p.text.field_height, 640);
    EXPECT_EQ(p.cursor.x, 408);
}

TEST(RenderText, KanjiTakeTheWideGlyph) {
    // A 16 x 16 glyph in a field of 16 x 16 pixels.
    const uint8_t* rows = font_wide_glyph(0x88A4); // 亜
    Image expected(height, std::string(width, '.'));
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 16; ++c)
            if ((rows[r * 2 + c / 8] >> (7 - c % 8)) & 1) expected[size_t(10 + r)][size_t(c)] = '#';
    EXPECT_EQ(text_of(rendered("TEXT 0,0,0,0,0,0,(64,64) PSETA (0,96) TYPE \"\x88\xa4")),
              text_of(expected));
}

TEST(RenderText, MosaicsFillTheirElementsOfTheField) {
    // 0x21: the top left element; 0x7F: all six; separated mode takes a pel
    // off each element's right and top.
    Image expected(height, std::string(width, '.'));
    for (int y = 10; y < 15; ++y) expected[size_t(y)].replace(0, 4, "####");
    for (int y = 10; y < 26; ++y) expected[size_t(y)].replace(8, 8, "########");
    EXPECT_EQ(text_of(rendered("TEXT 0,0,0,0,0,0,(32,64) PSETA (0,96) MOSAIC 0x21 0x7F")),
              text_of(expected));
    Image separated(height, std::string(width, '.'));
    for (int y : {11, 12, 13, 14}) separated[size_t(y)].replace(0, 3, "###");
    EXPECT_EQ(
        text_of(rendered("DOMAIN 0,2,0,(4,4) TEXT 0,0,0,0,0,0,(32,64) UNDERLINESTART PSETA (0,96) "
                         "MOSAIC 0x21")),
        text_of(separated));
}

TEST(RenderText, DrcsCharactersShowTheirDefinitionInTheField) {
    // Its left half drawn in the definition shows as the field's left half.
    Image expected(height, std::string(width, '.'));
    for (int y = 10; y < 26; ++y) expected[size_t(y)].replace(0, 4, "####");
    EXPECT_EQ(text_of(rendered("TEXT 0,0,0,0,0,0,(32,64) DEFDRCS 0x21 SRECTFA (0,0) (60,250) END "
                               "PSETA (0,96) DRCS 0x21")),
              text_of(expected));
}

TEST(RenderText, RepeatShowsTheLastCharacterAgain) {
    Image expected(height, std::string(width, '.'));
    for (int i = 0; i < 3; ++i) put(expected, upright('A'), 8 * i, 10);
    EXPECT_EQ(text_of(rendered("TEXT 0,0,0,0,0,0,(32,64) PSETA (0,96) TYPE \"A\nREPEAT 2")),
              text_of(expected));
}

} // namespace
