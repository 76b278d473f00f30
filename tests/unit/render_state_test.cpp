// The renderer's colour map, blinking, macros, RAW lines and where the
// drawing point ends up.
#include "buffer/text_buffer.hpp"
#include "render/colour_map.hpp"
#include "render/script_render.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A colour as its red, green and blue.
std::string rgb(const Rgb& c) {
    return std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue);
}

struct Rendered {
    std::unique_ptr<Presentation> p = std::make_unique<Presentation>(16, 12);
    std::vector<RenderWarning> warnings;

    explicit Rendered(const std::string& script) {
        TextBuffer tb;
        insert_lines(tb, script + "\n");
        render_script(*p, tb, 1, tb.last_line, warnings);
    }
    uint8_t at(int x, int y) const { return p->display.at(x, y); }
    std::string shown(int x, int y) const {
        const std::vector<uint8_t> image = displayed_rgb(*p);
        const size_t i = (size_t(y) * 16 + size_t(x)) * 3;
        return rgb({image[i], image[i + 1], image[i + 2]});
    }
};

TEST(RenderColourMap, TheDefaultMapIsAGreyScaleAndAHueCircle) {
    ColourMap map;
    EXPECT_EQ(rgb(map.entries[0]), "0,0,0");
    EXPECT_EQ(rgb(map.entries[1]), "36,36,36");
    EXPECT_EQ(rgb(map.entries[7]), "255,255,255");
    EXPECT_EQ(rgb(map.entries[8]), "0,0,255");    // blue
    EXPECT_EQ(rgb(map.entries[12]), "255,255,0"); // green and red: yellow
    EXPECT_EQ(rgb(map.entries[13]), "73,255,0");
    EXPECT_EQ(level_to_primary(15), 255);
    EXPECT_EQ(level_to_primary(-3), 0);
}

TEST(RenderColourMap, RepeatedAddressesCountUpFromTheMostSignificantBit) {
    uint8_t address = 0;
    std::vector<int> seen;
    while (next_map_address(address)) seen.push_back(address);
    EXPECT_EQ(seen, (std::vector<int>{8, 4, 12, 2, 10, 6, 14, 1, 9, 5, 13, 3, 11, 7, 15}));
}

TEST(RenderColourMap, ResetColourBitsFollowTheStandard) {
    ColourMap map;
    select_colour(map, 1, 3, 0);
    reset_colour_mode(map, 2); // mode 1, map default, drawing colour kept
    EXPECT_EQ(map.mode, 1);
    EXPECT_EQ(map.drawing, 3);
    reset_colour_mode(map, 1); // mode 0 and white
    EXPECT_EQ(map.mode, 0);
    EXPECT_EQ(map.drawing, 7);
    select_colour(map, 2, 4, 5);
    reset_colour_mode(map, 3);
    EXPECT_EQ(map.mode, 1);
    EXPECT_EQ(map.drawing, 7);
}

TEST(RenderColours, SetColorInMode1ChangesWhatIsAlreadyDrawn) {
    // The map is applied when the picture is shown: entry 3 ends up red.
    Rendered r("SELECTCOLOR 3 SRECTFA (0,0) (32,32) SETCOLOR 0,7,0");
    EXPECT_EQ(r.at(0, 11), 3);
    EXPECT_EQ(r.shown(0, 11), "255,0,0");
}

TEST(RenderColours, MoreTriplesLoadTheEntriesAfterTheDrawingColour) {
    Rendered r("SELECTCOLOR 0 SETCOLOR 0,7,0 0,0,7 7,0,0");
    EXPECT_EQ(rgb(r.p->colours.entries[0]), "255,0,0");
    EXPECT_EQ(rgb(r.p->colours.entries[8]), "0,0,255");
    EXPECT_EQ(rgb(r.p->colours.entries[4]), "0,255,0");
    EXPECT_EQ(r.p->colours.drawing, 0);
}

