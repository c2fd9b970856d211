#pragma once
// Easing curves: map a tween's progress (0 at its start, 1 at its end) to how far its value has
// moved. Every curve gives exactly 0 at 0 and 1 at 1; Back and Elastic overshoot in between.
#include <cstdint>
#include <optional>
#include <string_view>

namespace Engine {

enum class Ease : std::uint8_t {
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
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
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

// `t` is clamped to [0, 1].
double ApplyEase(Ease ease, double t);

// "OutQuad" and the like, as in content files.
const char* ToString(Ease ease);
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace Engine
