/*
 * Keeps rasterised texts in a list ordered by last use, with a map from key hash to list position.
 * Get finds a key by hash, confirms it with Same and moves a hit to the front; a miss is
 * rasterised, uploaded and put at the front, after which Evict trims from the back. texels_ is the
 * summed width times height of the held entries, so insertion and removal both have to adjust it.
 * A new font generation empties the cache before the lookup.
 */
#include "platform/render/TextCache.h"

#include <SDL.h>

#include "platform/render/Fonts.h"
#include "platform/render/TextRasterizer.h"

namespace kelvo {
namespace {

uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h;
}

// A field added to TextKey must also join Same, or two looks would share one texture. Leaving it
// out here costs only collisions, where the two keys keep replacing each other.
uint64_t Hash(const TextKey& k) {
    uint64_t h = 0xCBF29CE484222325ull;
    for (char c : k.text) h = (h ^ uint8_t(c)) * 0x100000001B3ull;
    h = Mix(h, uint64_t(k.weight));
    h = Mix(h, uint64_t(k.pixelSize));
    h = Mix(h, k.color);
    h = Mix(h, uint64_t(k.effect));
    h = Mix(h, k.effectColor);
    h = Mix(h, uint64_t(k.effectPx));
    h = Mix(h, uint64_t(k.richText));
    h = Mix(h, uint64_t(k.wrapPx));
    h = Mix(h, uint64_t(k.alignment));
    h = Mix(h, uint64_t(k.lineSpacingPercent));
    return h;
}

bool Same(const TextKey& a, const TextKey& b) {
    return a.text == b.text && a.weight == b.weight && a.pixelSize == b.pixelSize &&
           a.color == b.color && a.effect == b.effect && a.effectColor == b.effectColor &&
           a.effectPx == b.effectPx && a.richText == b.richText && a.wrapPx == b.wrapPx &&
           a.alignment == b.alignment && a.lineSpacingPercent == b.lineSpacingPercent;
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer) : renderer_(renderer) {}

TextCache::~TextCache() {
    Clear();
}

void TextCache::SetRenderer(SDL_Renderer* renderer) {
    if (renderer == renderer_) return;
    Clear();
    renderer_ = renderer;
}

void TextCache::Clear() {
    for (Item& item : items_)
        if (item.entry.texture) SDL_DestroyTexture(item.entry.texture);
    items_.clear();
    index_.clear();
    texels_ = 0;
}

void TextCache::SetCapacity(size_t maxEntries, size_t maxTexels) {
    maxEntries_ = maxEntries < 1 ? 1 : maxEntries;
    maxTexels_ = maxTexels;
    Evict();
}

void TextCache::Remove(List::iterator it) {
    if (it->entry.texture) SDL_DestroyTexture(it->entry.texture);
    texels_ -= size_t(it->entry.width) * size_t(it->entry.height);
    auto found = index_.find(it->hash);
    // The map entry goes only if it still points at this item, so another item under the same hash
    // keeps its own.
    if (found != index_.end() && found->second == it) index_.erase(found);
    items_.erase(it);
}

void TextCache::Evict() {
    // The front is the text just asked for; it stays even if it alone is over the cap.
    while (items_.size() > 1 && (items_.size() > maxEntries_ || texels_ > maxTexels_)) {
        Remove(std::prev(items_.end()));
        ++evictions_;
    }
}

const TextCache::Entry* TextCache::Get(const TextKey& key) {
    if (fontGeneration_ != Fonts::Generation()) {
        Clear();
        fontGeneration_ = Fonts::Generation();
    }
    const uint64_t h = Hash(key);
    auto found = index_.find(h);
    if (found != index_.end()) {
        if (Same(found->second->key, key)) {
            items_.splice(items_.begin(), items_, found->second);
            return &items_.front().entry;
        }
        // Same hash but a different key: the map holds one position per hash, so the older text
        // gives way.
        Remove(found->second);
    }

    ++rasterizations_;
    Entry entry;
    TextRaster raster = RasterizeText(key);
    // Without a surface the entry is still stored, with no texture and zero texels, so an empty
    // text is not rasterised again on the next Get.
    if (raster.surface) {
        if (renderer_) {
            entry.texture = SDL_CreateTextureFromSurface(renderer_, raster.surface);
            if (entry.texture) {
                SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
            }
        }
        entry.width = raster.surface->w;
        entry.height = raster.surface->h;
        entry.originX = raster.originX;
        entry.originY = raster.originY;
        entry.blockWidth = raster.blockWidth;
        entry.blockHeight = raster.blockHeight;
        SDL_FreeSurface(raster.surface);
    }
    items_.push_front(Item{std::string(key.text), key, h, entry});
    Item& item = items_.front();
    // The copied key still views the caller's characters. Point it at the item's own string, whose
    // address is stable because list nodes do not move.
    item.key.text = item.text;
    index_[h] = items_.begin();
    texels_ += size_t(entry.width) * size_t(entry.height);
    Evict();
    return &items_.front().entry;
}

}  // namespace kelvo