TEST(RenderColours, TheMostAColourOperandCarriesIsFullIntensity) {
    struct Case {
        const char* script;
        const char* drawn;
    };
    const Case cases[] = {
        // Whole operands: their most significant bits at the map's precision.
        {"SETCOLOR 0,0,6", "0,0,219"},
        {"SETCOLOR 0,0,7.875", "0,0,255"},
        {"SETCOLOR 0,0,3.5", "0,0,128"},
        // One byte carries two bits a primary: 6 (binary 11) is full.
        {"SETCOLOR 0,0,6 * [1 byte]", "0,0,255"},
        {"SETCOLOR 0,0,4 * [1 byte]", "0,0,170"},
        {"DOMAIN 0,0,0 SETCOLOR 0,0,6", "0,0,255"},
        // The note is of the last, short operand; the first is whole.
        {"SELECTCOLOR 1 SETCOLOR 0,0,6 0,0,6 * [4 bytes]\nSELECTCOLOR 9", "0,0,255"},
        {"SELECTCOLOR 1 SETCOLOR 0,0,6 0,0,6 * [4 bytes]", "0,0,219"},
    };
    for (const Case& c : cases) {
        Rendered r(std::string(c.script) + "\nSRECTFA (0,0) (32,32)");
        EXPECT_EQ(r.shown(0, 11), c.drawn) << c.script;
    }
}

TEST(RenderColours, ThePcMapShowsTheColoursItsTestPageNames) {
    ColourMap map(DefaultMap::pc);
    EXPECT_EQ(rgb(map.entries[1]), "170,0,0");     // red
    EXPECT_EQ(rgb(map.entries[7]), "255,255,255"); // white, as in the standard
    EXPECT_EQ(rgb(map.entries[15]), "0,170,170");  // cyan
    select_colour(map, 1, 3, 0);
    load_colour(map, 1, Rgb{1, 2, 3});
    reset_colour_mode(map, 2);
    EXPECT_EQ(rgb(map.entries[1]), "170,0,0");
}

TEST(RenderColours, SetColorWithoutOperandsIsTransparentShownAsBlack) {
    Rendered r("SETCOLOR SRECTFA (0,0) (32,32)");
    EXPECT_EQ(r.shown(0, 11), "0,0,0");
}

TEST(RenderColours, BlinkingColoursShowTheirOnStateAtTheStart) {
    // Entry 3 blinks to entry 8 (blue); a delayed process has not begun.
    Rendered r("SELECTCOLOR 3 SRECTFA (0,0) (32,32) BLINK 8,5,5,0");
    EXPECT_EQ(r.shown(0, 11), "0,0,255");
    Rendered stopped("SELECTCOLOR 3 SRECTFA (0,0) (32,32) BLINK 8,5,5,0 BLINKSTOP");
    EXPECT_EQ(stopped.shown(0, 11), rgb(stopped.p->colours.entries[3]));
    Rendered started("SELECTCOLOR 3 SRECTFA (0,0) (32,32) BLINKSTART");
    EXPECT_EQ(started.shown(0, 11), "0,0,0");
}

TEST(RenderTexture, TheMaskSizeKeepsItsFractionsOfAStep) {
    Rendered r("TEXTURE 4,0,0,(4.5,6.25)");
    EXPECT_EQ(r.p->texture.pattern, 4);
    EXPECT_EQ(r.p->texture.mask_width, 144);
    EXPECT_EQ(r.p->texture.mask_height, 200);
}

TEST(RenderPoint, FieldSetsTheDrawingPointToItsOrigin) {
    Rendered r("FIELD (16,32) (64,64)");
    EXPECT_EQ(r.p->point, (UnitPos{16 * 32, 32 * 32}));
    ASSERT_TRUE(r.p->active_field);
    EXPECT_EQ(r.p->active_field->size, (UnitPos{64 * 32, 64 * 32}));
}

TEST(RenderPoint, TextMovesTheDrawingPointAlongThePathInEveryRotation) {
    // Upside down and written to the right, the cursor still moves right.
    Rendered r("TEXT 0,0,2,0,0,0,(8,10) PSETA (100,50) TYPE \"ab\nLINER (0,1)");
    EXPECT_EQ(r.p->point, (UnitPos{(100 + 16) * 32, 51 * 32}));
}

