#pragma once
// Rasterised texts kept as textures, least recently used dropped beyond a cap. A text that does
// not change is rasterised once, however many frames draw it.
#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/render/TextStyle.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace kelvo {

/// Everything that changes the pixels of a rasterised text.
struct TextKey {
    std::string_view text;
    FontWeight weight = FontWeight::Regular;
    int pixelSize = 0;
    /// 0xRRGGBBAA baked into the pixels (white when the colour is applied at draw time).
    uint32_t color = 0xFFFFFFFFu;
    TextEffect effect = TextEffect::None;
    uint32_t effectColor = 0;
    /// Outline width or shadow distance in pixels.
    int effectPx = 0;
    bool richText = true;
    int wrapPx = 0;
    TextAlignment alignment = TextAlignment::Left;
    int lineSpacingPercent = 100;
};

/// Textures of rasterised texts for one SDL renderer, least recently used dropped first.
class TextCache {
public:
    struct Entry {
        /// Null when there is nothing to draw (empty text, missing font).
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        /// Top-left of the text block inside the texture (outline and shadow lie around it).
        int originX = 0, originY = 0;
        int blockWidth = 0, blockHeight = 0;
    };

    explicit TextCache(SDL_Renderer* renderer = nullptr);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    /// Textures belong to one renderer; setting another drops every entry.
    void SetRenderer(SDL_Renderer* renderer);
    /// The entry for this text, rasterised on a miss. Valid until the next Get or Clear.
    const Entry* Get(const TextKey& key);
    /// Drops every texture.
    void Clear();
    /// At most `maxEntries` texts and `maxTexels` texture pixels are kept (defaults 512 and 4M).
    void SetCapacity(size_t maxEntries, size_t maxTexels);
    /// Texts held now, and their texture pixels.
    size_t Count() const { return items_.size(); }
    size_t Texels() const { return texels_; }
    /// Texts rasterised since the cache was made (each miss is one).
    int RasterizationCount() const { return rasterizations_; }
    int EvictionCount() const { return evictions_; }

private:
    struct Item {
        std::string text;
        TextKey key;  // key.text views `text`
        uint64_t hash;
        Entry entry;
    };
    using List = std::list<Item>;
    void Remove(List::iterator it);
    void Evict();

    SDL_Renderer* renderer_ = nullptr;
    List items_;
    std::unordered_map<uint64_t, List::iterator> index_;
    size_t texels_ = 0;
    size_t maxEntries_ = 512;
    size_t maxTexels_ = 4u << 20;
    int rasterizations_ = 0;
    int evictions_ = 0;
    int fontGeneration_ = -1;
};

}  // namespace kelvo
