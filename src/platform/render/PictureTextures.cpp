/*
 * Keeps one static RGBA texture per picture, in a table keyed by the picture's address and checked
 * through a weak reference. Get validates the pixel data, returns the stored entry or uploads a
 * new one, and makes room first when the table is full. It needs a renderer set beforehand and
 * returns nullptr without one.
 */
#include "platform/render/PictureTextures.h"

#include <SDL.h>

#include "platform/Log.h"
#include "platform/Picture.h"

namespace kelvo {

PictureTextures::~PictureTextures() {
    Clear();
}

void PictureTextures::SetRenderer(SDL_Renderer* renderer) {
    if (renderer == renderer_) return;
    items_.clear();
    renderer_ = renderer;
}

void PictureTextures::Clear() {
    for (auto& [key, item] : items_)
        if (item.texture) SDL_DestroyTexture(item.texture);
    items_.clear();
}

void PictureTextures::Sweep() {
    for (auto it = items_.begin(); it != items_.end();) {
        if (it->second.picture.expired()) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            // erase hands back the following entry, so the iterator is advanced by hand only when
            // an entry stays.
            it = items_.erase(it);
        } else {
            ++it;
        }
    }
}

SDL_Texture* PictureTextures::Get(const std::shared_ptr<const Picture>& picture) {
    // The upload below reads exactly width * height * 4 bytes, so a 2x3 picture must hold 24. The
    // product is formed in size_t, where large sizes do not overflow int.
    if (!renderer_ || !picture || picture->width <= 0 || picture->height <= 0 ||
        picture->rgba.size() != size_t(picture->width) * size_t(picture->height) * 4)
        return nullptr;
    auto it = items_.find(picture.get());
    if (it != items_.end()) {
        // Same address, another picture: the old one died and its memory was reused.
        if (it->second.picture.lock() == picture) return it->second.texture;
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        items_.erase(it);
    }
    // Remembered failures count towards the limit too. If 128 living entries remain after the
    // sweep, the whole table is emptied, and a pointer returned by an earlier Get must not be used
    // after that.
    if (items_.size() >= kMaxTextures) {
        Sweep();
        if (items_.size() >= kMaxTextures) Clear();
    }
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                          picture->width, picture->height);
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        if (SDL_UpdateTexture(texture, nullptr, picture->rgba.data(), picture->width * 4) != 0) {
            SDL_DestroyTexture(texture);
            texture = nullptr;
        }
    }
    if (!texture)
        Log::Warn("a picture of ", picture->width, "x", picture->height,
                  " cannot become a texture (", SDL_GetError(), ")");
    // A failure is remembered too, so a broken picture logs once rather than every frame.
    items_[picture.get()] = {picture, texture};
    return texture;
}

}  // namespace kelvo
