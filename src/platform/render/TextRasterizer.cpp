/*
 * Renders each laid-out line to its own ARGB surface and recolours the columns covered by colour
 * spans. A single line without an effect is returned as it is. Otherwise the lines are composited
 * onto a transparent canvas with room for the outline or shadow, effects first and letters on top.
 * Pixels stay in straight alpha throughout, and the caller receives ownership of the resulting
 * surface.
 */
#include "platform/render/TextRasterizer.h"

#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/render/RichText.h"
#include "platform/render/TextLayout.h"

namespace kelvo {
namespace {

// Splits 0xRRGGBBAA for SDL and forces full alpha: 0xFF800040 becomes 255, 128, 0, 255. For
// effects the dropped alpha is applied later by ScaleAlpha.
SDL_Color Opaque(uint32_t rgba) {
    return {Uint8(rgba >> 24), Uint8(rgba >> 16), Uint8(rgba >> 8), 255};
}

// Takes over the surface passed in: it is either returned or freed, so callers keep only the
// result. Null passes through, and a failed conversion also gives null.
SDL_Surface* ToArgb(SDL_Surface* s) {
    if (!s || s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return converted;
}

// The pitch is in bytes and may include padding, hence the byte pointer before the cast.
uint32_t* Row(SDL_Surface* s, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
}

// Gives columns [x0, x1) a colour, keeping each pixel's glyph coverage (times the colour's alpha).
void Recolor(SDL_Surface* s, int x0, int x1, Color c) {
    x0 = std::max(0, x0);
    x1 = std::min(s->w, x1);
    const uint32_t rgb = (uint32_t(Clamp01(c.r) * 255 + 0.5f) << 16) |
                         (uint32_t(Clamp01(c.g) * 255 + 0.5f) << 8) |
                         uint32_t(Clamp01(c.b) * 255 + 0.5f);
    const uint32_t a = uint32_t(Clamp01(c.a) * 255 + 0.5f);
    for (int y = 0; y < s->h; ++y) {
        uint32_t* row = Row(s, y);
        // Alpha holds the glyph coverage, so it is scaled rather than replaced: coverage 128 with
        // colour alpha 128 gives 64.
        for (int x = x0; x < x1; ++x) row[x] = (((row[x] >> 24) * a / 255) << 24) | rgb;
    }
}

void ScaleAlpha(SDL_Surface* s, uint32_t a) {
    if (a >= 255) return;
    for (int y = 0; y < s->h; ++y) {
        uint32_t* row = Row(s, y);
        for (int x = 0; x < s->w; ++x)
            row[x] = (((row[x] >> 24) * a / 255) << 24) | (row[x] & 0xFFFFFFu);
    }
}

// Straight-alpha "over": SDL's blend onto a transparent surface would darken the glyph edges.
void Over(SDL_Surface* dst, SDL_Surface* src, int dx, int dy) {
    // Clips the source rectangle to the destination, so offsets may be negative or reach past the
    // edge.
    const int x0 = std::max(0, dx), y0 = std::max(0, dy);
    const int x1 = std::min(dst->w, dx + src->w), y1 = std::min(dst->h, dy + src->h);
    for (int y = y0; y < y1; ++y) {
        uint32_t* d = Row(dst, y);
        const uint32_t* s = Row(src, y - dy);
        for (int x = x0; x < x1; ++x) {
            const uint32_t sp = s[x - dx], sa = sp >> 24;
            if (sa == 0) continue;
            const uint32_t dp = d[x], da = dp >> 24;
            if (sa == 255 || da == 0) {
                d[x] = sp;
                continue;
            }
            // With both alphas at 128, keep is 16256 and oa255 is 48896, so the result has alpha
            // 191. A source channel of 255 over 0 then gives 170. Dividing by the combined weight
            // keeps the colour unpremultiplied, and adding half of it rounds.
            const uint32_t keep = da * (255 - sa);  // destination weight, times 255
            const uint32_t oa255 = sa * 255 + keep;
            uint32_t out = (oa255 / 255) << 24;
            for (int shift = 0; shift <= 16; shift += 8) {
                const uint32_t sc = (sp >> shift) & 0xFF, dc = (dp >> shift) & 0xFF;
                out |= ((sc * sa * 255 + dc * keep + oa255 / 2) / oa255) << shift;
            }
            d[x] = out;
        }
    }
}

}  // namespace

TextRaster RasterizeText(const TextKey& key) {
    TextRaster out;
    TTF_Font* font = OpenFont(key.weight, key.pixelSize);
    if (!font) return out;
    std::string plain;
    std::vector<ColorSpan> spans;
    if (key.richText)
        ParseRichText(key.text, plain, spans);
    else
        plain.assign(key.text);
    TextBlock block;
    LayoutText(font, plain, key.wrapPx, float(key.lineSpacingPercent) / 100.0f, block);
    // No line has any width, so the result keeps its null surface.
    if (block.width <= 0) return out;

    const size_t lineCount = block.lines.size();
    std::vector<SDL_Surface*> fills(lineCount, nullptr);
    std::vector<std::string> lineTexts(lineCount);
    for (size_t i = 0; i < lineCount; ++i) {
        const TextLine& line = block.lines[i];
        if (line.end <= line.begin) continue;
        lineTexts[i].assign(plain, size_t(line.begin), size_t(line.end - line.begin));
        SDL_Surface* s =
            ToArgb(TTF_RenderUTF8_Blended(font, lineTexts[i].c_str(), Opaque(key.color)));
        if (!s) continue;
        // Tags were cut out before rendering, so the line is exactly as wide as its plain text;
        // each span then recolours its own columns.
        for (const ColorSpan& span : spans) {
            // Spans and lines both count bytes of the plain text, so a span crossing a line break
            // is cut to the part on this line.
            const int b = std::max(span.begin, line.begin), e = std::min(span.end, line.end);
            if (b >= e) continue;
            // Columns come from the widths of the text before the span's start and end. At the
            // line's ends the surface edges are used instead, so no column is missed through a
            // difference in measured width.
            const int x0 = b == line.begin ? 0 : TextWidth(font, plain, line.begin, b);
            const int x1 = e == line.end ? s->w : TextWidth(font, plain, line.begin, e);
            Recolor(s, x0, x1, span.color);
        }
        fills[i] = s;
    }

    if (lineCount == 1 && key.effect == TextEffect::None) {
        // Ownership of the line's surface passes to the caller, which is why it is not freed on
        // this path.
        out.surface = fills[0];
        if (out.surface) {
            out.blockWidth = out.surface->w;
            out.blockHeight = out.surface->h;
        }
        return out;
    }

    // An outline needs room on both sides, a shadow only to the right and below. With effectPx 3
    // the canvas grows by 6 for an outline and by 3 for a shadow.
    const int o = key.effect == TextEffect::Outline ? key.effectPx : 0;
    const int sh = key.effect == TextEffect::Shadow ? key.effectPx : 0;
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(
        0, block.width + 2 * o + sh, block.height + 2 * o + sh, 32, SDL_PIXELFORMAT_ARGB8888);
    if (canvas) {
        SDL_FillRect(canvas, nullptr, 0);
        auto lineX = [&](size_t i) {
            // Aligns by the rendered width where there is one, as it can differ from the measured
            // width.
            const int w = fills[i] ? fills[i]->w : block.lines[i].width;
            switch (key.alignment) {
                case TextAlignment::Left:
                    return o;
                case TextAlignment::Center:
                    return o + (block.width - w) / 2;
                case TextAlignment::Right:
                    return o + block.width - w;
            }
            return o;
        };
        auto lineY = [&](size_t i) { return o + int(i) * block.lineStep; };
        if (key.effect != TextEffect::None) {
            // If the outlined font cannot be opened the loop below is skipped and the letters are
            // drawn without their outline.
            TTF_Font* effectFont = o > 0 ? OpenFont(key.weight, key.pixelSize, o) : font;
            // Every line's outline or shadow goes under every line's letters.
            for (size_t i = 0; effectFont && i < lineCount; ++i) {
                if (lineTexts[i].empty()) continue;
                SDL_Surface* e = ToArgb(TTF_RenderUTF8_Blended(effectFont, lineTexts[i].c_str(),
                                                               Opaque(key.effectColor)));
                if (!e) continue;
                ScaleAlpha(e, key.effectColor & 0xFF);
                // Outlined glyphs reach o pixels further on each side, so they start o earlier to
                // stay centred on the letters. For a shadow o is 0 and the copy moves right and
                // down by sh.
                Over(canvas, e, lineX(i) - o + sh, lineY(i) - o + sh);
                SDL_FreeSurface(e);
            }
        }
        for (size_t i = 0; i < lineCount; ++i)
            if (fills[i]) Over(canvas, fills[i], lineX(i), lineY(i));
        out.surface = canvas;
        out.originX = out.originY = o;
        out.blockWidth = block.width;
        out.blockHeight = block.height;
    }
    // The canvas has its own pixels by now. Lines that rendered nothing are null, which
    // SDL_FreeSurface accepts.
    for (SDL_Surface* s : fills) SDL_FreeSurface(s);
    return out;
}

}  // namespace kelvo
