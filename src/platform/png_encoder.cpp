/*
 * Turns an RGB buffer into the bytes of a PNG file held in a string, with libpng loaded at run
 * time instead of linked. encode_png checks the sizes, gets the table of library functions from
 * libpng(), and lets libpng push its output through append into the result. A library that cannot
 * be loaded, a wrong size or a libpng error all end in an empty string.
 */
#include "platform/png_encoder.hpp"

#include "platform/dynamic_library.hpp"

#include <png.h>

namespace {

// The parts of libpng that writing a picture uses.
struct Libpng {
    decltype(&::png_create_write_struct) create_write_struct = nullptr;
    decltype(&::png_create_info_struct) create_info_struct = nullptr;
    decltype(&::png_destroy_write_struct) destroy_write_struct = nullptr;
    decltype(&::png_set_longjmp_fn) set_longjmp_fn = nullptr;
    decltype(&::png_set_write_fn) set_write_fn = nullptr;
    decltype(&::png_get_io_ptr) get_io_ptr = nullptr;
    decltype(&::png_set_IHDR) set_IHDR = nullptr;
    decltype(&::png_write_info) write_info = nullptr;
    decltype(&::png_write_row) write_row = nullptr;
    decltype(&::png_write_end) write_end = nullptr;
};

// Each find stands left of the &&, so it runs even after an earlier one has failed. The library
// object is static because the pointers found in it are used long after this call.
bool load(Libpng& png) {
    static DynamicLibrary library("libpng16.so.16");
    bool complete = library.find(png.create_write_struct, "png_create_write_struct");
    complete = library.find(png.create_info_struct, "png_create_info_struct") && complete;
    complete = library.find(png.destroy_write_struct, "png_destroy_write_struct") && complete;
    complete = library.find(png.set_longjmp_fn, "png_set_longjmp_fn") && complete;
    complete = library.find(png.set_write_fn, "png_set_write_fn") && complete;
    complete = library.find(png.get_io_ptr, "png_get_io_ptr") && complete;
    complete = library.find(png.set_IHDR, "png_set_IHDR") && complete;
    complete = library.find(png.write_info, "png_write_info") && complete;
    complete = library.find(png.write_row, "png_write_row") && complete;
    return library.find(png.write_end, "png_write_end") && complete;
}

// The load is tried once, on the first call; a failure is remembered too, so later calls return
// null without trying again.
const Libpng* libpng() {
    static Libpng png;
    static const bool loaded = load(png);
    return loaded ? &png : nullptr;
}

void append(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::string*>(libpng()->get_io_ptr(png));
    out->append(reinterpret_cast<const char*>(data), length);
}

// The output is a string, so there is nothing to flush. A null flush function would make libpng
// use its own, which treats the io pointer as a FILE.
void no_flush(png_structp) {}

} // namespace

std::string encode_png(int32_t width, int32_t height, const std::vector<uint8_t>& rgb) {
    // Keeps the row loop inside rgb: a 2 x 2 image must bring exactly 12 bytes. The sides are
    // widened before multiplying, so the product is not computed in 32-bit int.
    if (width <= 0 || height <= 0 || rgb.size() != size_t(width) * size_t(height) * 3) return {};
    const Libpng* lib = libpng();
    if (!lib) return {};
    std::string out;
    png_structp png = lib->create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? lib->create_info_struct(png) : nullptr;
    // Covers both failures, since info is also null when png is; libpng accepts a pointer to a
    // null png here.
    if (!info) {
        lib->destroy_write_struct(&png, nullptr);
        return {};
    }
    // libpng reports errors by jumping back to this point. Both png and info were set before it
    // and are not changed until they are destroyed, so their values still hold after a jump.
    if (setjmp(*lib->set_longjmp_fn(png, longjmp, sizeof(jmp_buf)))) {
        lib->destroy_write_struct(&png, &info);
        return {};
    }
    lib->set_write_fn(png, &out, append, no_flush);
    lib->set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB,
                  PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    lib->write_info(png, info);
    for (int32_t y = 0; y < height; ++y)
        lib->write_row(png, const_cast<png_bytep>(rgb.data() + size_t(y) * size_t(width) * 3));
    lib->write_end(png, nullptr);
    lib->destroy_write_struct(&png, &info);
    return out;
}
