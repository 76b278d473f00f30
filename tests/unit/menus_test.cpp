/*
 * Checks the two menu tables and the panel that shows one of them in text columns 72 to 79, with
 * table row n on screen row n + 1. menu_show chooses the table and draws it; menu_by_key and
 * menu_run then act on the table shown, so each test shows the one it needs first or relies on a
 * fresh App starting with the main table.
 */
#include "dialog_support.hpp"
#include "graphic/menus.hpp"
#include "graphic/panel.hpp"

#include <gtest/gtest.h>

namespace {

TEST(MenusTest, EveryLabelIsEightCharactersWithItsKeyAfterTheBlank) {
    for (const MenuTable* table : {&main_menu, &pick_menu})
        for (const MenuRow& row : *table) {
            // A row may have no label, or a label without a key; neither can be checked for the
            // key's position.
            if (!row.label) continue;
            EXPECT_EQ(std::string_view(row.label).size(), 8u) << row.label;
            if (row.key) {
                EXPECT_EQ(row.label[1], row.key) << row.label;
            }
        }
}

class PanelTest : public ::testing::Test {
  protected:
    // Declaration order matters: app refers into d, and the console scope is built from app.
    DialogApp d{"CAN\n", ""};
    App& app = d.app;
    WindowConsoleScope console{app};
};

TEST_F(PanelTest, RowsWithoutALabelShowTheMainTable) {
    menu_show(app, pick_menu);
    EXPECT_EQ(d.row(1).substr(72, 8), " L:Move ");
    // Screen row 8 is table row 7, one of the pick table's two blank rows.
    EXPECT_EQ(d.row(8).substr(72, 8), "        ");
    EXPECT_EQ(d.row(11).substr(72, 8), " H:Help ");
    EXPECT_EQ(d.row(24).substr(72, 8), " .:END  ");
    menu_show(app, main_menu);
    EXPECT_EQ(d.row(1).substr(72, 8), " L:Line ");
}

// The table shown belongs to its App: an App left in pick mode's table does
// not hand it to the next one.
TEST(MenuState, AFreshAppLooksKeysUpInTheMainTable) {
    {
        DialogApp left{"CAN\n", ""};
        WindowConsoleScope console{left.app};
        menu_show(left.app, pick_menu);
    }
    DialogApp fresh{"CAN\n", ""};
    WindowConsoleScope console{fresh.app};
    // A script unit is 32 of these units: 320 / 32 = 10 gives (10,10), and the step of 320 to the
    // second point is written as (10,0).
    fresh.app.graphic.pending.points[0] = {320, 320};
    fresh.app.graphic.pending.points[1] = {640, 320};
    fresh.app.graphic.pending.point_count = fresh.app.graphic.pending.insert_index = 2;
    menu_by_key(fresh.app, 'L'); // the line tool, not the pick table's Move
    EXPECT_EQ(fresh.app.graphic.tool, 1);
    EXPECT_EQ(fresh.lines(), "CAN\nSLINER (10,10) (10,0)\n");
}

TEST_F(PanelTest, InertRowsNeitherFlashNorAct) {
    menu_show(app, pick_menu);
    for (int row : {7, 8}) { // the pick table's two blank rows
        // The change counter shows whether anything was drawn, even a flash that was taken back.
        uint32_t before = app.screen.changes;
        menu_run(app, row);
        EXPECT_EQ(app.screen.changes, before) << "row " << row;
    }
    menu_show(app, main_menu);
    uint32_t before = app.screen.changes;
    // Neither character is a key of the table, and a zero key must not match a row that has no
    // key.
    for (char key : {'1', '@', '\x00'}) menu_by_key(app, key);
    EXPECT_EQ(app.screen.changes, before);
    menu_run(app, row_aid); // a row with an action flashes and acts
    EXPECT_GT(app.screen.changes, before);
    EXPECT_EQ(app.graphic.aid_mode, 1);
}

TEST_F(PanelTest, ToolHighlightsFollowTheToolAndSetTheRectangleMode) {
    struct Case {
        int16_t tool;
        int lit_row;
        int16_t rect_mode;
    };
    const Case cases[] = {{1, 0, 0}, {6, 1, 0}, {7, 2, 0}, {2, 3, 0},
                          {3, 4, 0}, {4, 5, 1}, {5, 6, 1}, {8, 7, 1}};
    // Tool numbers do not follow the rows: tool 6 lights row 1 and tool 2 row 3. One app runs
    // through the cases, so each also checks that the row lit before went out. Tools 4, 5 and 8
    // turn the rectangle mode on, which lights row_rect as well.
    for (const Case& c : cases) {
        app.graphic.tool = c.tool;
        tool_highlights(app);
        EXPECT_EQ(app.graphic.rect_mode, c.rect_mode) << "tool " << c.tool;
        for (int row = 0; row < 8; ++row)
            EXPECT_EQ(d.attribute(73, row + 1) != blank_attribute, row == c.lit_row)
                << "tool " << c.tool << " row " << row;
        EXPECT_EQ(d.attribute(73, row_rect + 1) != blank_attribute, c.rect_mode != 0);
    }
}

} // namespace
