/*
 * Creates value tweens and sequences and advances the active ones once per frame. Each factory
 * ends in Adopt, which stamps the clocks and parks the core in added_; the next Step moves it to
 * tweens_, feeds it the elapsed time through Goto, and drops it once it is finished, killed or
 * nested. The returned handles share the core, so state set through a handle is what Step sees.
 */
#include "platform/tween/Tweener.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/SequenceCore.h"
#include "platform/tween/TweenCore.h"

namespace Engine {

namespace {

// Overloads under one name let ValueTween blend any of its three value types. This one does not
// clamp: from 0 to 10 with t = 1.1 it gives 11.
float Mix(float a, float b, float t) { return a + (b - a) * t; }
Vec2 Mix(Vec2 a, Vec2 b, float t) { return Vec2::Lerp(a, b, t); }
Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, t); }

// A value moved from what the getter gave at the start to a fixed end value.
template <class T>
class ValueTween final : public TweenCore {
public:
    ValueTween(std::function<T()> getter, std::function<void(T)> setter, T endValue, double duration, TweenTarget t)
        : TweenCore(std::move(t)),
          get_(std::move(getter)),
          set_(std::move(setter)),
          to_(endValue),
          duration_(duration) {}

    double LoopDuration() const override { return duration_; }

protected:
    // Read here rather than at creation, so a delayed tween starts from whatever value is current
    // when its delay ends.
    void Begin() override { from_ = get_(); }
    void Render(std::int64_t loop, double local) override {
        // A zero duration counts as finished, which also avoids dividing by zero. Mirroring comes
        // before easing, so a backward pass retraces the same curve: 0.5 s into a 2 s pass gives f
        // = 0.25 forwards and 0.75 backwards.
        double f = duration_ > 0 ? local / duration_ : 1.0;
        if (Backwards(loop)) f = 1 - f;
        const double e = ApplyEase(ease, f);
        // The ends are set exactly, not as a blend that is off by a rounding step.
        set_(e == 1 ? to_ : e == 0 ? from_ : Mix(from_, to_, static_cast<float>(e)));
    }

private:
    std::function<T()> get_;
    std::function<void(T)> set_;
    T from_{};
    T to_;
    double duration_;
};

template <class T>
std::shared_ptr<TweenCore> MakeValueTween(std::function<T()> getter, std::function<void(T)> setter, T endValue,
                                          double duration, TweenTarget target) {
    if (!getter || !setter) throw std::invalid_argument("Tweener::To: a getter and a setter are needed");
    // Written as a negated comparison so that NaN is refused along with negative numbers.
    if (!(duration >= 0) || std::isinf(duration))
        throw std::invalid_argument("Tweener::To: the duration must be zero or more seconds");
    return std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), endValue, duration, std::move(target));
}

void Report(const char* what) { Log::Exception(what, "Tweener"); }

}  // namespace

Tweener::Tweener(Runtime& runtime)
    : runtime_(runtime),
      hook_(runtime.AddFrameHook(
          FramePhase::LateUpdate, [this] { Step(); }, kFrameOrder)) {}

Tweener::~Tweener() {
    // The hook goes first, so no step can run during teardown. Marking the cores then matters to
    // handles that outlive the Tweener: they see a killed tween, not one that looks active.
    hook_.Reset();
    for (auto& t : All()) t->MarkKilled();
}

Tween Tweener::Adopt(std::shared_ptr<TweenCore> core) {
    // Both clocks are stamped because realTime is read only when stepping. A tween made at 10.00 s
    // and first stepped at 10.02 s advances by 0.02 s, not by the whole running time.
    const auto& time = runtime_.GetTime();
    core->lastGameTime = time.time;
    core->lastRealTime = time.unscaledTime;
    added_.push_back(core);
    return Tween(std::move(core));
}

Tween Tweener::To(std::function<float()> getter, std::function<void(float)> setter, float endValue, double duration,
                  TweenTarget target) {
    return Adopt(MakeValueTween(std::move(getter), std::move(setter), endValue, duration, std::move(target)));
}

Tween Tweener::To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 endValue, double duration,
                  TweenTarget target) {
    return Adopt(MakeValueTween(std::move(getter), std::move(setter), endValue, duration, std::move(target)));
}

Tween Tweener::To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue, double duration,
                  TweenTarget target) {
    return Adopt(MakeValueTween(std::move(getter), std::move(setter), endValue, duration, std::move(target)));
}

