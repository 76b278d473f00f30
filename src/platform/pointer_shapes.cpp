/*
 * Turns text pictures into the two 16-word masks that a pointer shape consists of, and defines the
 * shapes the header declares. shape() walks a picture row by row and sets mask bits from the
 * characters; each constant passes it a hotspot and 16 rows. The results are constexpr, so the
 * masks are worked out at compile time and exist before any dynamic initialisation runs. The
 * header has to be included here: its extern declarations give the constants external linkage,
 * which constexpr alone would not.
 */
#include "platform/pointer.hpp"

#include <string_view>

namespace {

using Rows = std::array<std::string_view, 16>;

// Builds a shape from a picture of its 16 rows: '.' leaves the screen as it
// is, '#' is black, 'o' white.
constexpr PointerShape shape(int16_t hotspot_x, int16_t hotspot_y, const Rows& rows) {
    PointerShape result;
    result.hotspot_x = hotspot_x;
    result.hotspot_y = hotspot_y;
    for (size_t row = 0; row < 16; ++row) {
        // Both words start at 0, which stands for black, so '#' needs no test of its own below.
        // Any character other than '.' and 'o' comes out black in the same way.
        uint16_t screen = 0, pointer = 0;
        for (size_t column = 0; column < 16; ++column) {
            // Column 0 gets 0x8000, column 3 gets 0x1000 and column 15 gets 0x0001, so a picture
            // reads from left to right as its mask words do from the highest bit down.
            uint16_t bit = static_cast<uint16_t>(0x8000u >> column);
            // A row shorter than 16 characters is filled up with '.', so "##" alone would leave
            // columns 2 to 15 to the screen. A row left out of Rows is an empty view and becomes
            // wholly see-through, while characters past the sixteenth are never looked at.
            char c = column < rows[row].size() ? rows[row][column] : '.';
            if (c == '.') screen = static_cast<uint16_t>(screen | bit);
            // No character sets its bit in both words, so the inverting combination cannot come
            // out of a picture. The casts are needed because | works on int and the result has to
            // be narrowed back to 16 bits.
            if (c == 'o') pointer = static_cast<uint16_t>(pointer | bit);
        }
        // For a row of "#o#" and 13 dots, screen is 0x1FFF from columns 3 to 15 and pointer is
        // 0x4000 from column 1.
        result.screen_mask[row] = screen;
        result.pointer_mask[row] = pointer;
    }
    return result;
}

} // namespace

// The hotspot is the black tip in the top-left corner. Row 11, "#oo#oo#" and dots, shows how a gap
// in the white is stored: white columns 1, 2, 4 and 5 give the pointer word 0x6C00, and the dots
// from column 7 on give the screen word 0x01FF. pointer_set_shape keeps this object's address,
// which stays valid because the object lives as long as the program.
constexpr PointerShape pointer_arrow = shape(0, 0,
                                             Rows{
                                                 "#...............",
                                                 "##..............",
                                                 "#o#.............",
                                                 "#oo#............",
                                                 "#ooo#...........",
                                                 "#oooo#..........",
                                                 "#ooooo#.........",
                                                 "#oooooo#........",
                                                 "#ooooooo#.......",
                                                 "#oooooooo#......",
                                                 "#ooooo#####.....",
                                                 "#oo#oo#.........",
                                                 "#o#.#oo#........",
                                                 "##..#oo#........",
                                                 "#....#oo#.......",
                                                 ".....####.......",
                                             });

// The point is in the top-left corner, where the hotspot lies on a black pixel, and the body runs
// down to the right as far as column 15. Row 12 is the one that reaches it: white columns 10, 12,
// 13 and 14 give the pointer word 0x002E, and the nine leading dots give the screen word 0xFF80.
constexpr PointerShape pointer_pencil = shape(0, 0,
                                              Rows{
                                                  "###.............",
                                                  "#oo##...........",
                                                  "#ooo##..........",
                                                  ".#o#oo#.........",
                                                  ".##oooo#........",
                                                  "..#ooooo#.......",
                                                  "...#ooooo#......",
                                                  "....#ooooo#.....",
                                                  ".....#ooooo#....",
                                                  "......#ooooo#...",
                                                  ".......#ooooo#..",
                                                  "........#ooo#o#.",
                                                  ".........#o#ooo#",
                                                  "..........#ooo#.",
                                                  "...........#o#..",
                                                  "............#...",
                                              });

