/*
 * Shows a titled pop-up list and puts the script line of the confirmed item into the script. One
 * routine serves both constant lists: it sizes the pop-up from the item count, turns a pointer
 * position into an item index and leaves the choosing to dialog_select. Leaving without a choice
 * writes nothing.
 */
#include "dialogs/choice_list.hpp"

#include "core/messages.hpp"
#include "dialogs/dialog_session.hpp"
#include "platform/platform.hpp"
#include "platform/pointer.hpp"
#include "ui/popup.hpp"
#include "ui/selection.hpp"
#include "ui/text.hpp"
#include "ui/ui.hpp"

namespace {

constexpr PopupPlace choice_list_place{60, 5, 16, 1, 0, 7}; // height: items + 1

constexpr ChoiceItem clear_screen_items[] = {
    {N_(" Forward Color"), "RESET 2,0,0,0,0,0,0,0,0\n"},
    {N_(" Back Color   "), "CS\n"},
};

// WAIT counts tenths of a second.
constexpr ChoiceItem wait_items[] = {
    {N_(" 0.1 sec      "), "WAIT 1\n"},  {N_(" 0.2 sec      "), "WAIT 2\n"},
    {N_(" 0.5 sec      "), "WAIT 5\n"},  {N_(" 1.0 sec      "), "WAIT 10\n"},
    {N_(" 2.0 sec      "), "WAIT 20\n"}, {N_(" 3.0 sec      "), "WAIT 30\n"},
};

} // namespace

const ChoiceList clear_screen_list{N_("Clear Screen"), clear_screen_items};
const ChoiceList wait_list{N_("Wait"), wait_items};

void choice_list(DialogSession& s, const ChoiceList& list) {
    Popup popup{choice_list_place, std::nullopt, nullptr};
    PopupPlace& place = popup.place;
    // One row more than there are items, as the title takes row 0. This changes the copy inside
    // popup, so it must come before the scope that opens it.
    place.height = static_cast<int16_t>(list.items.size() + 1);
    const auto left = static_cast<int16_t>(8 * place.column);
    const auto right = static_cast<int16_t>(8 * (place.column + place.width));
    // Each item's band of 16 pixel lines starts on the line above its text,
    // the first on the title's underline.
    const auto bands_top = static_cast<int16_t>(16 * place.row + 15);
    // Ending 2 pixels short keeps the division below in range: with six items the bands run from
    // 95 to 190, and (190 - 95) / 16 is 5, the last index.
    const Rect bands{left, bands_top, right,
                     static_cast<int16_t>(16 * (place.row + place.height) - 2)};

    DialogScope dialog(s.ui, popup);
    gfx_line(s.ui.platform.screen, left, bands_top, static_cast<int16_t>(right - 1), bands_top, 7);
    pointer_show(s.ui.platform, 1);
    auto show = [&](int item, Video video) {
        text_at(s.ui, {1, static_cast<int16_t>(item + 1)},
                tr(list.items[static_cast<size_t>(item)].label), video);
    };
    text_at(s.ui, {1, 0}, tr(list.title));
    for (size_t i = 0; i < list.items.size(); ++i) show(static_cast<int>(i), Video::normal);

    const DialogItems items{[&](Pixel at) {
                                return contains(bands, at)
                                           ? std::vector<int>{(at.y - bands_top) / 16}
                                           : std::vector<int>{};
                            },
                            show};
    // Starts the pointer at y 103 in the first band, so item 0 is under it.
    pointer_move_to(s.ui.platform, static_cast<int16_t>(left + 8),
                    static_cast<int16_t>(16 * place.row + 23));
    const int chosen = dialog_select(s.ui, items);
    if (chosen >= 0) s.lines.put(list.items[static_cast<size_t>(chosen)].line, 0);
}
