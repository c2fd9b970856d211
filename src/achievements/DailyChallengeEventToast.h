#pragma once
// The daily challenge's toast: a banner with the completed task's name, its progress and its
// rewards that slides in when the challenge reports a task done and hides after DisplayDuration
// seconds of game time (a new signal starts the time again and replaces the face and the click
// action). A tap runs the click action (the challenge opens its window) and hides it at once.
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

namespace Di {
class SignalBus;
}
namespace Engine {
class Image;
class Text;
class Timer;
class Timers;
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
    void Construct(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Engine::Timers> timers,
                   Di::Optional<Rewards::RewardInfo> rewardInfo, Di::Optional<Core::ILocalizedTextProvider> texts);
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

private:
    std::shared_ptr<Di::SignalBus> signals_;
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
