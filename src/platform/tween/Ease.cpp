/*
 * Turns a tween's progress into an eased fraction and converts curve identifiers to and from their
 * text names. ApplyEase is the way in: it settles the ends and NaN itself and passes only values
 * strictly between 0 and 1 to Curve, whose formulas rely on that range. Both name lookups scan one
 * table, so a name that ToString gives for a listed curve is read back by EaseFromName as the same
 * curve. Nothing here keeps state between calls.
 */
#include "platform/tween/Ease.h"

#include <array>
#include <cmath>
#include <numbers>

namespace Engine {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kBack = 1.70158;  // 10% overshoot
// A larger constant than kBack, used by InOutBack, where each half of the curve covers half the
// distance.
constexpr double kBackInOut = kBack * 1.525;
constexpr double kElastic = 2 * kPi / 3;  // three swings over the curve
constexpr double kElasticInOut = 2 * kPi / 4.5;

// Four parabolas, each touching 1 where it meets the next. As n equals d * d, the first reaches n
// / (d * d) = 1 at x = 1 / d. Each later one is centred on its own dip and raised to that dip's
// height: the second spans 0.5 / d either side of its centre, adding 0.25 to 0.75 and so meeting 1
// at both ends.
double OutBounce(double x) {
    constexpr double n = 7.5625, d = 2.75;
    if (x < 1 / d) return n * x * x;
    if (x < 2 / d) {
        x -= 1.5 / d;
        return n * x * x + 0.75;
    }
    if (x < 2.5 / d) {
        x -= 2.25 / d;
        return n * x * x + 0.9375;
    }
    x -= 2.625 / d;
    return n * x * x + 0.984375;
}

// Expects x between 0 and 1. The Circ curves take square roots that would turn to NaN outside it,
// and the Expo curves miss the exact ends: InExpo at 0 would give 2^-10, about 0.001.
double Curve(Ease ease, double x) {
    switch (ease) {
        case Ease::Linear: return x;
        case Ease::InSine: return 1 - std::cos(x * kPi / 2);
        case Ease::OutSine: return std::sin(x * kPi / 2);
        case Ease::InOutSine: return -(std::cos(kPi * x) - 1) / 2;
        case Ease::InQuad: return x * x;
        case Ease::OutQuad: return 1 - (1 - x) * (1 - x);
        // The InOut curves join two halves at 0.5. Here 0.25 gives 2 * 0.0625 = 0.125, and 0.75
        // gives 1 - 0.25 / 2 = 0.875, its mirror image.
        case Ease::InOutQuad: return x < 0.5 ? 2 * x * x : 1 - std::pow(-2 * x + 2, 2) / 2;
        case Ease::InCubic: return x * x * x;
        case Ease::OutCubic: return 1 - std::pow(1 - x, 3);
        case Ease::InOutCubic: return x < 0.5 ? 4 * x * x * x : 1 - std::pow(-2 * x + 2, 3) / 2;
        case Ease::InQuart: return std::pow(x, 4);
        case Ease::OutQuart: return 1 - std::pow(1 - x, 4);
        case Ease::InOutQuart: return x < 0.5 ? 8 * std::pow(x, 4) : 1 - std::pow(-2 * x + 2, 4) / 2;
        case Ease::InQuint: return std::pow(x, 5);
        case Ease::OutQuint: return 1 - std::pow(1 - x, 5);
        case Ease::InOutQuint: return x < 0.5 ? 16 * std::pow(x, 5) : 1 - std::pow(-2 * x + 2, 5) / 2;
        case Ease::InExpo: return std::pow(2, 10 * x - 10);
        case Ease::OutExpo: return 1 - std::pow(2, -10 * x);
        case Ease::InOutExpo: return x < 0.5 ? std::pow(2, 20 * x - 10) / 2 : (2 - std::pow(2, -20 * x + 10)) / 2;
        case Ease::InCirc: return 1 - std::sqrt(1 - x * x);
        case Ease::OutCirc: return std::sqrt(1 - (x - 1) * (x - 1));
        case Ease::InOutCirc:
            return x < 0.5 ? (1 - std::sqrt(1 - 4 * x * x)) / 2 : (std::sqrt(1 - std::pow(-2 * x + 2, 2)) + 1) / 2;
        // The subtracted square outweighs the cube at first, so the value dips below 0 before
        // rising to 1.
        case Ease::InBack: return (kBack + 1) * x * x * x - kBack * x * x;
        case Ease::OutBack: return 1 + (kBack + 1) * std::pow(x - 1, 3) + kBack * std::pow(x - 1, 2);
        case Ease::InOutBack:
            return x < 0.5 ? (std::pow(2 * x, 2) * ((kBackInOut + 1) * 2 * x - kBackInOut)) / 2
                           : (std::pow(2 * x - 2, 2) * ((kBackInOut + 1) * (x * 2 - 2) + kBackInOut) + 2) / 2;
        case Ease::InElastic: return -std::pow(2, 10 * x - 10) * std::sin((x * 10 - 10.75) * kElastic);
        // The sine swings around 1 while the power of two shrinks it. At 0 the sine is -1, giving
        // 0; the curve first crosses 1 at x = 0.075.
        case Ease::OutElastic: return std::pow(2, -10 * x) * std::sin((x * 10 - 0.75) * kElastic) + 1;
        case Ease::InOutElastic:
            return x < 0.5 ? -(std::pow(2, 20 * x - 10) * std::sin((20 * x - 11.125) * kElasticInOut)) / 2
                           : (std::pow(2, -20 * x + 10) * std::sin((20 * x - 11.125) * kElasticInOut)) / 2 + 1;
        // The same bounce run backwards and upside down, so the small bounces come first.
        case Ease::InBounce: return 1 - OutBounce(1 - x);
        case Ease::OutBounce: return OutBounce(x);
        // Each half is squeezed to half width and height: 0.25 uses OutBounce(0.5) = 0.765625 and
        // gives about 0.117.
        case Ease::InOutBounce: return x < 0.5 ? (1 - OutBounce(1 - 2 * x)) / 2 : (1 + OutBounce(2 * x - 1)) / 2;
    }
    // Reached only by a value that is not an enumerator, which then moves linearly.
    return x;
}

struct Named {
    Ease ease;
    const char* name;
};

// A new curve needs an entry here as well as a case in Curve; without it ToString gives "?" and
// EaseFromName can't find it.
constexpr std::array kNames{
    Named{Ease::Linear, "Linear"},           Named{Ease::InSine, "InSine"},
    Named{Ease::OutSine, "OutSine"},         Named{Ease::InOutSine, "InOutSine"},
    Named{Ease::InQuad, "InQuad"},           Named{Ease::OutQuad, "OutQuad"},
    Named{Ease::InOutQuad, "InOutQuad"},     Named{Ease::InCubic, "InCubic"},
    Named{Ease::OutCubic, "OutCubic"},       Named{Ease::InOutCubic, "InOutCubic"},
    Named{Ease::InQuart, "InQuart"},         Named{Ease::OutQuart, "OutQuart"},
    Named{Ease::InOutQuart, "InOutQuart"},   Named{Ease::InQuint, "InQuint"},
    Named{Ease::OutQuint, "OutQuint"},       Named{Ease::InOutQuint, "InOutQuint"},
    Named{Ease::InExpo, "InExpo"},           Named{Ease::OutExpo, "OutExpo"},
    Named{Ease::InOutExpo, "InOutExpo"},     Named{Ease::InCirc, "InCirc"},
    Named{Ease::OutCirc, "OutCirc"},         Named{Ease::InOutCirc, "InOutCirc"},
    Named{Ease::InBack, "InBack"},           Named{Ease::OutBack, "OutBack"},
    Named{Ease::InOutBack, "InOutBack"},     Named{Ease::InElastic, "InElastic"},
    Named{Ease::OutElastic, "OutElastic"},   Named{Ease::InOutElastic, "InOutElastic"},
    Named{Ease::InBounce, "InBounce"},       Named{Ease::OutBounce, "OutBounce"},
    Named{Ease::InOutBounce, "InOutBounce"},
};

}  // namespace

double ApplyEase(Ease ease, double t) {
    // Written as a negation because comparisons with NaN are false; t <= 0 would let NaN through
    // to the curve.
    if (!(t > 0)) return 0;  // NaN too
    if (t >= 1) return 1;
    return Curve(ease, t);
}

const char* ToString(Ease ease) {
    for (const auto& n : kNames)
        if (n.ease == ease) return n.name;
    return "?";
}

// The match is exact, including case: "OutQuad" is found, "outquad" gives nullopt.
std::optional<Ease> EaseFromName(std::string_view name) {
    for (const auto& n : kNames)
        if (name == n.name) return n.ease;
    return std::nullopt;
}

}  // namespace Engine
