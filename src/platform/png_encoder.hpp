#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The PNG file of an RGB image (8 bits a primary, row by row from the top);
// empty when it cannot be made. libpng is loaded when the first picture is
// made (libpng16.so.16, as the Debian package libpng16-16 installs it).
std::string encode_png(int32_t width, int32_t height, const std::vector<uint8_t>& rgb);
