#pragma once
// What the small onboarding hints read of the game: the onboarding switches and how far the
// player has come, whether a tutorial step runs, the board and its reward queue, what covers the
// screen, the tagged objects they point at and the real clock. The game's answer is
// GameHintConditions; tests give their own.
#include <optional>
#include <string_view>

#include "platform/engine/Math.h"

namespace Engine {
class GameObject;
}

namespace Pebblefen::Tutorial {

class IHintConditions {
public:
    // A tagged object as a pointer aims at it.
    struct Target {
        Engine::Vec2 world;
        std::optional<Engine::Vec2> screen;
        bool activeInHierarchy = true;
    };

    virtual ~IHintConditions() = default;
    // An onboarding switch of the remote setting "OnboardingImprovements".
    virtual bool IsEnabled(std::string_view key) = 0;
    virtual bool IsInFirstArea() const = 0;
    virtual bool IsInFirstTwoAreas() const = 0;
    virtual bool IsInFirstThreeAreas() const = 0;
    virtual bool IsStepActive() const = 0;
    virtual bool IsNewPlayerTutorialCompleted() const = 0;
    virtual bool IsBoardOpen() const = 0;
    virtual bool IsBoardFull() const = 0;
    virtual Engine::GameObject* BoardObject() const = 0;
    virtual bool IsRewardQueueEnabled() const = 0;
    // The main board's reward queue holds an item whose kind is a root producer.
    virtual bool QueueHoldsRootProducer() const = 0;
    // No view of the view display manager is shown.
    virtual bool NothingDisplayed() const = 0;
    virtual bool IsOverlayShown() const = 0;
    virtual bool IsDialogPlaying() const = 0;
    // The object registered under the tutorial tag, if any.
    virtual std::optional<Target> Tagged(std::string_view tag) const = 0;
    // A finger went down over an interface element since the last call (touches of the island
    // itself do not count).
    virtual bool UiFingerWentDown() = 0;
    // Real (unscaled) seconds.
    virtual double Now() const = 0;
};

}  // namespace Pebblefen::Tutorial
