/*
 * Turns linear progress into eased progress, with one formula per curve family. Most families are
 * written in their in form; the out form is that curve turned about its middle, and the in-out
 * form joins two half-size copies. Bounce and elastic start from the out form instead and get
 * their in form by the same turn. Linear and power curves do not clamp progress outside 0 to 1.
 */
#include "engine/scene/ease.h"

#include <cmath>
#include <numbers>

namespace Reelplot::Engine {
namespace {

constexpr float pi = std::numbers::pi_v<float>;
constexpr float back = 1.70158f;

// Four parabolas of one steepness, 7.5625 = 2.75 squared, each shifted to the middle of its
// stretch and raised so that neighbours meet at 1. At t = 2 / 2.75 the second gives 0.5 * 0.5 +
// 0.75 = 1.
float OutBounce(float t) {
    if (t < 1 / 2.75f)
        return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float OutElastic(float t) {
    // The ends are returned exactly: at t = 1 the formula would give about 1.0005, since the decay
    // has only reached 1 / 1024.
    if (t <= 0 || t >= 1)
        return t <= 0 ? 0 : 1;
    return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * pi / 3)) + 1;
}

/// Builds the in-out form of a curve from its in form.
template <class In>
float InOut(float t, In in) {
    // With a quadratic curve, t = 0.75 takes the second half: 1 - in(0.5) / 2 = 1 - 0.125 = 0.875.
    return t < 0.5f ? in(t * 2) / 2 : 1 - in((1 - t) * 2) / 2;
}

float InPower(float t, int power) {
    return std::pow(t, static_cast<float>(power));
}

}  // namespace

float Evaluate(Ease ease, float t) {
    const auto in = [](float power) { return [power](float x) { return std::pow(x, power); }; };
    const auto inSine = [](float x) { return 1 - std::cos(x * pi / 2); };
    const auto inExpo = [](float x) { return x <= 0 ? 0.0f : std::pow(2.0f, 10 * x - 10); };
    // Rounding may carry x just past 1; the clamp keeps the square root from giving NaN.
    const auto inCirc = [](float x) { return 1 - std::sqrt(std::max(0.0f, 1 - x * x)); };
    // Negative until x passes about 0.63, which is the pull backwards: x = 0.5 gives about -0.088.
    const auto inBack = [](float x) { return x * x * ((back + 1) * x - back); };
    const auto inElastic = [](float x) { return 1 - OutElastic(1 - x); };
    const auto inBounce = [](float x) { return 1 - OutBounce(1 - x); };
    const auto out = [t](auto curve) { return 1 - curve(1 - t); };
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return inSine(t);
    case Ease::OutSine: return out(inSine);
    case Ease::InOutSine: return InOut(t, inSine);
    case Ease::InQuad: return InPower(t, 2);
    case Ease::OutQuad: return out(in(2));
    case Ease::InOutQuad: return InOut(t, in(2));
    case Ease::InCubic: return InPower(t, 3);
    case Ease::OutCubic: return out(in(3));
    case Ease::InOutCubic: return InOut(t, in(3));
    case Ease::InQuart: return InPower(t, 4);
    case Ease::OutQuart: return out(in(4));
    case Ease::InOutQuart: return InOut(t, in(4));
    case Ease::InQuint: return InPower(t, 5);
    case Ease::OutQuint: return out(in(5));
    case Ease::InOutQuint: return InOut(t, in(5));
    case Ease::InExpo: return inExpo(t);
    case Ease::OutExpo: return out(inExpo);
    case Ease::InOutExpo: return InOut(t, inExpo);
    case Ease::InCirc: return inCirc(t);
    case Ease::OutCirc: return out(inCirc);
    case Ease::InOutCirc: return InOut(t, inCirc);
    case Ease::InBack: return inBack(t);
    case Ease::OutBack: return out(inBack);
    case Ease::InOutBack: return InOut(t, inBack);
    case Ease::InElastic: return inElastic(t);
    case Ease::OutElastic: return OutElastic(t);
    case Ease::InOutElastic: return InOut(t, inElastic);
    case Ease::InBounce: return inBounce(t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return InOut(t, inBounce);
    }
    return t;
}

}  // namespace Reelplot::Engine
