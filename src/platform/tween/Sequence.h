#pragma once
// Tweens and callbacks on one timeline, played as one tween (made by Tweener::CreateSequence):
//
//   auto seq = tweener.CreateSequence(panel);
//   seq.Append(tweener.ScaleLocal(panel, {1.1f, 1.1f}, 0.15))   //  0.00 - 0.15
//      .Append(tweener.ScaleLocal(panel, {1, 1}, 0.10))         //  0.15 - 0.25
//      .Join(tweener.To(getAlpha, setAlpha, 1.0f, 0.10))        //  0.15 - 0.25, with the one before
//      .AppendInterval(0.5)                                     //  0.25 - 0.75
//      .AppendCallback([&] { ShowReward(); });                  //  at 0.75
//
// A nested tween is taken off the Tweener and driven by the sequence; give it its delay and
// loops before adding it (endless loops play once); its clock, pausing and real-time flag are
// the sequence's. It reads its start value when the sequence
// reaches it, so consecutive moves of one property follow on from each other. A sequence can
// only be filled before it starts and while it is not itself inside another sequence; adding
// then, or adding a tween that already started, is already nested or ended, throws
// std::logic_error. Sequences ease linearly unless SetEase says otherwise.
#include <functional>

#include "platform/tween/Tween.h"

namespace Engine {

class SequenceCore;

class Sequence : public Tween {
public:
    Sequence() = default;

    // At the end of the timeline.
    Sequence& Append(const Tween& tween);
    // Starting with the tween appended or inserted last.
    Sequence& Join(const Tween& tween);
    // At `seconds` from the sequence's start; the timeline grows to fit.
    Sequence& Insert(double seconds, const Tween& tween);
    // An empty stretch at the end of the timeline.
    Sequence& AppendInterval(double seconds);
    // Called when the play head reaches the end of the timeline as it is now.
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(double seconds, std::function<void()> callback);

    // The length of one pass of the timeline.
    double Duration() const;

private:
    friend class Tweener;
    explicit Sequence(const std::shared_ptr<SequenceCore>& core);
    SequenceCore& Timeline() const;
};

}  // namespace Engine
