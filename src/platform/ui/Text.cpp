#include "platform/ui/Text.h"

#include <cmath>

#include "platform/Node.h"
#include "platform/render/Fonts.h"
#include "platform/render/Painter.h"
#include "platform/ui/RectTransform.h"

namespace kelvo {

namespace {
int Column(TextAnchor a) {
    return int(a) % 3;
}
int Row(TextAnchor a) {
    return int(a) / 3;
}
}  // namespace

Text::Text() {
    // Labels and floating numbers must not eat the touches meant for the world or the button
    // under them; give a text touches only when it is a control of its own.
    raycastTarget = false;
}

TextStyle Text::Style(float size) const {
    TextStyle s;
    s.fontSize = size;
    s.weight = bold ? FontWeight::Bold : FontWeight::Regular;
    s.color = color;
    static constexpr TextAlignment kColumns[3] = {TextAlignment::Left, TextAlignment::Center,
                                                  TextAlignment::Right};
    static constexpr TextVerticalAlignment kRows[3] = {
        TextVerticalAlignment::Top, TextVerticalAlignment::Middle, TextVerticalAlignment::Bottom};
    s.alignment = kColumns[Column(alignment)];
    s.verticalAlignment = kRows[Row(alignment)];
    s.effect = effect;
    s.effectColor = effectColor;
    s.effectSize = effectSize;
    s.richText = richText;
    const RectTransform* rt = Rect();
    s.wrapWidth =
        horizontalOverflow == HorizontalWrapMode::Wrap && rt ? std::max(rt->Rect().width, 1.0f) : 0;
    s.lineSpacing = lineSpacing;
    return s;
}

Vec2 Text::PreferredSize() const {
    TextStyle s = Style(fontSize);
    s.wrapWidth = 0;
    return MeasureText(text, s);
}

float Text::FittedFontSize() const {
    const RectTransform* rt = Rect();
    if (!resizeTextForBestFit || !rt || text.empty()) return fontSize;
    const UiRect r = rt->Rect();
    const bool wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    if (fit_.text == text && fit_.fontSize == fontSize && fit_.minSize == resizeTextMinSize &&
        fit_.width == r.width && fit_.height == r.height && fit_.lineSpacing == lineSpacing &&
        fit_.bold == bold && fit_.richText == richText && fit_.wrap == wrap)
        return fit_.fitted;

    auto fits = [&](float size) {
        Vec2 m = MeasureText(text, Style(size));
        // The measure is taken at a fixed raster size and scaled: allow it a pixel's slack.
        float slack = size * 0.02f;
        return m.x <= r.width + slack && m.y <= r.height + slack;
    };
    // Whole sizes from the largest down; the largest that fits wins (binary search: a smaller
    // size never takes more room).
    int hi = int(std::floor(fontSize));
    int lo = int(std::ceil(std::min(resizeTextMinSize, fontSize)));
    float fitted = float(lo);
    if (fits(fontSize)) {
        fitted = fontSize;
    } else {
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            if (fits(float(mid))) {
                fitted = float(mid);
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
    }
    fit_ = {text,        fontSize, resizeTextMinSize, r.width, r.height,
            lineSpacing, bold,     richText,          wrap,    fitted};
    return fitted;
}

Vec2 Text::AnchorPoint() const {
    const RectTransform* rt = Rect();
    if (!rt) return {};
    const UiRect r = rt->Rect();
    float x = Column(alignment) == 0 ? r.x : Column(alignment) == 1 ? r.Center().x : r.XMax();
    float y = Row(alignment) == 0 ? r.YMax() : Row(alignment) == 1 ? r.Center().y : r.y;
    return {x, y};
}

void Text::Draw(UiDrawContext& ctx) const {
    if (text.empty() || !ctx.painter || !Rect()) return;
    TextStyle s = Style(FittedFontSize());
    s.color = DrawnColor(ctx.alpha);
    if (s.color.a <= 0) return;
    ctx.painter->SetModel(transform->WorldMatrix());
    ctx.painter->Text(text, AnchorPoint(), s);
}

}  // namespace kelvo
