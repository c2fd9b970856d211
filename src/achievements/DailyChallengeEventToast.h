#pragma once
// The daily challenge's toast: a banner with the completed task's name, its progress and its
// rewards that slides in when the challenge reports a task done and hides after DisplayDuration
// seconds of game time (a new signal starts the time again and replaces the face and the click
// action). A tap runs the click action (the challenge opens its window) and hides it at once.
// The panel slides from where the template places it (off the screen's side) to x 0 in
// SlideSeconds, and back there when it hides; it is switched off once it is out. Without a
// tweener it jumps.
//
// Template fields: "Panel" (the part that slides, with the toast's button), "TitleText",
// "ProgressText", "ProgressFill", "RewardIcon", "RewardAmount", "DisplayDuration".
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/RewardData.h"
#include "platform/di/Deps.h"
#include "platform/di/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"

namespace Di {
class SignalBus;
}
namespace Engine {
class Image;
class Text;
class Timer;
class Timers;
class Tweener;
}  // namespace Engine
namespace Pebblefen::Core {
class ILocalizedTextProvider;
}
namespace Pebblefen::Rewards {
class RewardInfo;
}

namespace Pebblefen::Achievements {

class DailyChallengeEventToast : public Engine::Component {
public:
    struct Signal {
        std::string Title;
        std::int64_t Current = 0;
        std::int64_t Max = 0;
        std::vector<Data::RewardData> Rewards;
        std::function<void()> OnClick;  // may be empty
    };
    static constexpr double SlideSeconds = 0.3;

    void Construct(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Engine::Timers> timers,
                   Di::Optional<Rewards::RewardInfo> rewardInfo, Di::Optional<Core::ILocalizedTextProvider> texts,
                   Di::Optional<Engine::Tweener> tweener = {});
    void Start() override;
    void OnDestroy() override;

    void Invoke(const Signal& signal);
    void Hide();
    void OnClick();

    bool IsShowing() const { return isShowing_; }
    const std::string& Progress() const { return progress_; }
    const std::string& Title() const { return title_; }

    float DisplayDuration = 3;
    Engine::Ref<Engine::GameObject> Panel;
    Engine::Ref<Engine::Text> TitleText, ProgressText, RewardAmount;
    Engine::Ref<Engine::Image> ProgressFill, RewardIcon;

    // Where the panel rests while hidden (its template's x).
    float HiddenX() const { return hiddenX_; }

private:
    void SlideTo(float x, bool hideAtEnd);

    std::shared_ptr<Di::SignalBus> signals_;
    Di::Optional<Engine::Tweener> tweener_;
    Engine::Tween slide_;
    float hiddenX_ = 0;
    std::shared_ptr<Engine::Timers> timers_;
    Di::Optional<Rewards::RewardInfo> rewardInfo_;
    Di::Optional<Core::ILocalizedTextProvider> texts_;
    std::shared_ptr<Engine::Timer> hideTimer_;
    Di::Subscription subscription_;
    std::function<void()> onClick_;
    std::string progress_, title_;
    bool isShowing_ = false;
};

}  // namespace Pebblefen::Achievements
