/*
 * Keeps a 640 x 400 picture in the window's own pixel format and copies it, scaled, to the
 * window's surface. A present first takes the surface, then writes the changed rows into the
 * picture, restores the pixels under the old pointer, and draws the pointer at its new place. Each
 * write also records its rectangle, so the last step can send just those, or everything when the
 * surface or picture is new or the caller asks for it.
 */
#include "platform/sdl_picture.hpp"

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t rgb_row_bytes = size_t{screen_width} * 3;

// The format the picture is kept in: the window's own, so that sending it
// is a plain scaled copy; a palette format gets 0RGB, which SDL converts.
Uint32 picture_format(const SDL_PixelFormat& window) {
    if (SDL_ISPIXELFORMAT_INDEXED(window.format) || window.BytesPerPixel < 2)
        return SDL_PIXELFORMAT_RGB888;
    return window.format;
}

// Each channel loses its low bits, then moves to its place: in RGB565, red 255 becomes 31, shifted
// to 0xF800. The alpha bits are all set, so the pixel is opaque.
Uint32 pixel_value(const SDL_PixelFormat& f, const uint8_t* rgb) {
    return static_cast<Uint32>(rgb[0] >> f.Rloss) << f.Rshift |
           static_cast<Uint32>(rgb[1] >> f.Gloss) << f.Gshift |
           static_cast<Uint32>(rgb[2] >> f.Bloss) << f.Bshift | f.Amask;
}

// RGB pixels (rows stride bytes apart) into a rectangle of a surface.
void convert(const uint8_t* rgb, size_t stride, SDL_Surface& surface, const SDL_Rect& r) {
    const SDL_PixelFormat& f = *surface.format;
    const int bytes = f.BytesPerPixel;
    for (int row = 0; row < r.h; ++row) {
        const uint8_t* in = rgb + row * stride;
        uint8_t* out = static_cast<uint8_t*>(surface.pixels) +
                       static_cast<size_t>(r.y + row) * surface.pitch + r.x * bytes;
        if (bytes == 4) {
            for (int x = 0; x < r.w; ++x, in += 3, out += 4) {
                const Uint32 value = pixel_value(f, in);
                std::memcpy(out, &value, 4);
            }
            continue;
        }
        for (int x = 0; x < r.w; ++x, in += 3, out += bytes) {
            const Uint32 value = pixel_value(f, in);
            std::memcpy(out, &value, static_cast<size_t>(bytes)); // little-endian: low bytes
        }
    }
}

} // namespace

SDL_Rect picture_area(int width, int height) {
    // A 1300 x 900 window gives min(2, 2) = 2: a 1280 x 800 area at 10, 50.
    int scale = std::min(width / screen_width, height / screen_height);
    SDL_Rect area{0, 0, screen_width * scale, screen_height * scale};
    if (scale < 1) {
        // The tighter side decides: 500 x 400 gives width min(500, 640) = 500 and height 312.
        area.w = std::min(width, height * screen_width / screen_height);
        area.h = area.w * screen_height / screen_width;
    }
    area.x = (width - area.w) / 2;
    area.y = (height - area.h) / 2;
    return area;
}

SdlPicture::~SdlPicture() {
    // The window's surface belongs to SDL and is not freed here.
    if (picture_) sdl_.FreeSurface(picture_);
}

void SdlPicture::present(const Screen& screen, std::optional<DrawnPointer> pointer, bool whole) {
    if (!take_surface(whole)) return;
    rects_.clear();
    const ScreenRows rows = compose_changes(screen, composed_);
    for (int y = 0; y < screen_height;) {
        int end = y;
        while (end < screen_height && rows.test(end)) ++end;
        if (end > y)
            put({0, y, screen_width, end - y}, composed_.rgb.data() + y * rgb_row_bytes,
                rgb_row_bytes);
        // Row end is unchanged or past the bottom, so it can be skipped.
        y = end + 1;
    }
    // The pointer's last place shows the picture again, then it goes where it is now.
    if (pointer_at_.w > 0)
        put(pointer_at_, composed_.rgb.data() + (pointer_at_.y * screen_width + pointer_at_.x) * 3,
            rgb_row_bytes);
    // Without a pointer, or with an empty patch, the next present then has nothing to restore.
    pointer_at_ = {};
    if (pointer) {
        const PointerPatch patch =
            pointer_patch(composed_.rgb, *pointer->shape, pointer->x, pointer->y);
        if (patch.width > 0 && patch.height > 0) {
            pointer_at_ = {patch.x, patch.y, patch.width, patch.height};
            put(pointer_at_, patch.rgb.data(), static_cast<size_t>(patch.width) * 3);
        }
    }
    if (whole)
        send_whole();
    else
        send();
}

// The window's surface, and a picture in its format; whole is set when
// they are new.
bool SdlPicture::take_surface(bool& whole) {
    SDL_Surface* surface = sdl_.GetWindowSurface(window_);
    if (!surface) return false;
    // The size is compared too, as a new surface may reuse the old address.
    if (surface != surface_ || surface->w != surface_width_ || surface->h != surface_height_)
        whole = true;
    surface_ = surface;
    surface_width_ = surface->w;
    surface_height_ = surface->h;
    const Uint32 format = picture_format(*surface->format);
    if (picture_ && picture_->format->format == format) return true;
    if (picture_) sdl_.FreeSurface(picture_);
    picture_ = sdl_.CreateRGBSurfaceWithFormat(0, screen_width, screen_height,
                                               SDL_BITSPERPIXEL(format), format);
    if (!picture_) return false;
    sdl_.SetSurfaceBlendMode(picture_, SDL_BLENDMODE_NONE);
    composed_.composed = false; // every row goes into the new picture
    // The old place refers to the freed picture; the new one holds no pointer yet.
    pointer_at_ = {};
    whole = true;
    return true;
}

void SdlPicture::put(const SDL_Rect& r, const uint8_t* rgb, size_t stride) {
    convert(rgb, stride, *picture_, r);
    rects_.push_back(r);
}

void SdlPicture::send_whole() {
    // Blackens the borders, which the picture does not cover.
    sdl_.FillRect(surface_, nullptr, sdl_.MapRGB(surface_->format, 0, 0, 0));
    SDL_Rect area = picture_area(surface_->w, surface_->h);
    sdl_.UpperBlitScaled(picture_, nullptr, surface_, &area);
    sdl_.UpdateWindowSurface(window_);
}

// The rectangles put, scaled by the whole factor; a shrunk picture goes whole.
void SdlPicture::send() {
    const SDL_Rect area = picture_area(surface_->w, surface_->h);
    // A shrunk area is narrower than 640, so scale is 0 and the test below fails.
    const int scale = area.w / screen_width;
    if (scale * screen_width != area.w) {
        send_whole();
        return;
    }
    for (SDL_Rect& r : rects_) {
        // The entry itself is turned into window coordinates for the update call below, so the
        // source is copied first. At scale 2 with the area at 10, 50, {0, 100, 640, 8} becomes
        // {10, 250, 1280, 16}.
        SDL_Rect from = r;
        r = {area.x + r.x * scale, area.y + r.y * scale, r.w * scale, r.h * scale};
        // The blit writes the clipped rectangle back into its destination, so it gets a copy.
        SDL_Rect to = r;
        sdl_.UpperBlitScaled(picture_, &from, surface_, &to);
    }
    if (!rects_.empty())
        sdl_.UpdateWindowSurfaceRects(window_, rects_.data(), static_cast<int>(rects_.size()));
}
