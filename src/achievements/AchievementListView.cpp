/*
 * Fills the achievement window and draws its rows. Rebuild is the centre: it reads the tracker,
 * turns the entries it keeps into items through MakeItem, sorts them and hands them to the quest
 * frame and the bound list, whose rows BindRow fills. A tap on a row's button looks its item up
 * again by id and goes to Claim, which fires the claim and then rebuilds. Callbacks that can run
 * later hold a Ref and resolve it on use, so they do nothing once the view or row is gone.
 */
#include "achievements/AchievementListView.h"

#include <algorithm>
#include <charconv>

#include "achievements/QuestItemView.h"
#include "achievements/framework/AchievementClaimedCommand.h"
#include "achievements/framework/AchievementSetCache.h"
#include "achievements/framework/AchievementTracker.h"
#include "achievements/framework/RefreshAchievementsSignal.h"
#include "core/ILocalizedTextProvider.h"
#include "data/GameData.h"
#include "framework/core/ITimeProvider.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/ContentEndView.h"
#include "rewards/RewardInfo.h"
#include "tasks/SpriteAddress.h"
#include "ui/DynamicViewPresenter.h"

namespace Pebblefen::Achievements {

using View = AchievementListView;

// The strings are the names templates use for these fields, so renaming one here means changing
// the templates too. RowHeight can be set there as well; the list's height is computed from it.
PF_SIGNAL_VIEW(AchievementListView, "AchievementListView",
               .Field("CloseButton", static_cast<Engine::Ref<Engine::GameObject> View::*>(&View::CloseButton))
                   .Field("ListContainer", static_cast<Engine::Ref<Engine::GameObject> View::*>(&View::ListContainer))
                   .Field("RowTemplate", static_cast<Engine::Ref<Engine::GameObject> View::*>(&View::RowTemplate))
                   .Field("TitleLabel", static_cast<Engine::Ref<Engine::Text> View::*>(&View::TitleLabel))
                   .Field("EmptyLabel", static_cast<Engine::Ref<Engine::Text> View::*>(&View::EmptyLabel))
                   .Field("Quests", static_cast<Engine::Ref<QuestItemView> View::*>(&View::Quests))
                   .Field("RowHeight", static_cast<float View::*>(&View::RowHeight)));

PF_COMPONENT(AchievementRowView, "AchievementRowView",
             .Field("BadgeImage", &AchievementRowView::BadgeImage)
                 .Field("ProgressFill", &AchievementRowView::ProgressFill)
                 .Field("RewardIcon", &AchievementRowView::RewardIcon)
                 .Field("TitleText", &AchievementRowView::TitleText)
                 .Field("DescText", &AchievementRowView::DescText)
                 .Field("ProgressText", &AchievementRowView::ProgressText)
                 .Field("RewardAmountText", &AchievementRowView::RewardAmountText)
                 .Field("ClaimButton", &AchievementRowView::ClaimButton)
                 .Field("DoneMark", &AchievementRowView::DoneMark));

// The set and the tracker are used unchecked by Rebuild and must be given. Game data, texts and
// time may be absent: the trophy is then empty, keys show as they are, and the quest frame gets no
// time.
void AchievementListView::Construct(
    std::shared_ptr<AchievementSetCache> achievementSet, std::shared_ptr<AchievementTracker> achievementTracker,
    Di::Optional<Data::GameData> gameData, std::shared_ptr<Rewards::RewardInfo> rewardInfo,
    Di::Optional<Core::ILocalizedTextProvider> texts, std::shared_ptr<Ui::BindingContext> ctx,
    std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
    std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager, std::shared_ptr<Di::SignalBus> signals,
    std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter, Di::Optional<Engine::Tweener> tweener,
    Di::Optional<Framework::Core::ITimeProvider> time) {
    time_ = std::move(time);
    achievementSet_ = std::move(achievementSet);
    achievementTracker_ = std::move(achievementTracker);
    gameData_ = std::move(gameData);
    rewardInfo_ = std::move(rewardInfo);
    texts_ = std::move(texts);
    // The view's own members are stored first, so they are in place for whatever the base does in
    // its Construct.
    Ui::BindableSignalView::Construct(std::move(ctx), std::move(overlayView), std::move(viewDisplayManager),
                                      std::move(signals), std::move(viewPresenter), std::move(tweener));
}

// Without a text provider the key itself is shown, and an empty key stays empty without asking the
// provider.
std::string AchievementListView::Text(const std::string& key) const {
    return texts_ && !key.empty() ? texts_->GetLocalString(key) : key;
}

void AchievementListView::Start() {
    Engine::Ref<AchievementListView> self = SelfRef<AchievementListView>();
    Rewards::ContentEndView::AddClickHandler(CloseButton.Get(), [self](Engine::PointerEventData&) {
        if (auto* view = self.Get()) view->Close();
    });
    Ui::BindableSignalView::Start();
}

// The labels are read again on each opening, so they follow the text provider's present answers.
void AchievementListView::Show() {
    Ui::BindableSignalView::Show();
    if (auto* label = TitleLabel.Get()) label->text = Text("ACHIEVEMENTS_TITLE");
    if (auto* label = EmptyLabel.Get()) label->text = Text("ACHIEVEMENTS_EMPTY");
    Rebuild();
}

void AchievementListView::SetupBindings() {
    // The template only serves as the model for the rows and must not show as a row itself.
    if (auto* row = RowTemplate.Get()) row->SetActive(false);
    // The label's object follows isEmpty from here on, so Rebuild only has to set the property.
    if (auto* empty = EmptyLabel.Get()) BindActive(isEmpty, empty->Owner());
    BindList<AchievementListItem>(
        Achievements, ListContainer.Get(), RowTemplate.Get(),
        [this](Engine::GameObject& object, const AchievementListItem& item, int) { BindRow(object, item); });
}

// The passed data is ignored: the content comes from the tracker, as in Show.
void AchievementListView::SetData(const std::any&) {
    if (auto* label = TitleLabel.Get()) label->text = Text("ACHIEVEMENTS_TITLE");
    if (auto* label = EmptyLabel.Get()) label->text = Text("ACHIEVEMENTS_EMPTY");
    Rebuild();
}

// The whole text must parse: "250" gives 250, while "25x", "+5", an empty text or a number too
// large for int gives 0. "-5" does give -5, but the row shows amounts above 0 only.
int AchievementListView::RewardAmountOf(const Data::RewardData& reward) {
    int value = 0;
    const auto& text = reward.Value;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return 0;
    return value;
}

std::string AchievementListView::TimeToNextDailyRoll(Engine::UtcTime now) {
    using namespace std::chrono;
    // At exactly 00:00 the next roll is the following midnight, so the result is "24h 00m" and not
    // zero.
    const auto next = floor<days>(now) + days(1);
    // The 59 seconds round a started minute up: at 18:52:30 there are 5:07:30 left, which becomes
    // 5:08:29 and is cut to 308 minutes, "5h 08m". The lower bound of 1 matters when less than a
    // whole second is left, where the cut would give 0.
    const auto minutes = std::max<long long>(1, duration_cast<std::chrono::minutes>(next - now + seconds(59)).count());
    const long long h = minutes / 60, m = minutes % 60;
    if (h == 0) return std::to_string(m) + "m";
    return std::to_string(h) + "h " + (m < 10 ? "0" : "") + std::to_string(m) + "m";
}

AchievementListItem AchievementListView::MakeItem(const Data::AchievementDataBase& achievement, std::int64_t current,
                                                  std::int64_t max, Data::AchievementStatus status,
                                                  const std::string& baseTrophy) {
    AchievementListItem item;
    item.Id = achievement.AchievementId;
    item.Title = achievement.Name;
    item.Desc = achievement.Description;
    item.Current = current;
    item.Max = max;
    // A max of 0 gives no progress instead of a division by zero. The ratio is not capped here: 15
    // of 10 gives 1.5, which sorts above a row at 1.0, and the row clamps it for its bar.
    item.Progress = max > 0 ? static_cast<float>(static_cast<double>(current) / static_cast<double>(max)) : 0.0f;
    const bool reached = max > 0 && current >= max;
    // Reached is judged by the counts, not the status. A reached achievement without a badge of
    // its own keeps the base trophy.
    item.BadgeSprite = reached && !achievement.BadgeIcon.empty() ? achievement.BadgeIcon : baseTrophy;
    if (const auto* rewards = achievement.Reward(); rewards && !rewards->empty())
        item.RewardAmount = RewardAmountOf(rewards->front());
    // Both flags come from the status alone, so a full count shows no claim button until the
    // tracker reports Completed. At most one of them is true.
    item.IsCollectible = status == Data::AchievementStatus::Completed;
    item.IsComplete = status == Data::AchievementStatus::Claimed;
    return item;
}

void AchievementListView::Rebuild() {
    // The game data names its sprites by atlas folder ("Ui/Trophy").
    const std::string trophy = gameData_ ? Tasks::SpriteAddress(gameData_->BaseTrophy) : std::string();
    std::vector<AchievementListItem> rows, quests;
    // Without a quest frame the daily achievements stay in the main list instead of being dropped.
    auto* questFrame = Quests.Get();
    for (const auto& [id, listed] : achievementTracker_->ActiveAchievements()) {
        std::int64_t current = 0, max = 0;
        const auto status = achievementTracker_->GetProgress(id, current, max);
        // Two statuses are tested: Blocked on the one listed by the tracker, Locked on the one
        // GetProgress returns along with the counts.
        if (listed == Data::AchievementStatus::Blocked || status == Data::AchievementStatus::Locked) continue;
        const auto* achievement = achievementSet_->GetAchievement(id);
        if (!achievement || achievement->Category == Data::AchievementCategory::Event) continue;
        auto item = MakeItem(*achievement, current, max, status, trophy);
        // MakeItem leaves the definition's text keys as they are; they are turned into shown texts
        // here.
        item.Title = Text(item.Title);
        item.Desc = Text(item.Desc);
        (questFrame && achievement->Refresh == Data::AchievementRefresh::Daily ? quests : rows)
            .push_back(std::move(item));
    }
    const auto byProgress = [](const AchievementListItem& a, const AchievementListItem& b) {
        return a.Progress > b.Progress;
    };
    // Stable, so rows with equal progress keep the tracker's order and do not swap places between
    // rebuilds because of the sort.
    std::stable_sort(rows.begin(), rows.end(), byProgress);
    std::stable_sort(quests.begin(), quests.end(), byProgress);
    // Read before both vectors are moved away below. Quests count too: the empty label stays
    // hidden while only the quest frame has entries.
    isEmpty.SetValue(rows.empty() && quests.empty());
    if (questFrame) {
        Engine::Ref<AchievementListView> self = SelfRef<AchievementListView>();
        // Unlike Claim, this fires no claim signal; it only asks for a refresh of the claimed
        // quest and builds the rows again.
        questFrame->OnClaimed = [self](const std::string& id) {
            auto* view = self.Get();
            if (!view) return;
            view->Signals()->Fire(RefreshAchievementsSignal{.StatId = std::nullopt, .AchievementIds = {id}});
            view->Rebuild();
        };
        const bool timed = static_cast<bool>(time_);
        questFrame->SetData(Text("ACHIEVEMENTS_DAILY_QUESTS"), timed,
                            timed ? Text("ACHIEVEMENTS_QUESTS_RESET") + " " + TimeToNextDailyRoll(time_->Now()) : "",
                            std::move(quests));
    }
    // Taken before the rows are moved into the list, as their count cannot be relied on
    // afterwards. Three rows at the default 230 give 690.
    const float height = RowHeight * static_cast<float>(rows.size());
    Achievements.ReplaceAll(std::move(rows));
    if (auto* container = ListContainer.Get()) container->GetTransform().sizeDelta.y = height;
}

// A row that is not collectible is ignored. The order matters: the claim is fired first, then the
// refresh, and Rebuild comes last so that it reads the state the handlers left.
void AchievementListView::Claim(const AchievementListItem& row) {
    if (!row.IsCollectible) return;
    // A copy, so LastClaimed stays valid after the list's items are replaced.
    current_ = row;
    hasCurrent_ = true;
    AchievementClaimedCommand::Signal claim;
    claim.Achievement = row.Id;
    Signals()->Fire(claim);
    Signals()->Fire(RefreshAchievementsSignal{.StatId = std::nullopt, .AchievementIds = {row.Id}});
    Rebuild();
}

void AchievementListView::BindRow(Engine::GameObject& object, const AchievementListItem& item) {
    auto* row = object.GetComponent<AchievementRowView>();
    if (!row) return;
    row->Show(item);
    if (auto* claim = row->ClaimButton.Get()) {
        if (auto* button = claim->GetComponent<Engine::Button>()) {
            // Rows are bound again on every rebuild: one listener per binding.
            button->onClick.RemoveAllListeners();
            Engine::Ref<AchievementListView> self = SelfRef<AchievementListView>();
            const std::string id = item.Id;
            // The listener keeps the id rather than an index, since sorting can move the row
            // before the tap. If the id is no longer listed, the tap does nothing.
            button->onClick.AddListener([self, id]() {
                auto* view = self.Get();
                if (!view) return;
                for (int i = 0; i < view->Achievements.Count(); ++i)
                    if (view->Achievements.At(i).Id == id) {
                        // Copied because Claim rebuilds the list, and a reference into it would
                        // not outlast ReplaceAll.
                        const AchievementListItem chosen = view->Achievements.At(i);
                        view->Claim(chosen);
                        return;
                    }
            });
        }
    }
    // The first reward's picture; a late one lands while the row still shows this achievement.
    const auto* achievement = achievementSet_->GetAchievement(item.Id);
    const auto* rewards = achievement ? achievement->Reward() : nullptr;
    auto* icon = row->RewardIcon.Get();
    if (!icon || !rewards || rewards->empty() || !rewardInfo_) return;
    Engine::Ref<AchievementRowView> target = row->SelfRef<AchievementRowView>();
    // The token expires with the view, which lets a late sprite see that its list is gone.
    std::weak_ptr<int> alive = alive_;
    try {
        icon->sprite = rewardInfo_->GetRewardSpriteOrPlaceholder(
            rewards->front(), [target, id = item.Id, alive](const std::string& sprite) {
                if (alive.expired()) return;
                auto* shown = target.Get();
                // A row object can be bound to another achievement while the sprite loads;
                // comparing ids keeps the old picture off it.
                if (!shown || shown->BoundId != id) return;
                if (auto* image = shown->RewardIcon.Get()) image->sprite = sprite;
            });
    } catch (const std::exception& e) {
        // A failed icon costs only the picture: the texts and the claim listener were set before
        // the request.
        Engine::Log::Warning("[AchievementListView] no reward icon for " + item.Id + ": " + e.what());
    }
}

// ---- The row -------------------------------------------------------------------------------

namespace {

// A part that is already set wins over the lookup. When the child or its component is not found
// the part stays empty, and Show skips it.
template <class T>
void FindPart(Engine::GameObject& owner, Engine::Ref<T>& part, const char* path) {
    if (part.Get()) return;
    if (auto* child = owner.Find(path))
        if (auto* component = child->GetComponent<T>()) part = component->template SelfRef<T>();
}

void FindObject(Engine::GameObject& owner, Engine::Ref<Engine::GameObject>& part, const char* path) {
    if (part.Get()) return;
    if (auto* child = owner.Find(path)) part = child->SelfRef();
}

}  // namespace

void AchievementRowView::Show(const AchievementListItem& item) {
    // BindRow asks for the reward picture after this call, and its callback compares against this
    // id.
    BoundId = item.Id;
    if (auto* t = TitleText.Get()) t->text = item.Title;
    if (auto* t = DescText.Get()) t->text = item.Desc;
    // The count is capped for display: 15 of 10 reads "10/10".
    if (auto* t = ProgressText.Get())
        t->text = std::to_string(std::min(item.Current, item.Max)) + "/" + std::to_string(item.Max);
    if (auto* fill = ProgressFill.Get()) fill->fillAmount = std::clamp(item.Progress, 0.0f, 1.0f);
    if (auto* badge = BadgeImage.Get()) badge->sprite = item.BadgeSprite;
    if (auto* t = RewardAmountText.Get()) t->text = item.RewardAmount > 0 ? std::to_string(item.RewardAmount) : "";
    if (auto* claim = ClaimButton.Get()) claim->SetActive(item.IsCollectible);
    if (auto* done = DoneMark.Get()) done->SetActive(item.IsComplete);
}

void AchievementRowView::Awake() {
    auto* owner = Owner();
    if (!owner) return;
    FindPart(*owner, BadgeImage, "Badge");
    FindPart(*owner, TitleText, "Title");
    FindPart(*owner, DescText, "Desc");
    FindPart(*owner, ProgressFill, "Bar/Fill");
    FindPart(*owner, ProgressText, "Bar/Label");
    FindPart(*owner, RewardIcon, "Reward/Icon");
    FindPart(*owner, RewardAmountText, "Reward/Amount");
    FindObject(*owner, ClaimButton, "ClaimButton");
    FindObject(*owner, DoneMark, "Done");
}

}  // namespace Pebblefen::Achievements
