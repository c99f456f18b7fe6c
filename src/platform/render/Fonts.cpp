/*
 * Opens fonts by weight, pixel size and outline, and shares them through one list in a
 * process-wide state. OpenFont starts the library on first use, looks in the list, then reads the
 * file and evicts the least recently used font if the list is full. MeasureText lays text out in
 * whole pixels with such a font and scales the result back to the caller's units. Replacing a file
 * closes its fonts and raises the generation number.
 */
#include "platform/render/Fonts.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/Log.h"
#include "platform/render/RichText.h"
#include "platform/render/TextLayout.h"

namespace kelvo {
namespace {

struct FontFileData {
    std::string path;
    // SDL_RWFromConstMem does not copy, so this buffer must stay in place until the fonts opened
    // from it are closed.
    std::vector<char> bytes;  // open fonts read their glyphs from here
    bool loaded = false;
    bool failed = false;
};

struct OpenedFont {
    FontWeight weight;
    int size;
    int outline;
    TTF_Font* font;
    uint64_t lastUse;
};

struct FontState {
    FontFileData files[2] = {{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
                             {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"}};
    std::vector<OpenedFont> open;
    uint64_t clock = 0;
    int generation = 0;
    bool libraryFailed = false;
};

// Each size and outline is its own TTF_Font; a handful cover a screen of texts.
constexpr size_t kMaxOpenFonts = 40;

FontState& State() {
    // Never destroyed: fonts may still be closed by caches torn down at exit.
    static FontState* state = new FontState();
    return *state;
}

// With all set, weight is ignored.
void CloseWhere(FontState& s, bool all, FontWeight weight) {
    for (auto it = s.open.begin(); it != s.open.end();) {
        if (all || it->weight == weight) {
            TTF_CloseFont(it->font);
            it = s.open.erase(it);
        } else {
            ++it;
        }
    }
}

bool LoadFile(FontFileData& f) {
    if (f.loaded) return true;
    // A failure is remembered, so a bad file is neither read nor logged again until SetFontFile
    // installs a new record.
    if (f.failed) return false;
    std::ifstream in(f.path, std::ios::binary);
    if (in) f.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (f.bytes.empty()) {
        f.failed = true;
        Log::Error("font file \"", f.path, "\" cannot be read; texts in this font are not drawn");
        return false;
    }
    f.loaded = true;
    return true;
}

}  // namespace

void Fonts::SetFontFile(FontWeight weight, std::string path) {
    FontState& s = State();
    // Fonts have to close before the assignment frees the bytes they read glyphs from.
    CloseWhere(s, false, weight);
    s.files[int(weight)] = FontFileData{std::move(path)};
    ++s.generation;
}

const std::string& Fonts::FontFile(FontWeight weight) {
    return State().files[int(weight)].path;
}

int Fonts::Generation() {
    return State().generation;
}

void Fonts::CloseAll() {
    CloseWhere(State(), true, FontWeight::Regular);
}

// The list keeps ownership of the returned font. A later call may evict and close it, so callers
// should ask again rather than hold on to the pointer.
TTF_Font* OpenFont(FontWeight weight, int pixelSize, int outlinePixels) {
    FontState& s = State();
    if (pixelSize <= 0) return nullptr;
    if (!TTF_WasInit()) {
        if (s.libraryFailed) return nullptr;
        if (TTF_Init() != 0) {
            s.libraryFailed = true;
            Log::Error("the font library cannot start (", TTF_GetError(), "); no text is drawn");
            return nullptr;
        }
    }
    // Each lookup takes a new clock value, which makes the smallest lastUse the font untouched for
    // longest.
    ++s.clock;
    for (auto& f : s.open)
        if (f.weight == weight && f.size == pixelSize && f.outline == outlinePixels) {
            f.lastUse = s.clock;
            return f.font;
        }
    auto& file = s.files[int(weight)];
    if (!LoadFile(file)) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(file.bytes.data(), int(file.bytes.size()));
    TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (!font) {
        if (!file.failed)
            Log::Error("font file \"", file.path, "\" is not a usable font (", TTF_GetError(), ")");
        file.failed = true;
        file.loaded = false;
        return nullptr;
    }
    if (outlinePixels > 0) TTF_SetFontOutline(font, outlinePixels);
    // Eviction happens before the push, so the font about to be returned cannot be the one closed.
    if (s.open.size() >= kMaxOpenFonts) {
        auto oldest = std::min_element(
            s.open.begin(), s.open.end(),
            [](const OpenedFont& a, const OpenedFont& b) { return a.lastUse < b.lastUse; });
        TTF_CloseFont(oldest->font);
        s.open.erase(oldest);
    }
    s.open.push_back({weight, pixelSize, outlinePixels, font, s.clock});
    return font;
}

// Above 24 pixels sizes snap to a step of about 4%: 103 has step 4 and becomes 104. The cap
// applies before snapping, so 512 and anything larger yields 520. Zero, negative and NaN sizes
// give 0.
int QuantizeFontPixels(float emPixels) {
    if (!(emPixels > 0)) return 0;
    const float em = std::min(emPixels, 512.0f);
    const int p = std::max(1, int(std::lround(em)));
    if (p <= 24) return p;
    const int step = std::max(1, int(std::lround(float(p) * 0.04f)));
    return std::max(1, int(std::lround(em / float(step)))) * step;
}

Vec2 MeasureText(std::string_view text, const TextStyle& style, float pixelsPerUnit) {
    if (text.empty() || !(style.fontSize > 0)) return {};
    const int px = pixelsPerUnit > 0 ? QuantizeFontPixels(style.fontSize * pixelsPerUnit) : 64;
    TTF_Font* font = px > 0 ? OpenFont(style.weight, px) : nullptr;
    if (!font) return {};
    std::string plain;
    std::vector<ColorSpan> spans;
    if (style.richText)
        ParseRichText(text, plain, spans);
    else
        plain.assign(text);
    // Wrapping is done in font pixels: a width of 5 at font size 0.5 and 64 pixels wraps at 640.
    // The floor of 1 keeps a tiny width from turning into 0, the value used for no wrapping.
    const int wrapPx =
        style.wrapWidth > 0
            ? std::max(1, int(std::lround(style.wrapWidth * float(px) / style.fontSize)))
            : 0;
    TextBlock block;
    LayoutText(font, plain, wrapPx, style.lineSpacing, block);
    const float texel = style.fontSize / float(px);
    return {float(block.width) * texel, float(block.height) * texel};
}

}  // namespace kelvo
