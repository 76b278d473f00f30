#include "case_names.hpp"
#include "picture/picture_state.hpp"
#include "picture/playback.hpp"
#include "test_console.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// The picture state after replaying the script's attribute lines from line 1.
PictureState state_after(const std::string& script) {
    // The state is returned by value because t, which owns it, ends with this call. EXPECT is used
    // since gtest's ASSERT macros cannot stand in a function that returns a value.
    TestApp t(Lines{script});
    EXPECT_EQ(replay_attributes(t.in(), 1, t.app.buffer.last_line), Status::done);
    return t.app.picture;
}

struct StateCase {
    const char* script;
    std::function<void(PictureState&)> expected; // applied to the initial state
};

// What the test list shows of a case.
void PrintTo(const StateCase& c, std::ostream* os) {
    *os << testing::PrintToString(c.script);
}

class StateHandlers : public testing::TestWithParam<StateCase> {};

// Compares member by member, so a field added to PictureState goes unnoticed by these cases until
// it is added here too.
bool same_state(const PictureState& a, const PictureState& b) {
    return a.current_x == b.current_x && a.current_y == b.current_y &&
           a.colour_map == b.colour_map && a.in_use == b.in_use &&
           a.current_index == b.current_index && a.second_index == b.second_index &&
           a.selection_mode == b.selection_mode && a.texture_pattern == b.texture_pattern &&
           a.texture_highlight == b.texture_highlight && a.line_style == b.line_style &&
           a.mask_width == b.mask_width && a.mask_height == b.mask_height && a.pel_dx == b.pel_dx &&
           a.pel_dy == b.pel_dy && a.domain_length == b.domain_length &&
           a.field_width == b.field_width && a.field_height == b.field_height &&
           a.spacing == b.spacing && a.path == b.path && a.rotation == b.rotation &&
           a.text_attributes == b.text_attributes && a.scroll == b.scroll;
}

TEST_P(StateHandlers, ChangeExactlyTheirFields) {
    const StateCase& c = GetParam();
    PictureState expected;
    c.expected(expected);
    EXPECT_TRUE(same_state(state_after(c.script), expected)) << c.script;
}

