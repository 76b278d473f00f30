#include "graphic/modes/status.hpp"
#include "graphic/view/panel.hpp"
#include "graphic_rig.hpp"
#include "ui/menu.hpp"

#include <gtest/gtest.h>

namespace {

TEST(MenusTest, EveryLabelIsEightCharactersWithItsKeyAfterTheBlank) {
    GraphicRig r;
    for (const Menu* menu : {&r.modes.main_menu, &r.modes.pick_menu})
        for (const MenuRow& row : menu->rows) {
            if (!row.label) continue;
            EXPECT_EQ(std::string_view(row.label).size(), 8u) << row.label;
            if (row.key) {
                EXPECT_EQ(row.label[1], row.key) << row.label;
            }
        }
}

class PanelTest : public ::testing::Test {
  protected:
    GraphicRig r{"CAN\n", ""};
    WindowConsoleScope console{r.platform};
    uint16_t attribute(int column, int row) {
        return r.platform.screen.text_attributes[static_cast<size_t>(row * text_columns + column)];
    }
};

TEST_F(PanelTest, RowsWithoutALabelShowTheMainMenu) {
    {
        auto pick = r.editing(r.modes.pick);
        menu_show(r.s);
        EXPECT_EQ(r.row(1).substr(72, 8), " L:Move ");
        EXPECT_EQ(r.row(8).substr(72, 8), "        ");
        EXPECT_EQ(r.row(11).substr(72, 8), " H:Help ");
        EXPECT_EQ(r.row(24).substr(72, 8), " .:END  ");
    }
    auto draw = r.editing(r.modes.draw);
    menu_show(r.s);
    EXPECT_EQ(r.row(1).substr(72, 8), " L:Line ");
}

// The menu shown is the running mode's: a session left in pick mode does not
// hand its menu to the next one.
TEST(MenuState, AFreshSessionLooksKeysUpInTheMainMenu) {
    {
        GraphicRig left{"CAN\n", ""};
        WindowConsoleScope console{left.platform};
        auto pick = left.editing(left.modes.pick);
        menu_show(left.s);
    }
    GraphicRig fresh{"CAN\n", ""};
    WindowConsoleScope console{fresh.platform};
    fresh.model.pending.points[0] = {320, 320};
    fresh.model.pending.points[1] = {640, 320};
    fresh.model.pending.point_count = fresh.model.pending.insert_index = 2;
    fresh.dispatch('L'); // the line tool, not the pick menu's Move
    EXPECT_EQ(fresh.model.tool, Tool::line);
    EXPECT_EQ(fresh.text(), "CAN\nSLINER (10,10) (10,0)\n");
}

TEST_F(PanelTest, InertRowsNeitherFlashNorAct) {
    {
        auto pick = r.editing(r.modes.pick);
        for (int row : {7, 8}) { // the pick menu's two blank rows
            uint32_t before = r.platform.screen.changes;
            menu_run(r.ui, row);
            EXPECT_EQ(r.platform.screen.changes, before) << "row " << row;
        }
    }
    auto draw = r.editing(r.modes.draw);
    uint32_t before = r.platform.screen.changes;
    for (char key : {'1', '@', '\x00'}) menu_by_key(r.ui, key);
    EXPECT_EQ(r.platform.screen.changes, before);
    menu_run(r.ui, row_aid); // a row with an action flashes and acts
    EXPECT_GT(r.platform.screen.changes, before);
    EXPECT_TRUE(r.model.options.aid);
}

TEST_F(PanelTest, ToolHighlightsFollowTheToolAndSetTheRectangleMode) {
    struct Case {
        Tool tool;
        int lit_row;
        bool rect;
    };
    const Case cases[] = {{Tool::line, 0, false},           {Tool::polygon_outline, 1, false},
                          {Tool::polygon_filled, 2, false}, {Tool::arc_outline, 3, false},
                          {Tool::arc_filled, 4, false},     {Tool::rect_outline, 5, true},
                          {Tool::rect_filled, 6, true},     {Tool::text, 7, true}};
    auto draw = r.editing(r.modes.draw);
    for (const Case& c : cases) {
        r.model.tool = c.tool;
        tool_highlights(r.s);
        const int tool = static_cast<int>(c.tool);
        EXPECT_EQ(r.model.options.rect, c.rect) << "tool " << tool;
        for (int row = 0; row < 8; ++row)
            EXPECT_EQ(attribute(73, row + 1) != blank_attribute, row == c.lit_row)
                << "tool " << tool << " row " << row;
        EXPECT_EQ(attribute(73, row_rect + 1) != blank_attribute, c.rect);
    }
}

} // namespace
