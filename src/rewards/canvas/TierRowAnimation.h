#pragma once
// The short animations of a tier row: a trigger ("Claim", "Complete", "Unlock") plays for
// `Seconds` of game time (a small pulse of the row) and then names itself as ended, so the row can
// run its end handler. The row's look follows its flags: the children "Lock" (locked), "Reached"
// (reached, not yet claimed) and "Claimed" are shown or hidden by them.
#include <algorithm>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/Animator.h"

namespace Pebblefen::Rewards::Canvas {

class TierRowAnimation {
public:
    static constexpr float Seconds = 0.35f;
    static constexpr float Pulse = 0.08f;

    // Fires the trigger on the row's animator (when it has one) and starts playing it.
    void Play(Engine::GameObject& row, const std::string& trigger) {
        if (auto* animator = row.GetComponent<Engine::Animator>()) animator->SetTrigger(trigger);
        playing_ = trigger;
        elapsed_ = 0;
    }
    // Advances the animation; returns the trigger whose animation ended in this step, else "".
    std::string Tick(Engine::GameObject& row, double deltaTime) {
        if (playing_.empty()) return {};
        elapsed_ += static_cast<float>(deltaTime);
        const float t = std::min(1.0f, elapsed_ / Seconds);
        const float scale = 1.0f + Pulse * (1.0f - (2.0f * t - 1.0f) * (2.0f * t - 1.0f));
        row.GetTransform().localScale = {scale, scale};
        if (t < 1.0f) return {};
        row.GetTransform().localScale = {1, 1};
        std::string ended;
        ended.swap(playing_);
        return ended;
    }
    bool IsPlaying() const { return !playing_.empty(); }

    static void ApplyLook(Engine::GameObject& row, bool locked, bool completed, bool claimed, bool hasClaimFlag) {
        if (auto* animator = row.GetComponent<Engine::Animator>()) {
            animator->SetBool("isLocked", locked);
            animator->SetBool("isCompleted", completed);
            if (hasClaimFlag) animator->SetBool("isClaimed", claimed);
        }
        if (auto* lock = row.Find("Lock")) lock->SetActive(locked);
        if (auto* reached = row.Find("Reached")) reached->SetActive(completed && !claimed && !locked);
        if (auto* done = row.Find("Claimed")) done->SetActive(claimed);
    }

private:
    std::string playing_;
    float elapsed_ = 0;
};

}  // namespace Pebblefen::Rewards::Canvas