// Row 0 and column 0 are blank here, and the hotspot (2, 2) is the first white pixel inside the
// outline instead of the corner. Row 2 therefore has the pointer word 0x2000 for column 2 and the
// screen word 0x87FF for column 0 and columns 5 to 15. If the picture is shifted, the hotspot has
// to be shifted with it, or clicks land beside the point.
constexpr PointerShape pointer_bent_pencil = shape(2, 2,
                                                   Rows{
                                                       "................",
                                                       ".###............",
                                                       ".#o##...........",
                                                       ".##o#...........",
                                                       "..#oo#..........",
                                                       "..#ooo#.........",
                                                       "...#ooo#........",
                                                       "...#oooo#.......",
                                                       "....#oooo#......",
                                                       ".....#oooo#.....",
                                                       "......#oooo#....",
                                                       ".......#ooo#o#..",
                                                       "........#o#ooo#.",
                                                       ".........#ooo#..",
                                                       "..........#o#...",
                                                       "...........#....",
                                                   });

// The white lines cross at column 8 of row 8, which is the hotspot. Sixteen pixels have no middle
// one, so the arms differ: the left one ends in a black pixel at column 0, while the right one
// stays white up to column 15. Row 8 has the pointer word 0x7FFF and row 7 has 0x0080; both have
// the screen word 0, as they contain no dots.
constexpr PointerShape pointer_crosshair = shape(8, 8,
                                                 Rows{
                                                     ".......###......",
                                                     ".......#o#......",
                                                     ".......#o#......",
                                                     ".......#o#......",
                                                     ".......#o#......",
                                                     ".......#o#......",
                                                     ".......#o#......",
                                                     "########o#######",
                                                     "#ooooooooooooooo",
                                                     "########o#######",
                                                     ".......#o#......",
                                                     ".......#o#......",
                                                     ".......#o#......",
                                                     ".......#o#......",
                                                     ".......#o#......",
                                                     ".......###......",
                                                 });

// Only 15 by 15 pixels are used, with row 15 and column 15 blank, so there is a true middle at (7,
// 7) for the hotspot. In rows 1 to 13 the white pixels are at column r and column 14 - r of row r:
// row 6 has them at 6 and 8, giving 0x0280, and in row 7 the two meet in 0x0100.
constexpr PointerShape pointer_diagonal_cross = shape(7, 7,
                                                      Rows{
                                                          "##...........##.",
                                                          "#o#.........#o#.",
                                                          ".#o#.......#o#..",
                                                          "..#o#.....#o#...",
                                                          "...#o#...#o#....",
                                                          "....#o#.#o#.....",
                                                          ".....#o#o#......",
                                                          "......#o#.......",
                                                          ".....#o#o#......",
                                                          "....#o#.#o#.....",
                                                          "...#o#...#o#....",
                                                          "..#o#.....#o#...",
                                                          ".#o#.......#o#..",
                                                          "#o#.........#o#.",
                                                          "##...........##.",
                                                          "................",
                                                      });

// The dots inside the ring let the screen show through the lens. The hotspot is the single black
// pixel at (7, 7) in the middle of it. Row 7 has the pointer word 0x4004 for the ring's white
// columns 1 and 13, and the screen word 0x1EF1 for columns 3 to 6, 8 to 11 and 15. Filling the
// lens with 'o' would hide what is being pointed at.
constexpr PointerShape pointer_magnifier = shape(7, 7,
                                                 Rows{
                                                     "....#######.....",
                                                     "...#ooooooo#....",
                                                     "..#oo#####oo#...",
                                                     ".#oo#.....#oo#..",
                                                     "#oo#.......#oo#.",
                                                     "#o#.........#o#.",
                                                     "#o#.........#o#.",
                                                     "#o#....#....#o#.",
                                                     "#o#.........#o#.",
                                                     "#oo#.......#oo#.",
                                                     ".#oo#.....#ooo#.",
                                                     "..#oo#####oooo#.",
                                                     "...#ooooooo#ooo#",
                                                     "....#######.#oo#",
                                                     ".............#o#",
                                                     "..............##",
                                                 });

