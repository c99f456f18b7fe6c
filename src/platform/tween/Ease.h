#pragma once
// Easing curves: map the linear progress of a tween (0..1) to the progress of its value.
// Back and Elastic leave 0..1 on the way (that is their charm); every curve starts at 0 and
// ends at 1.

namespace kelvo {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// How far Back eases swing past their ends by default.
constexpr float kDefaultOvershoot = 1.70158f;

/// Eased progress for a linear progress `t` (clamped to 0..1); `overshoot` shapes the Back eases.
float EvaluateEase(Ease ease, float t, float overshoot = kDefaultOvershoot);

/// Readable name of an ease ("OutQuad"), for logs and test names.
const char* EaseName(Ease ease);

}  // namespace kelvo