void select(PictureState& p, int current, int mode) {
    p.current_index = static_cast<uint8_t>(current);
    p.selection_mode = static_cast<uint8_t>(mode);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StateHandlers,
    testing::Values(
        StateCase{"SETCOLOR 7,7,7\n", [](PictureState&) {}},
        StateCase{"SETCOLOR 1,2,3\n",
                  [](PictureState& p) {
                      // Levels are stored doubled, so halves fit in integers: 1,2,3 becomes 2,4,6.
                      // A colour not yet in the map takes the lowest free entry, here 1.
                      p.current_index = 1;
                      p.in_use[1] = 1;
                      p.colour_map[1] = {2, 4, 6};
                  }},
        StateCase{"SETCOLOR 3.5\n",
                  [](PictureState& p) {
                      // 3.5 doubles to 7, and the omitted levels count as 0.
                      p.current_index = 1;
                      p.in_use[1] = 1;
                      p.colour_map[1] = {7, 0, 0};
                  }},
        StateCase{"SETCOLOR LINEA\n", [](PictureState& p) { p.current_index = 0; }},
        StateCase{"SELECTCOLOR 3\nSETCOLOR 0,7,0\n",
                  [](PictureState& p) {
                      // In mode 1 SETCOLOR rewrites the selected entry 3 and takes no new one; 7
                      // doubles to 14.
                      select(p, 3, 1);
                      p.in_use[3] = 1;
                      p.colour_map[3] = {0, 14, 0};
                  }},
        StateCase{"SELECTCOLOR 5,5\n",
                  [](PictureState& p) {
                      // Two equal operands set the mode and the second index but leave the current
                      // index at 7.
                      select(p, 7, 2);
                      p.second_index = 5;
                      p.in_use[5] = 1;
                  }},
        StateCase{"SELECTCOLOR 4,9\n",
                  [](PictureState& p) {
                      select(p, 4, 2);
                      p.second_index = 9;
                      p.in_use[4] = p.in_use[9] = 1;
                  }},
        StateCase{"SELECTCOLOR 3\nSELECTCOLOR\n",
                  [](PictureState& p) {
                      // Without an operand SELECTCOLOR goes back to mode 0 but keeps index 3 and
                      // its entry in use.
                      select(p, 3, 0);
                      p.in_use[3] = 1;
                  }},
        StateCase{"SELECTCOLOR 99\nSELECTCOLOR -1,2\n", [](PictureState&) {}},
        StateCase{"SELECTCOLOR 3\nSETCOLOR 1\nRESET 7,3,1,1,1,1,1,1,1\n",
                  [](PictureState& p) { select(p, 7, 1); }},
        StateCase{"SELECTCOLOR 3\nSETCOLOR 1\nRESET 2\n",
                  [](PictureState& p) {
                      // RESET 2 leaves the selection and the colour of entry 3 alone, unlike the
                      // full RESET above.
                      select(p, 3, 1);
                      p.in_use[3] = 1;
                      p.colour_map[3] = {2, 0, 0};
                  }},
        StateCase{"SETCOLOR 1\nRESET 0,1\n", [](PictureState& p) { p.current_index = 1; }},
        StateCase{"SETCOLOR 1\nRESET 0,2\n", [](PictureState& p) { select(p, 7, 1); }},
        StateCase{"SELECTCOLOR 3\nRESET 0,2\n", [](PictureState& p) { select(p, 3, 1); }},
        StateCase{"DOMAIN 0,3,0,(1,1)\n",
                  [](PictureState& p) {
                      // One script step is 32 units, so a pel of (1,1) is stored as 32 by 32,
                      // while the length is stored as given. In the next case a third RESET
                      // operand of 1 restores the pel size and keeps the length.
                      p.domain_length = 3;
                      p.pel_dx = p.pel_dy = 32;
                  }},
        StateCase{"DOMAIN 0,3,0,(1,1)\nRESET 0,0,1\n",
                  [](PictureState& p) { p.domain_length = 3; }},
        StateCase{"TEXTURE 4,1\n",
                  [](PictureState& p) {
                      p.texture_pattern = 4;
                      p.texture_highlight = 1;
                  }},
        StateCase{"TEXTURE 4,1,2,(8,12)\nRESET 0,0,0,0,0,1\n", [](PictureState&) {}},
        StateCase{"TEXTURE 7,1,3,8,12\n",
                  [](PictureState& p) {
                      p.texture_pattern = 7;
                      p.texture_highlight = 1;
                      p.line_style = 3;
                      // The mask size is stored as given, not times 32 like the pel and the
                      // character field.
                      p.mask_width = 8;
                      p.mask_height = 12;
                  }},
        StateCase{"TEXT 1,2,3,4,5,6,(2,3)\n",
                  [](PictureState& p) {
                      p.spacing = 1;
                      p.path = 2;
                      p.rotation = 3;
                      p.text_attributes = {4, 5, 6};
                      p.field_width = 64;
                      p.field_height = 96;
                  }},
        StateCase{"TEXT 1,2\n",
                  [](PictureState& p) {
                      p.spacing = 1;
                      p.path = 2;
                  }},
        StateCase{"TEXT 1,2,3 SCROLLON\nRESET 0,0,0,0,0,0,0,0,1\n", [](PictureState&) {}},
        StateCase{"SMALL\n", [](PictureState& p) { p.field_width = 102; }},
        StateCase{"MEDIUM\n",
                  [](PictureState& p) {
                      p.field_width = 256;
                      p.field_height = 384;
                  }},
        StateCase{"WHEIGHT\n", [](PictureState& p) { p.field_height = 640; }},
        StateCase{"WSIZE NORMAL\n", [](PictureState&) {}},
        StateCase{"WSIZE\n",
                  [](PictureState& p) {
                      p.field_width = 408;
                      p.field_height = 640;
                  }},
        StateCase{"SCROLLON\n", [](PictureState& p) { p.scroll = 1; }},
        StateCase{"SCROLLON SCROLLOFF\n", [](PictureState&) {}},
        StateCase{"SELECTCOLOR 4,9\nTEXTURE 3\nTEXT 1\nDOMAIN 0,2,0,(1,1)\nNSR\n",
                  [](PictureState& p) {
                      // NSR puts back the selection, texture, text and pel size, but the domain
                      // length and the entries in use outlast it.
                      p.domain_length = 2;
                      p.in_use[4] = p.in_use[9] = 1;
                  }},
        StateCase{"CAN BEL 1,2 DEFMACRO REPEAT 3\n", [](PictureState&) {}}),
    PrintedName());

TEST(PictureState, NewColoursFillTheLowestFreeEntryThenFifteen) {
    std::string script;
    // Thirteen free entries (0 and 7 are in use), then 15 takes every new colour.
    for (int i = 1; i <= 16; ++i) script += "SETCOLOR 0,.5," + std::to_string(i) + ".5\n";
    // A level of i.5 is stored as 2i + 1. The first thirteen colours fill entries 1 to 6 and 8 to
    // 14, so i = 7 gives 15 in entry 8 and i = 13 gives 27 in entry 14. The last three overwrite
    // each other in 15, where i = 16 leaves 33.
    PictureState p = state_after(script);
    EXPECT_EQ(p.current_index, 15);
    EXPECT_EQ(p.colour_map[15], (ColourLevels{0, 1, 33}));
    EXPECT_EQ(p.colour_map[14], (ColourLevels{0, 1, 27}));
    EXPECT_EQ(p.colour_map[8], (ColourLevels{0, 1, 15}));
}

TEST(PictureState, ReplayFromLineOneStartsAfresh) {
    TestApp t(Lines{"SETCOLOR 1,2,3\nNSR\n"});
    t.app.picture.colour_map[1] = {9, 9, 9};
    t.app.picture.in_use[5] = 1;
    replay_attributes(t.in(), 1, 2);
    EXPECT_EQ(t.app.picture.colour_map[1], (ColourLevels{2, 4, 6}));
    EXPECT_EQ(t.app.picture.in_use[5], 0);
}

} // namespace
