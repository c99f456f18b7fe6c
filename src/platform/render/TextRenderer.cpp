/*
 * Packs its fields into one TextStyle that goes to both the painter and MeasureText, so the
 * measured size belongs to the text as drawn.
 */
#include "platform/render/TextRenderer.h"

#include "platform/Node.h"
#include "platform/render/Fonts.h"
#include "platform/render/Painter.h"

namespace kelvo {

TextStyle TextRenderer::Style() const {
    TextStyle s;
    s.fontSize = fontSize;
    s.weight = weight;
    s.color = color;
    s.alignment = alignment;
    s.verticalAlignment = verticalAlignment;
    s.effect = effect;
    s.effectColor = effectColor;
    s.effectSize = effectSize;
    s.richText = richText;
    s.wrapWidth = wrapWidth;
    s.lineSpacing = lineSpacing;
    return s;
}

Vec2 TextRenderer::Measure() const {
    return MeasureText(text, Style());
}

void TextRenderer::Draw(Painter& painter) const {
    if (text.empty() || color.a <= 0) return;
    // The matrix has to be set first, because the text is placed at the node's local origin.
    painter.SetModel(transform->WorldMatrix());
    painter.Text(text, {0, 0}, Style());
}

}  // namespace kelvo
