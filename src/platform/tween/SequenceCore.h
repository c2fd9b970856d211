#pragma once
// The state behind a Sequence handle: tweens and callbacks placed on a timeline, played as one
// tween. Each pass moves the play head from where it was to where it is now; the tweens it
// passes are moved to the matching point of their own clock (start order going forward, the
// reverse going back), and callbacks fire when the head crosses their time.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/TweenCore.h"

namespace Engine {

class SequenceCore final : public TweenCore {
public:
    explicit SequenceCore(TweenTarget t);

    // Throw std::logic_error when the sequence can no longer change (it started, or it is
    // inside another sequence) or the tween cannot be nested (see Sequence.h).
    void Append(const std::shared_ptr<TweenCore>& tween);
    void Join(const std::shared_ptr<TweenCore>& tween);
    void Insert(double at, const std::shared_ptr<TweenCore>& tween);
    void AppendInterval(double seconds);
    void InsertCallback(double at, std::function<void()> callback);
    void AppendCallback(std::function<void()> callback) { InsertCallback(length_, std::move(callback)); }

    double LoopDuration() const override { return length_; }
    int KillTarget(const TweenTarget& match, bool jumpToEnd) override;
    void MarkKilled() override;

protected:
    void Begin() override;
    void Render(std::int64_t loop, double local) override;
    void ShowStart() override;

private:
    struct Entry {
        double start = 0;
        double end = 0;
        std::shared_ptr<TweenCore> tween;  // or a callback
        std::function<void()> callback;
    };
    void CheckOpen(const char* what) const;
    void Place(Entry entry);
    double TimelineAt(std::int64_t loop, double local) const;
    // Moves the play head; callbacks fire only with `fire`.
    void Move(double from, double to, bool fire = true);

    std::vector<Entry> entries_;  // by start time, then by when they were added
    double length_ = 0;
    double lastStart_ = 0;  // where Join places its tween
    std::int64_t headLoop_ = 0;
    double head_ = 0;
};

}  // namespace Engine
