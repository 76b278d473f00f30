#include "platform/screen.hpp"

Screen::Screen() {
    text_codes.fill(blank_code);
    text_attributes.fill(blank_attribute);
}
