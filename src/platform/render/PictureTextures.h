#pragma once
// Textures of downloaded pictures (avatars) for one SDL renderer. A texture lives as long as its
// picture does: once nobody holds the picture any more, the next sweep frees it.
#include <cstddef>
#include <memory>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace kelvo {

struct Picture;

class PictureTextures {
public:
    PictureTextures() = default;
    ~PictureTextures();
    PictureTextures(const PictureTextures&) = delete;
    PictureTextures& operator=(const PictureTextures&) = delete;

    /// Textures belong to one renderer. Another renderer forgets them without freeing: the
    /// renderer they came from frees its own textures when it goes.
    void SetRenderer(SDL_Renderer* renderer);
    /// The texture of a picture, made on first use; nullptr for an empty or broken picture.
    SDL_Texture* Get(const std::shared_ptr<const Picture>& picture);
    /// Frees the textures of pictures nobody holds any more.
    void Sweep();
    /// Pictures with a texture now.
    size_t Count() const { return items_.size(); }
    /// At most this many textures are kept; beyond it the whole set is made again as needed.
    static constexpr size_t kMaxTextures = 128;

private:
    struct Item {
        std::weak_ptr<const Picture> picture;
        SDL_Texture* texture = nullptr;
    };
    void Clear();

    SDL_Renderer* renderer_ = nullptr;
    std::unordered_map<const Picture*, Item> items_;
};

}  // namespace kelvo