Tween Tweener::MoveLocal(GameObject& object, Vec2 endValue, double duration) {
    // The lambdas hold a ref and test it on each call, so a call after the object is destroyed
    // reads a default and writes nothing.
    auto ref = object.SelfRef();
    return To(std::function<Vec2()>([ref] { return ref ? ref->GetTransform().localPosition : Vec2{}; }),
              std::function<void(Vec2)>([ref](Vec2 v) {
                  if (ref) ref->GetTransform().localPosition = v;
              }),
              endValue, duration, object);
}

Tween Tweener::ScaleLocal(GameObject& object, Vec2 endValue, double duration) {
    auto ref = object.SelfRef();
    return To(std::function<Vec2()>([ref] {
                  return ref ? ref->GetTransform().localScale : Vec2{1, 1};
              }),
              std::function<void(Vec2)>([ref](Vec2 v) {
                  if (ref) ref->GetTransform().localScale = v;
              }),
              endValue, duration, object);
}

Tween Tweener::RotateLocal(GameObject& object, float endDegrees, double duration) {
    auto ref = object.SelfRef();
    return To(std::function<float()>([ref] { return ref ? ref->GetTransform().localRotation : 0.0f; }),
              std::function<void(float)>([ref](float v) {
                  if (ref) ref->GetTransform().localRotation = v;
              }),
              endDegrees, duration, object);
}

Sequence Tweener::CreateSequence(TweenTarget target) {
    auto core = std::make_shared<SequenceCore>(std::move(target));
    // The Tween handle returned here is dropped; the Sequence below shares the same core.
    Adopt(core);
    return Sequence(core);
}

void Tweener::Kill(const Tween& tween, bool complete) { tween.Kill(complete); }

// Returns a copy that shares ownership, so a callback run while killing can add tweens without
// upsetting the caller's loop.
std::vector<std::shared_ptr<TweenCore>> Tweener::All() const {
    auto all = tweens_;
    all.insert(all.end(), added_.begin(), added_.end());
    return all;
}

int Tweener::KillTarget(const TweenTarget& target, bool complete) {
    if (!target.IsBound()) return 0;
    int count = 0;
    // Nested tweens are skipped because their sequence's own KillTarget reaches them; visiting
    // both would handle them twice.
    for (auto& t : All())
        if (!t->nested) count += t->KillTarget(target, complete);
    return count;
}

void Tweener::KillAll(bool complete) {
    for (auto& t : All())
        if (!t->nested) t->Kill(complete);
}

// Includes tweens still in added_ and paused ones, since IsActive looks only at killed and
// complete.
std::size_t Tweener::ActiveCount() const {
    auto all = All();
    return static_cast<std::size_t>(
        std::count_if(all.begin(), all.end(), [](auto& t) { return !t->nested && t->IsActive(); }));
}

void Tweener::Step() {
    // Merged before the walk, so a tween made by a callback during it lands in the emptied added_
    // and waits for the next frame.
    tweens_.insert(tweens_.end(), added_.begin(), added_.end());
    added_.clear();
    std::erase_if(tweens_, [](auto& t) { return t->nested || !t->IsActive(); });

    const auto& time = runtime_.GetTime();
    // Callbacks may make (into added_) or kill tweens, never reshape tweens_: walk a copy anyway,
    // so that a tween stays alive while it steps (in the room kept from the last step).
    std::vector<std::shared_ptr<TweenCore>> stepping = std::move(spare_);
    stepping.assign(tweens_.begin(), tweens_.end());
    for (auto& t : stepping) {
        // Checked again because a callback earlier in this walk may have killed this tween or put
        // it in a sequence.
        if (t->nested || !t->IsActive()) continue;
        const double delta = t->realTime ? time.unscaledTime - t->lastRealTime : time.time - t->lastGameTime;
        // Updated before the pause check, so paused time is not made up later: paused from 10 s to
        // 15 s, a tween resumes with one frame's delta, not five seconds.
        t->lastGameTime = time.time;
        t->lastRealTime = time.unscaledTime;
        // Comes before the pause check, so a paused tween is also dropped when its target goes.
        if (t->target.IsGone()) {
            t->MarkKilled();
            continue;
        }
        if (t->paused) continue;
        try {
            t->Goto(t->position + delta);
        } catch (const std::exception& e) {
            Log::Exception(e, "Tweener");
            t->MarkKilled();
        } catch (...) {
            Report("unknown exception");
            t->MarkKilled();
        }
    }
    // Releases the cores but keeps the capacity; without it, finished tweens would stay alive in
    // spare_ until the next step.
    stepping.clear();
    spare_ = std::move(stepping);
    std::erase_if(tweens_, [](auto& t) { return t->nested || !t->IsActive(); });
}

}  // namespace Engine