TEST(RenderPoint, ArcsEndWhereThePlaybackEndsThem) {
    EXPECT_EQ(Rendered("PSETA (10,10) ARCLA (20,10)").p->point, (UnitPos{320, 320}));
    EXPECT_EQ(Rendered("PSETA (10,10) ARCL (5,5) (5,-5)").p->point, (UnitPos{640, 320}));
    // Past three points the set forms take every third point as absolute.
    EXPECT_EQ(Rendered("SARCL (0,0) (5,5) (5,-5) (50,50) (1,1)").p->point,
              (UnitPos{51 * 32, 51 * 32}));
}

TEST(RenderMacros, AMacroIsKeptUntilItIsCalled) {
    Rendered kept("DEFMACRO 0x41 SRECTFA (0,0) (32,32) END");
    EXPECT_EQ(kept.at(0, 11), nominal_black);
    Rendered called("DEFMACRO 0x41 SRECTFA (0,0) (32,32) END MACRO 0x41");
    EXPECT_EQ(called.at(0, 11), 7);
    Rendered at_once("DEFPMACRO 0x41 SRECTFA (0,0) (32,32) END");
    EXPECT_EQ(at_once.at(0, 11), 7);
}

TEST(RenderMacros, AMacroCallingItselfStops) {
    Rendered r("DEFMACRO 0x41 PSETR (1,0) MACRO 0x41 END MACRO 0x41");
    EXPECT_EQ(r.p->point.x, 8 * 32); // eight levels deep, and no further
}

TEST(RenderMacros, ATransmitMacroIsNeitherDrawnNorCalled) {
    // DEFT MACRO has no keyword: import writes it as a coding note.
    Rendered r("DEFMACRO 0x41 PSETR (1,0) END\n* [DEFT MACRO 0x41]\nSRECTFA (0,0) (32,32)\nEND\n"
               "MACRO 0x41");
    EXPECT_EQ(r.at(0, 11), nominal_black);
    EXPECT_EQ(r.p->point, (UnitPos{}));
}

TEST(RenderRaw, OnlyLinesStartingWithRawAreDecoded) {
    // SET & RECTANGLE (FILLED) over the lower left corner, in any case.
    Rendered r("  raw b3 c0 c0 c0 d1 c0 c0\nLINEA RAW 12");
    EXPECT_EQ(r.at(0, 11), 7);
    EXPECT_TRUE(r.warnings.empty());
}

TEST(RenderRaw, EachRawLineThatIsNotBytesIsNamed) {
    Rendered r("LINEA (1,1)\nRAW 1B 25 41\nRAW 1G\nRAW");
    ASSERT_EQ(r.warnings.size(), 1u);
    EXPECT_EQ(r.warnings[0].line, 3);
}

TEST(RenderRaw, AFullBufferEndingInRawLinesIsDrawnToItsEnd) {
    TextBuffer tb;
    std::string lines;
    for (int n = 1; n < max_lines; ++n) lines += "PSETR (0,0)\n";
    insert_lines(tb, lines + "* [DEFT MACRO 0x41]\nRAW B3 C0 C0 C0 D1 C0 C0\n");
    ASSERT_EQ(tb.last_line, max_lines);
    Presentation p(16, 12);
    std::vector<RenderWarning> warnings;
    render_script(p, tb, 1, tb.last_line, warnings); // ends, drawing nothing in the macro
    EXPECT_EQ(p.display.at(0, 11), nominal_black);
}

TEST(RenderMacros, ADefinitionWithoutEndIsNamed) {
    Rendered r("LINEA (10,10)\nDEFMACRO 0x30\nSRECTFA (0,0) (32,32)");
    ASSERT_EQ(r.warnings.size(), 1u);
    EXPECT_EQ(r.warnings[0].line, 2);
}

} // namespace
