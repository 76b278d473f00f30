#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The PNG file of an RGB image (8 bits a primary, row by row from the top);
// empty when it cannot be made.
std::string encode_png(int32_t width, int32_t height, const std::vector<uint8_t>& rgb);
