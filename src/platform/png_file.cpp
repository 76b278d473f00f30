// PNG snapshots of the composed screen.
#include "platform/screen.hpp"

#include <png.h>

#include <cstdio>
#include <memory>

bool write_png(const std::string& path, const std::vector<uint8_t>& rgb) {
    // The row pointers below are computed from the screen size, so a buffer of another size could
    // be read out of bounds.
    if (rgb.size() != size_t{screen_width} * screen_height * 3) return false;
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // libpng reports an error by jumping back here, so a failing call below ends in this cleanup;
    // file then closes by itself.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, screen_width, screen_height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < screen_height; ++y)
        png_write_row(png, rgb.data() + static_cast<size_t>(y) * screen_width * 3);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // release() keeps the deleter from closing the file a second time, and fclose's result catches
    // a failed last flush.
    return std::fclose(file.release()) == 0;
}
