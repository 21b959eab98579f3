// Drawing the 640x200 picture into its letterbox on a window's surface: each window pixel takes
// the source pixel under it, never smoothed.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "console/console_state.h"
#include "platform/window/sdl/letterbox.h"

namespace dishaim {

// A rectangle of the picture: [left, right) x [top, bottom); the whole of it unless said.
struct PictureRegion {
    int left = 0;
    int top = 0;
    int right = kScreenWidthPx;
    int bottom = kScreenHeightPx;
};

// Draws the rectangle `region` of `picture` (640x200, 0xRRGGBB) into `box` on `surface`, in the
// surface's pixel format; gives the window rectangle drawn (empty when none). Nothing is sent to
// the window.
SDL_Rect paintPicture(SDL_Surface* surface, const Letterbox& box, const std::uint32_t* picture,
                      PictureRegion region);

}  // namespace dishaim
