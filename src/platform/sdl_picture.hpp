#pragma once
#include "platform/compose.hpp"
#include "platform/sdl_library.hpp"

#include <optional>
#include <vector>

// Where the picture goes in a window of width x height pixels: the largest
// whole multiple of 640 x 400 that fits, centred (aspect kept, pixels sharp);
// a window smaller than that gets the picture shrunk to fit.
SDL_Rect picture_area(int width, int height);

// The driver's pointer as the window draws it.
struct DrawnPointer {
    const PointerShape* shape;
    int16_t x, y;
};

// The screen in a window's surface, scaled. A present composes the rows that
// changed and sends only them and the pointer's places to the display; the
// pointer is drawn into a copy of the picture in the surface's format, never
// into the composed picture, so a pointer that moved costs only its places.
class SdlPicture {
  public:
    SdlPicture(const SdlLibrary& sdl, SDL_Window* window) : sdl_(sdl), window_(window) {}
    ~SdlPicture();
    SdlPicture(const SdlPicture&) = delete;
    SdlPicture& operator=(const SdlPicture&) = delete;

    // Shows the screen, with the pointer over it when there is one; all of
    // it again when whole (the window was exposed or resized).
    void present(const Screen& screen, std::optional<DrawnPointer> pointer, bool whole);

  private:
    bool take_surface(bool& whole);
    void put(const SDL_Rect& r, const uint8_t* rgb, size_t stride);
    void send_whole();
    void send();

    const SdlLibrary& sdl_;
    SDL_Window* window_;
    SDL_Surface* surface_ = nullptr; // the window's, as last taken
    int surface_width_ = 0, surface_height_ = 0;
    SDL_Surface* picture_ = nullptr; // 640 x 400: the composed picture and the pointer
    ComposedPicture composed_;
    SDL_Rect pointer_at_{};       // where the pointer is drawn into picture_ (none: empty)
    std::vector<SDL_Rect> rects_; // of picture_ put since the last send
};
