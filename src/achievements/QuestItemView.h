#pragma once
// A frame that lists achievements as the achievement window's rows show them (badge, title,
// progress, first reward, a claim button while reached, a tick once claimed), under its title
// and, with ShowTimer, the time left before they change. Its owner fills it (SetData): the
// achievement window puts the day's quests here, the daily achievements with the time to the
// next roll. A row's claim goes through the claim command, which pays once (a second tap finds
// it Claimed); once paid, OnClaimed runs so the owner builds its rows again.
//
// Template fields: "TitleText", "TimerText", "QuestItemGroup" (the rows' parent), "RowTemplate"
// (an object with an AchievementRowView, hidden), "RowHeight".
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "achievements/AchievementListItem.h"
#include "platform/di/Deps.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "ui/binding/BindableList.h"

namespace Di {
class SignalBus;
}
namespace Engine {
class Text;
}
namespace Pebblefen::Rewards {
class RewardInfo;
}
namespace Pebblefen::Ui {
class BindingContext;
}

namespace Pebblefen::Achievements {

class AchievementSetCache;

class QuestItemView : public Engine::Component {
public:
    void Construct(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Ui::BindingContext> ctx,
                   Di::Optional<AchievementSetCache> achievementSet, Di::Optional<Rewards::RewardInfo> rewardInfo);
    void Start() override;

    // The frame's rows (texts already in the player's language), its title and timer.
    void SetData(std::string title, bool showTimer, std::string timeRemaining, std::vector<AchievementListItem> rows);
    // A row's claim button: only a reached row claims.
    void Claim(const AchievementListItem& row);

    Ui::BindableList<AchievementListItem> Achievements;
    bool ShowTimer = false;
    std::string Title, QuestTimeRemaining;
    std::function<void(const std::string& id)> OnClaimed;

    Engine::Ref<Engine::Text> TitleText, TimerText;
    Engine::Ref<Engine::GameObject> QuestItemGroup, RowTemplate;
    float RowHeight = 230;

private:
    void ShowHeader();
    void BindRow(Engine::GameObject& object, const AchievementListItem& item);

    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Ui::BindingContext> ctx_;
    Di::Optional<AchievementSetCache> achievementSet_;
    Di::Optional<Rewards::RewardInfo> rewardInfo_;
    bool bound_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // late sprites check it
};

}  // namespace Pebblefen::Achievements
