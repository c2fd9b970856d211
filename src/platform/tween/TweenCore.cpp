#include "platform/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "platform/base/Log.h"

namespace Engine {

namespace {
// Positions are sums of frame deltas: a 1 s tween must end at 0.1 * 10.
constexpr double kTolerance = 1e-9;
}  // namespace

double TweenCore::FullDuration() const {
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return delay + LoopDuration() * (loops == 0 ? 1 : loops);
}

void TweenCore::Goto(double pos) {
    if (pos < delay) {
        // Only a sequence moving back before a child's start gets here after it began.
        bool wasStarted = began && position >= delay;
        position = pos;
        complete = false;
        completeFired_ = false;
        if (wasStarted) {
            Render(0, 0);
            if (onUpdate) onUpdate();
        }
        return;
    }
    position = pos;
    if (!began) {
        began = true;
        Begin();
    }
    const double length = LoopDuration();
    const double p = pos - delay;
    const std::int64_t passes = loops == 0 ? 1 : loops;
    bool done = false;
    std::int64_t loop = 0;
    double local = 0;
    if (loops >= 0 && p + kTolerance >= length * static_cast<double>(passes)) {
        done = true;
        loop = passes - 1;
        local = length;
    } else if (length > 0) {
        loop = static_cast<std::int64_t>(std::floor(p / length));
        local = p - static_cast<double>(loop) * length;
    }
    Render(loop, local);
    if (onUpdate) onUpdate();
    if (!done) {
        complete = false;
        completeFired_ = false;
        return;
    }
    complete = true;
    if (!completeFired_) {
        completeFired_ = true;
        if (onComplete) onComplete();
    }
}

void TweenCore::Rewind() {
    if (began) ShowStart();
    position = 0;
    complete = false;
    completeFired_ = false;
}

void TweenCore::JumpToEnd() {
    if (loops >= 0) {
        Goto(FullDuration());
        return;
    }
    // Endless: the end of the pass it is in.
    if (!began) {
        began = true;
        Begin();
    }
    const double length = LoopDuration();
    const double p = std::max(0.0, position - delay);
    const auto loop = length > 0 ? static_cast<std::int64_t>(std::floor(p / length)) : 0;
    Render(loop, length);
    if (onUpdate) onUpdate();
    complete = true;
    completeFired_ = true;
    if (onComplete) onComplete();
}

void TweenCore::Kill(bool jumpToEnd) {
    if (killed || (complete && !nested)) return;
    if (jumpToEnd && !complete) {
        bool threw = true;
        try {
            JumpToEnd();
            threw = false;
        } catch (const std::exception& e) {
            Log::Exception(e, "Tweener");
        } catch (...) {
            Log::Exception("unknown exception", "Tweener");
        }
        // Played to its end: it counts as completed, not killed (its awaiters see a success).
        // A nested tween is killed all the same, or its sequence would move it again.
        if (!threw && complete && !killed && !nested) return;
    }
    MarkKilled();
}

int TweenCore::KillTarget(const TweenTarget& match, bool jumpToEnd) {
    if (killed || (complete && !nested) || !target.SameAs(match)) return 0;
    Kill(jumpToEnd);
    return 1;
}

}  // namespace Engine
