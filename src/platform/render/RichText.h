#pragma once
// Colour tags in texts: <color=yellow>...</color>, <color=#RRGGBB>...</color> and #RRGGBBAA.
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace kelvo {

/// Bytes [begin, end) of the plain text drawn in `color`.
struct ColorSpan {
    int begin = 0, end = 0;
    Color color;
};

/// Splits rich text into the text that is drawn and its coloured spans (outer spans first, so
/// inner ones paint over them). Other tags, and colour tags left open or closed without an
/// opening, stay in the text exactly as written.
void ParseRichText(std::string_view text, std::string& plain, std::vector<ColorSpan>& spans);

/// A colour name as common engines spell them ("yellow", "grey", "orange"...), "#RRGGBB" or
/// "#RRGGBBAA"; false when not recognised.
bool ParseNamedColor(std::string_view name, Color& out);

}  // namespace kelvo