// The hotspot (8, 8) is a white pixel in the narrow neck. Below it the black in the middle widens
// from 2 pixels in row 9 to 4, 6 and then 10 in row 12, where white is left only at columns 2 and
// 13, giving the pointer word 0x2004. Row 0 is all black, so both of its words are 0.
constexpr PointerShape pointer_hourglass = shape(8, 8,
                                                 Rows{
                                                     "################",
                                                     "#oooooooooooooo#",
                                                     "################",
                                                     ".#oooooooooooo#.",
                                                     "..#oooooooooo#..",
                                                     "...#oooooooo#...",
                                                     "....#oooooo#....",
                                                     ".....#oooo#.....",
                                                     ".....#oooo#.....",
                                                     "....#oo##oo#....",
                                                     "...#oo####oo#...",
                                                     "..#oo######oo#..",
                                                     ".#o##########o#.",
                                                     "################",
                                                     "#oooooooooooooo#",
                                                     "################",
                                                 });

// The hotspot (7, 1) is the first white pixel, just below the black tip at (7, 0). It follows the
// head, which is centred on column 7; the shaft's white covers columns 7 to 9. Row 7 joins the
// two: it has no dots, so its screen word is 0, and its pointer word is 0x01C0.
constexpr PointerShape pointer_arrow_up = shape(7, 1,
                                                Rows{
                                                    ".......#........",
                                                    "......#o#.......",
                                                    ".....#ooo#......",
                                                    "....#ooooo#.....",
                                                    "...#ooooooo#....",
                                                    "..#ooooooooo#...",
                                                    ".#ooooooooooo#..",
                                                    "#######ooo######",
                                                    "......#ooo#.....",
                                                    "......#ooo#.....",
                                                    "......#ooo#.....",
                                                    "......#ooo#.....",
                                                    "......#ooo#.....",
                                                    "......#ooo#.....",
                                                    "......#####.....",
                                                    "................",
                                                });

// This is pointer_arrow_up with the order of its rows reversed: row r here equals row 15 - r
// there. The hotspot follows the same rule, so y = 1 becomes 15 - 1 = 14 and x stays 7. A change
// to one of the two pictures needs the same change in the other to keep them a pair.
constexpr PointerShape pointer_arrow_down = shape(7, 14,
                                                  Rows{
                                                      "................",
                                                      "......#####.....",
                                                      "......#ooo#.....",
                                                      "......#ooo#.....",
                                                      "......#ooo#.....",
                                                      "......#ooo#.....",
                                                      "......#ooo#.....",
                                                      "......#ooo#.....",
                                                      "#######ooo######",
                                                      ".#ooooooooooo#..",
                                                      "..#ooooooooo#...",
                                                      "...#ooooooo#....",
                                                      "....#ooooo#.....",
                                                      ".....#ooo#......",
                                                      "......#o#.......",
                                                      ".......#........",
                                                  });

// The hotspot (1, 7) is the first white pixel behind the black tip at column 0. Rows 0 to 14 are
// symmetric about row 7 and row 15 is blank. Row 7 is the longest: white columns 1 to 13 give the
// pointer word 0x7FFC, and the one dot at column 15 gives the screen word 0x0001.
constexpr PointerShape pointer_arrow_left = shape(1, 7,
                                                  Rows{
                                                      ".......#........",
                                                      "......##........",
                                                      ".....#o#........",
                                                      "....#oo#........",
                                                      "...#ooo#........",
                                                      "..#oooo#######..",
                                                      ".#oooooooooooo#.",
                                                      "#ooooooooooooo#.",
                                                      ".#oooooooooooo#.",
                                                      "..#oooo#######..",
                                                      "...#ooo#........",
                                                      "....#oo#........",
                                                      ".....#o#........",
                                                      "......##........",
                                                      ".......#........",
                                                      "................",
                                                  });

// This is pointer_arrow_left with each row read backwards: column c here equals column 15 - c
// there, so the hotspot's x = 1 becomes 14 and its y stays 7. Row 7 shows it in the masks, whose
// bits are reversed: the pointer word 0x7FFC becomes 0x3FFE and the screen word 0x0001 becomes
// 0x8000.
constexpr PointerShape pointer_arrow_right = shape(14, 7,
                                                   Rows{
                                                       "........#.......",
                                                       "........##......",
                                                       "........#o#.....",
                                                       "........#oo#....",
                                                       "........#ooo#...",
                                                       "..#######oooo#..",
                                                       ".#oooooooooooo#.",
                                                       ".#ooooooooooooo#",
                                                       ".#oooooooooooo#.",
                                                       "..#######oooo#..",
                                                       "........#ooo#...",
                                                       "........#oo#....",
                                                       "........#o#.....",
                                                       "........##......",
                                                       "........#.......",
                                                       "................",
                                                   });
