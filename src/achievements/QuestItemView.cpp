/*
 * Fills a titled frame with achievement rows and turns a tap on a row's button into a claim
 * signal. SetData stores the texts and replaces the bindable list; Start ties that list to the row
 * template, with BindRow as the step run for each row. Both end in ShowHeader, so title and timer
 * come out right whichever runs first. Claims and reward icons may finish long after they were
 * asked for, so their callbacks check that the view and the row still exist before touching them.
 */
#include "achievements/QuestItemView.h"

#include "achievements/AchievementListView.h"
#include "achievements/framework/AchievementClaimedCommand.h"
#include "achievements/framework/AchievementSetCache.h"
#include "platform/base/Log.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/RewardInfo.h"
#include "ui/binding/BindingContext.h"

namespace Pebblefen::Achievements {

PF_INJECTABLE_COMPONENT(QuestItemView, "QuestItemView",
                        .Field("TitleText", &QuestItemView::TitleText)
                            .Field("TimerText", &QuestItemView::TimerText)
                            .Field("QuestItemGroup", &QuestItemView::QuestItemGroup)
                            .Field("RowTemplate", &QuestItemView::RowTemplate)
                            .Field("RowHeight", &QuestItemView::RowHeight));

void QuestItemView::Construct(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Ui::BindingContext> ctx,
                              Di::Optional<AchievementSetCache> achievementSet,
                              Di::Optional<Rewards::RewardInfo> rewardInfo) {
    signals_ = std::move(signals);
    ctx_ = std::move(ctx);
    achievementSet_ = std::move(achievementSet);
    rewardInfo_ = std::move(rewardInfo);
}

void QuestItemView::Start() {
    if (auto* row = RowTemplate.Get()) row->SetActive(false);
    // bound_ keeps a repeated Start from binding the same list twice. With no context, group or
    // template the rows stay unbound, but the header is still shown.
    if (ctx_ && QuestItemGroup.Get() && RowTemplate.Get() && !bound_) {
        bound_ = true;
        ctx_->BindList<AchievementListItem>(
            Achievements, QuestItemGroup.Get(), RowTemplate.Get(),
            [this](Engine::GameObject& object, const AchievementListItem& item, int) { BindRow(object, item); });
    }
    ShowHeader();
}

void QuestItemView::SetData(std::string title, bool showTimer, std::string timeRemaining,
                            std::vector<AchievementListItem> rows) {
    Title = std::move(title);
    ShowTimer = showTimer;
    QuestTimeRemaining = std::move(timeRemaining);
    // Measured before rows is moved into the list, since a moved-from vector's size can't be
    // relied on. At the default RowHeight of 230, three rows make the group 690 high and an empty
    // list makes it 0.
    const float height = RowHeight * static_cast<float>(rows.size());
    Achievements.ReplaceAll(std::move(rows));
    if (auto* group = QuestItemGroup.Get()) group->GetTransform().sizeDelta.y = height;
    ShowHeader();
}

void QuestItemView::ShowHeader() {
    if (auto* t = TitleText.Get()) t->text = Title;
    if (auto* t = TimerText.Get()) {
        t->text = QuestTimeRemaining;
        t->Owner()->SetActive(ShowTimer);
    }
}

void QuestItemView::Claim(const AchievementListItem& row) {
    if (!row.IsCollectible || !signals_) return;
    AchievementClaimedCommand::Signal claim;
    claim.Achievement = row.Id;
    // Once paid (the reward popup closed), the owner shows the row claimed.
    Engine::Ref<QuestItemView> self = SelfRef<QuestItemView>();
    // The callback holds a Ref and a copy of the id, not this or the row, because payment may
    // complete after either is gone.
    claim.OnSuccess = [self, id = row.Id]() {
        auto* view = self.Get();
        if (view && view->OnClaimed) view->OnClaimed(id);
    };
    signals_->Fire(claim);
}

void QuestItemView::BindRow(Engine::GameObject& object, const AchievementListItem& item) {
    auto* row = object.GetComponent<AchievementRowView>();
    if (!row) return;
    row->Show(item);
    if (auto* claim = row->ClaimButton.Get())
        if (auto* button = claim->GetComponent<Engine::Button>()) {
            // Rows are bound again on every fill: one listener per binding.
            button->onClick.RemoveAllListeners();
            Engine::Ref<QuestItemView> self = SelfRef<QuestItemView>();
            const std::string id = item.Id;
            // The tap looks the row up again by id instead of keeping the item from binding time,
            // so Claim judges the list's present state. An id that has since left the list does
            // nothing.
            button->onClick.AddListener([self, id]() {
                auto* view = self.Get();
                if (!view) return;
                for (int i = 0; i < view->Achievements.Count(); ++i)
                    if (view->Achievements.At(i).Id == id) {
                        // Copied out of the list, since a reaction to the claim may refill
                        // Achievements while Claim is still using the row.
                        const AchievementListItem chosen = view->Achievements.At(i);
                        view->Claim(chosen);
                        return;
                    }
            });
        }
    const auto* achievement = achievementSet_ ? achievementSet_->GetAchievement(item.Id) : nullptr;
    const auto* rewards = achievement ? achievement->Reward() : nullptr;
    auto* icon = row->RewardIcon.Get();
    if (!icon || !rewards || rewards->empty() || !rewardInfo_) return;
    Engine::Ref<AchievementRowView> target = row->SelfRef<AchievementRowView>();
    // Expires together with the view's alive_, so a sprite arriving after that is dropped.
    std::weak_ptr<int> alive = alive_;
    // Text and button are already set up here, so a throw from the icon lookup costs this row only
    // its icon and is logged.
    try {
        icon->sprite = rewardInfo_->GetRewardSpriteOrPlaceholder(
            rewards->front(), [target, id = item.Id, alive](const std::string& sprite) {
                if (alive.expired()) return;
                auto* shown = target.Get();
                // A row object can be bound to another item while its sprite is loading. If the
                // request was for "a" and the row now shows "b", the late sprite is ignored.
                if (!shown || shown->BoundId != id) return;
                if (auto* image = shown->RewardIcon.Get()) image->sprite = sprite;
            });
    } catch (const std::exception& e) {
        Engine::Log::Warning("[QuestItemView] no reward icon for " + item.Id + ": " + e.what());
    }
}

}  // namespace Pebblefen::Achievements
