// The renderer's pixels against small hand-made pictures, and RAW lines and
// NAPLPS streams against the keywords that say them: a 16 x 12 canvas
// with 16 pixels to the unit both ways (a pixel is 16 script steps; row 11
// is y = 0).
// A picture shows each pixel's colour-map address (0-9, a-f) or "." for
// nominal black; rows it does not list must stay black.
#include "buffer/text_buffer.hpp"
#include "render/picture_source.hpp"
#include "render/script_render.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> rendered(TextBuffer& tb, int w = 16, int h = 12) {
    Presentation p(w, h);
    p.display.map =
        Mapping{.x_num = w, .x_den = 1, .y_num = w, .y_den = 1, .origin_x = 0, .origin_y = h - 1};
    std::vector<RenderWarning> warnings;
    render_script(p, tb, 1, tb.last_line, warnings);
    std::vector<std::string> rows;
    for (int y = 0; y < h; ++y) {
        std::string row;
        for (int x = 0; x < w; ++x) {
            const uint8_t v = p.display.at(x, y);
            row += v == nominal_black ? '.' : "0123456789abcdef"[v & 15];
        }
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::string> rendered(const std::string& script) {
    TextBuffer tb;
    insert_lines(tb, script + "\n");
    return rendered(tb);
}

struct PixelCase {
    const char* name;
    const char* script;
    int top; // the row of the first row given
    std::vector<std::string> rows;
};

void PrintTo(const PixelCase& c, std::ostream* os) {
    *os << c.name;
}

std::string picture(const std::vector<std::string>& rows) {
    std::string out;
    for (const std::string& r : rows) out += r + "\n";
    return out;
}

std::vector<std::string> expected_picture(const PixelCase& c) {
    std::vector<std::string> rows(12, std::string(16, '.'));
    for (size_t i = 0; i < c.rows.size(); ++i) rows[size_t(c.top) + i] = c.rows[i];
    return rows;
}

class RenderPixels : public testing::TestWithParam<PixelCase> {};

TEST_P(RenderPixels, MatchTheHandMadePicture) {
    const PixelCase& c = GetParam();
    EXPECT_EQ(picture(rendered(c.script)), picture(expected_picture(c))) << c.script;
}

const PixelCase pixel_cases[] = {
    {"PointWithoutPel", "POINTA (16,16)", 10, {".7.............."}},
    // A pel of 2 x 2 pixels, anchored at the corner its signs say.
    {"PointPelUpRight",
     "DOMAIN 0,2,0,(32,32) POINTA (48,48)",
     7,
     {"...77...........", "...77..........."}},
    {"PointPelUpLeft",
     "DOMAIN 0,2,0,(-32,32) POINTA (48,48)",
     7,
     {"..77............", "..77............"}},
    {"PointPelDownRight",
     "DOMAIN 0,2,0,(32,-32) POINTA (48,48)",
     8,
     {"...77...........", "...77..........."}},
    {"PointPelDownLeft",
     "DOMAIN 0,2,0,(-32,-32) POINTA (48,48)",
     8,
     {"..77............", "..77............"}},
    {"PointSetDrawsNothing", "PSETA (48,48) PSETR (16,0)", 0, {}},
    {"LineAcross", "SLINEA (16,16) (112,16)", 10, {".7777777........"}},
    {"LineDiagonal",
     "PSETA (0,0) LINER (48,48)",
     8,
     {"...7............", "..7.............", ".7..............", "7..............."}},
    // The brush is stamped at each pixel of the line: two pixels wide here.
    {"LineWithPelSweepsTheBrush",
     "DOMAIN 0,2,0,(32,16) PSETA (16,16) LINEA (80,48)",
     8,
     {"....777.........", "..777...........", ".77............."}},
    {"RectangleOutline",
     "SRECTLA (16,16) (80,64)",
     7,
     {".77777..........", ".7...7..........", ".7...7..........", ".77777.........."}},
    {"RectangleFilled",
     "SRECTFA (16,16) (80,48)",
     8,
     {".77777..........", ".77777..........", ".77777.........."}},
    {"RowOfRectanglesSharesY",
     "PSETA (16,16) RECTFA (48,48) (80,32)",
     8,
     {".777............", ".77777..........", ".77777.........."}},
    {"FillUpRightPel",
     "DOMAIN 0,2,0,(32,32) SRECTFA (32,32) (64,64)",
     6,
     {"..7777..........", "..7777..........", "..7777..........", "..7777.........."}},
    {"FillUpLeftPel",
     "DOMAIN 0,2,0,(-32,32) SRECTFA (32,32) (64,64)",
     6,
     {".7777...........", ".7777...........", ".7777...........", ".7777..........."}},
    {"FillDownRightPel",
     "DOMAIN 0,2,0,(32,-32) SRECTFA (32,32) (64,64)",
     7,
     {"..7777..........", "..7777..........", "..7777..........", "..7777.........."}},
    {"FillDownLeftPel",
     "DOMAIN 0,2,0,(-32,-32) SRECTFA (32,32) (64,64)",
     7,
     {".7777...........", ".7777...........", ".7777...........", ".7777..........."}},
    {"PolygonFilled",
     "SPOLYFA (16,16) (112,16) (16,112)",
     4,
     {".7..............", ".77.............", ".777............", ".7777...........",
      ".77777..........", ".777777.........", ".7777777........"}},
    {"PolygonOutlineClosesItself",
     "SPOLYLA (16,16) (112,16) (16,112)",
     4,
     {".7..............", ".77.............", ".7.7............", ".7..7...........",
      ".7...7..........", ".7....7.........", ".7777777........"}},
    {"CircleOnADiameter",
     "PSETA (64,96) ARCLA (64,32)",
     5,
     {"....7...........", "..77.7..........", "..7...7.........", "..7...7.........",
      "..7777.........."}},
    {"FilledCircle",
     "PSETA (64,96) ARCFA (64,32)",
     5,
     {"....7...........", "..7777..........", "..77777.........", "..77777.........",
      "..7777.........."}},
    // The upper half of the circle of radius 3 about pixel (4, 8).
    {"ArcOutlineLeavesTheChord",
     "SARCL (16,48) (48,48) (48,-48)",
     5,
     {"...77...........", ".77..77.........", ".7....7.........", ".7.....7........"}},
    {"FilledArcClosedByItsChord",
     "SARCF (16,48) (48,48) (48,-48)",
     5,
     {"...77...........", ".777777.........", ".777777.........", ".7777777........"}},
    // Textures with a pel of one pixel: stripes registered at unit (0, 0).
    {"VerticalHatching",
     "DOMAIN 0,2,0,(16,16) TEXTURE 1 SRECTFA (16,16) (112,80)",
     6,
     {"..7.7.7.........", "..7.7.7.........", "..7.7.7.........", "..7.7.7.........",
      "..7.7.7........."}},
    {"HorizontalHatching",
     "DOMAIN 0,2,0,(16,16) TEXTURE 2 SRECTFA (16,16) (112,80)",
     6,
     {"................", ".7777777........", "................", ".7777777........",
      "................"}},
    {"CrossHatching",
     "DOMAIN 0,2,0,(16,16) TEXTURE 3 SRECTFA (16,16) (112,80)",
     6,
     {"..7.7.7.........", ".7777777........", "..7.7.7.........", ".7777777........",
      "..7.7.7........."}},
    {"HatchingWithoutPelIsSolid",
     "TEXTURE 3 SRECTFA (16,16) (48,32)",
     9,
     {".777............", ".777............"}},
    {"HatchingGapsTakeTheBackgroundInMode2",
     "SELECTCOLOR 7,1 DOMAIN 0,2,0,(16,16) TEXTURE 1 SRECTFA (16,16) (112,48)",
     8,
     {".1717171........", ".1717171........", ".1717171........"}},
    // Mask A: its lower left quarter on, tiled 2 x 2 pixels from unit (0, 0).
    {"MaskFromDefTexture",
     "TEXTURE 0,0,0,(32,32) DEFTEXTURE 0x41 SRECTFA (0,0) (120,120) END TEXTURE 4 SRECTFA (16,16) "
     "(112,80)",
     6,
     {"................", "..7.7.7.........", "................", "..7.7.7.........",
      "................"}},
    {"UndefinedMaskFillsNothing", "TEXTURE 5 SRECTFA (16,16) (112,80)", 0, {}},
    {"HighlightOutlinesInBlack",
     "SELECTCOLOR 3 SRECTFA (0,0) (240,176) SELECTCOLOR 7 TEXTURE 0,1 SRECTFA (16,16) (80,64)",
     0,
     {"3333333333333333", "3333333333333333", "3333333333333333", "3333333333333333",
      "3333333333333333", "3333333333333333", "3333333333333333", "3.....3333333333",
      "3.777.3333333333", "3.777.3333333333", "3.....3333333333", "3333333333333333"}},
    {"HighlightInMode2TakesTheBackground",
     "SELECTCOLOR 7,2 TEXTURE 0,1 SRECTFA (16,16) (80,64)",
     7,
     {".22222..........", ".27772..........", ".27772..........", ".22222.........."}},
    {"DottedLine",
     "DOMAIN 0,2,0,(16,16) TEXTURE 0,0,1 SLINEA (0,16) (240,16)",
     10,
     {"7.7.7.7.7.7.7.77"}},
    {"DashedLine",
     "DOMAIN 0,2,0,(16,16) TEXTURE 0,0,2 SLINEA (0,16) (240,16)",
     10,
     {"777...777...7777"}},
    {"DotDashLine",
     "DOMAIN 0,2,0,(16,16) TEXTURE 0,0,3 SLINEA (0,16) (240,16)",
     10,
     {"777.7.777.7.7777"}},
    {"LineTextureGapsTakeTheBackgroundInMode2",
     "SELECTCOLOR 7,1 DOMAIN 0,2,0,(16,16) TEXTURE 0,0,1 SLINEA (0,16) (240,16)",
     10,
     {"7171717171717177"}},
    {"TextureNeedsAPelAlongTheLine",
     "DOMAIN 0,2,0,(0,16) TEXTURE 0,0,1 SLINEA (0,16) (240,16)",
     10,
     {"7777777777777777"}},
    // Colour modes.
    {"Mode0TakesTheLowestFreeEntry",
     "SETCOLOR 1,2,3 SRECTFA (16,16) (32,16)",
     10,
     {".11............."}},
    {"Mode0FindsAnEqualEntry", "SETCOLOR 0,0,7 SRECTFA (16,16) (32,16)", 10, {".88............."}},
    {"Mode1DrawsWithTheSelectedEntry",
     "SELECTCOLOR 5 SRECTFA (16,16) (32,16)",
     10,
     {".55............."}},
    {"ResetFillsTheScreenWithTheDrawingColour",
     "SELECTCOLOR 4 RESET 2",
     0,
     {"4444444444444444", "4444444444444444", "4444444444444444", "4444444444444444",
      "4444444444444444", "4444444444444444", "4444444444444444", "4444444444444444",
      "4444444444444444", "4444444444444444", "4444444444444444", "4444444444444444"}},
    {"ResetClearsToBlack", "SELECTCOLOR 4 RESET 2 RESET 1", 0, {}},
    {"FieldDrawsNothing", "FIELD (16,16) (64,64)", 0, {}},
    // INCREMENTAL data as import writes it: three base-4 digits a byte of
    // moves (1 steps x, 2 steps y), two octal digits a byte of colours.
    {"IncrementalLineMovesByBase4Digits",
     "PSETA (16,16) INCRLINE (16,16) 111 112",
     9,
     {"......7.........", ".777777........."}},
    {"IncrementalGroupsKeepTheirLastDigits",
     "PSETA (16,16) INCRLINE (16,16) 333333333333333333333111 112",
     9,
     {"......7.........", ".777777........."}},
    {"IncrementalPointDepositsOctalColours",
     "DOMAIN 0,2,0,(16,16) SELECTCOLOR 7 FIELD (16,16) (64,16) INCRPOINT 4 04 43",
     10,
     {".123............"}},
};

INSTANTIATE_TEST_SUITE_P(Primitives, RenderPixels, testing::ValuesIn(pixel_cases),
                         [](const testing::TestParamInfo<PixelCase>& param) {
                             return std::string(param.param.name);
                         });

// A RAW line draws what its bytes decode to in the stream's state there, as
// the nearest keyword lines would.
struct RawCase {
    const char* name;
    const char* raw;
    const char* keywords;
};

void PrintTo(const RawCase& c, std::ostream* os) {
    *os << c.name;
}

class RenderRawLines : public testing::TestWithParam<RawCase> {};

TEST_P(RenderRawLines, DrawAsTheirKeywords) {
    const RawCase& c = GetParam();
    const std::vector<std::string> drawn = rendered(c.raw);
    EXPECT_EQ(picture(drawn), picture(rendered(c.keywords))) << c.raw;
    EXPECT_NE(picture(drawn), picture(rendered(""))) << c.raw;
}

const RawCase raw_cases[] = {
    // SET & RECTANGLE (FILLED) at (0, 0), 1/2 by 1/4: PDIs in columns 10-15.
    {"EightBitPdi", "RAW B3 C0 C0 C0 D1 C0 C0", "SRECTF (0,0) (128,64)"},
    // In 7 bits the PDIs come in columns 2-7 after SO.
    {"SevenBitAfterShiftOut", "* [7-bit]\n* [SO]\nRAW 33 40 40 40 51 40 40",
     "SRECTF (0,0) (128,64)"},
    // The same bytes after SI are text.
    {"SevenBitAfterShiftIn", "* [7-bit]\nTEXT 0,0,0,0,0,0,(64,64)\n* [SO]\n* [SI]\nRAW 33",
     "TEXT 0,0,0,0,0,0,(64,64) TYPE \"3"},
    // The operand lengths are those of the DOMAIN line before: 4 bytes each.
    {"OperandsAtTheDomainsLength", "DOMAIN 0,3,0\nRAW B3 C0 C0 C0 C0 D1 C0 C0 C0",
     "DOMAIN 0,3,0 SRECTF (0,0) (128,64)"},
    // A Z coordinate the script has no place for is dropped.
    {"ThreeDimensionalPoint", "DOMAIN 1,2,0\nRAW B3 C0 C0 C0 D0 C8 C1", "SRECTF (0,0) (128,64)"},
    // FIELD with its size alone starts at the drawing point.
    {"FieldSizeAlone", "TEXT 0,0,0,0,0,0,(64,64)\nPSETA (32,32)\nRAW B8 E0 C0 C0\nTYPE \"AA",
     "TEXT 0,0,0,0,0,0,(64,64) FIELD (32,32) (128,0) TYPE \"AA"},
    // REVERSE VIDEO coded as ESC 4/8 in a stream of 8-bit controls.
    {"ControlOfTheOtherCoding", "TEXT 0,0,0,0,0,0,(64,64)\nRAW 1B 48\nTYPE \"A",
     "TEXT 0,0,0,0,0,0,(64,64) REVERSEVIDEO TYPE \"A"},
};

INSTANTIATE_TEST_SUITE_P(Stream, RenderRawLines, testing::ValuesIn(raw_cases),
                         [](const testing::TestParamInfo<RawCase>& param) {
                             return std::string(param.param.name);
                         });

TEST(RenderRawLines, NumericDataAloneDrawsNothing) {
    EXPECT_EQ(picture(rendered("RAW C0 C1")), picture(rendered("")));
}

// The bytes of a picture: a NAPLPS stream is drawn as the script import
// makes of it, here a 7-bit stream written from the standard (SO, SET COLOR
// of one byte, SET & RECTANGLE (FILLED), SI); a script as the editor reads
// it (CR LF lines up to a Ctrl-Z).
TEST(RenderSource, AStreamDrawsAsItsImportAndAScriptAsItself) {
    const std::vector<std::string> rectangle =
        expected_picture({"", "", 7, std::vector<std::string>(5, "888888888.......")});
    PictureSource stream;
    load_picture("\x0e\x3c\x49\x33\x40\x40\x40\x51\x40\x40\x0f", stream);
    EXPECT_TRUE(stream.stream);
    EXPECT_EQ(picture(rendered(stream.tb)), picture(rectangle));
    PictureSource script;
    load_picture("SETCOLOR 0,0,7\r\nSRECTF (0,0) (128,64)\r\n\x1aLINEA (255,255)", script);
    EXPECT_FALSE(script.stream);
    EXPECT_EQ(picture(rendered(script.tb)), picture(rectangle));
}

} // namespace
