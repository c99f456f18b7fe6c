#pragma once
// Anything with a colour that tweens can read and write: sprites, shapes, texts, UI images.
// Implement it on a component so colour and fade tweens can follow the component's lifetime.
#include "platform/Math.h"

namespace kelvo {

/// A colour that colour and fade tweens drive; implement it on a component.
class ColorTarget {
public:
    virtual ~ColorTarget() = default;
    /// The colour as drawn now (alpha included).
    virtual Color GetColor() const = 0;
    /// Replaces the colour; called once per frame while a tween runs.
    virtual void SetColor(Color color) = 0;
};

}  // namespace kelvo
