/*
 * Turns encoded image bytes into a Picture, cuts a corner out of one and saves one as PNG. SDL
 * surfaces exist only within a call: decoding copies their pixels out, and saving lends the
 * Picture's pixels to a temporary one. The offset arithmetic relies on rows packed without
 * padding.
 */
#include "platform/Picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "platform/Log.h"

namespace kelvo {

std::optional<Picture> DecodePicture(const std::string& bytes, int maxSide) {
    if (bytes.empty()) return std::nullopt;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return std::nullopt;
    // The 1 makes the loader close rw even when decoding fails, so no path here closes it.
    SDL_Surface* loaded = IMG_Load_RW(rw, 1);
    if (!loaded) return std::nullopt;
    std::optional<Picture> out;
    if (loaded->w > 0 && loaded->h > 0 && loaded->w <= maxSide && loaded->h <= maxSide) {
        // The format names a packed 32-bit value; on a little-endian machine its bytes lie in
        // memory as R, G, B, A.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
        if (rgba) {
            Picture p;
            p.width = rgba->w;
            p.height = rgba->h;
            p.rgba.resize(size_t(p.width) * p.height * 4);
            SDL_LockSurface(rgba);
            // Copied row by row because a surface's pitch may exceed width * 4.
            for (int y = 0; y < p.height; ++y)
                std::memcpy(&p.rgba[size_t(y) * p.width * 4],
                            static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch,
                            size_t(p.width) * 4);
            SDL_UnlockSurface(rgba);
            SDL_FreeSurface(rgba);
            out = std::move(p);
        }
    }
    SDL_FreeSurface(loaded);
    return out;
}

Picture CropLowerLeft(const Picture& picture, int side) {
    Picture out;
    // Each side is clamped on its own, so a 400x300 picture with side 350 gives 350x300; with side
    // 100 it gives rows 200 to 299.
    int w = std::clamp(side, 0, picture.width);
    int h = std::clamp(side, 0, picture.height);
    if (w == 0 || h == 0 || picture.rgba.size() < size_t(picture.width) * picture.height * 4)
        return out;
    out.width = w;
    out.height = h;
    out.rgba.resize(size_t(w) * h * 4);
    int firstRow = picture.height - h;  // the lower rows
    for (int y = 0; y < h; ++y)
        std::memcpy(&out.rgba[size_t(y) * w * 4],
                    &picture.rgba[(size_t(firstRow + y) * picture.width) * 4], size_t(w) * 4);
    return out;
}

bool WritePng(const Picture& picture, const std::string& path) {
    if (picture.width <= 0 || picture.height <= 0) {
        Log::Error("cannot write an empty picture to ", path);
        return false;
    }
    // The surface borrows the pixels, so freeing it leaves the Picture's buffer intact.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(picture.rgba.data()), picture.width, picture.height, 32,
        picture.width * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!s) {
        Log::Error("cannot write ", path, ": ", SDL_GetError());
        return false;
    }
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) Log::Error("cannot write ", path, ": ", IMG_GetError());
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace kelvo
