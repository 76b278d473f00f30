// Compares a screenshot of the window with a 640 x 400 snapshot, pixel by
// pixel. The picture must fill the largest whole multiple (SCALE) of its size
// that fits, centred on black; every block of SCALE x SCALE pixels must be
// one colour (sharp pixels). Prints the number of differing screen pixels
// and their bounding box; with a box x0 y0 x1 y1 given, differences are
// allowed only inside it.
//   compare_window SHOT.png SNAPSHOT.png SCALE [X0 Y0 X1 Y1]
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
};

bool read_png(const char* path, Image& image) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path)) return false;
    png.format = PNG_FORMAT_RGB;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.rgb.resize(PNG_IMAGE_SIZE(png));
    return png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr) != 0;
}

const uint8_t* pixel(const Image& image, int x, int y) {
    return &image.rgb[(static_cast<size_t>(y) * image.width + x) * 3];
}

bool same(const uint8_t* a, const uint8_t* b) {
    return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 8) {
        std::fprintf(stderr, "usage: compare_window SHOT SNAPSHOT SCALE [X0 Y0 X1 Y1]\n");
        return 2;
    }
    Image shot, snap;
    if (!read_png(argv[1], shot) || !read_png(argv[2], snap)) {
        std::fprintf(stderr, "compare_window: cannot read the pictures\n");
        return 2;
    }
    int scale = std::atoi(argv[3]);
    if (std::min(shot.width / snap.width, shot.height / snap.height) != scale) {
        std::fprintf(stderr, "compare_window: a shot of %dx%d does not take scale %d\n", shot.width,
                     shot.height, scale);
        return 1;
    }
    int left = (shot.width - snap.width * scale) / 2, top = (shot.height - snap.height * scale) / 2;
    int border = 0;
    const uint8_t black[3] = {0, 0, 0};
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x)
            if ((x < left || x >= left + snap.width * scale || y < top ||
                 y >= top + snap.height * scale) &&
                !same(pixel(shot, x, y), black))
                ++border;
    int box[4] = {-1, -1, -1, -1};
    if (argc == 8)
        for (int i = 0; i < 4; ++i) box[i] = std::atoi(argv[4 + i]);
    int differ = 0, outside = 0, blurred = 0;
    int x0 = snap.width, y0 = snap.height, x1 = -1, y1 = -1;
    for (int y = 0; y < snap.height; ++y)
        for (int x = 0; x < snap.width; ++x) {
            const uint8_t* seen = pixel(shot, left + x * scale, top + y * scale);
            for (int dy = 0; dy < scale; ++dy)
                for (int dx = 0; dx < scale; ++dx)
                    if (!same(seen, pixel(shot, left + x * scale + dx, top + y * scale + dy)))
                        ++blurred;
            if (same(seen, pixel(snap, x, y))) continue;
            ++differ;
            x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            if (x < box[0] || x > box[2] || y < box[1] || y > box[3]) ++outside;
        }
    std::printf("differ %d box %d %d %d %d outside %d blurred %d border %d\n", differ, x0, y0, x1,
                y1, outside, blurred, border);
    return outside == 0 && blurred == 0 && border == 0 ? 0 : 1;
}
