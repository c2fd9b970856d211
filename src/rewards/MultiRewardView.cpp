/*
 * Runs the reward popup as one coroutine, started by SetData and bound to the view's lifetime. A
 * rewarding show plays an optional chest, a page of all rewards and then a chest and a page for
 * each box; a display-only show plays a single page and grants nothing. Each page and chest pauses
 * in WaitingPhase until the player presses skip or the time runs out. Both shows end in
 * FadeAndHide, which calls the data's OnClose once the overlay is gone. The skip fields are shared
 * by all pauses, so only one pause may run at a time.
 */
#include "rewards/MultiRewardView.h"

#include <algorithm>
#include <exception>

#include "core/ILocalizedTextProvider.h"
#include "core/ISendAnalyticsCommand.h"
#include "core/PebblefenEvents.h"
#include "data/GameData.h"
#include "framework/core/Haptics.h"
#include "platform/async/Scheduler.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/MergeTileEffect.h"
#include "rewards/RandomRewardBoxResolver.h"
#include "rewards/RewardInfo.h"
#include "rewards/RewardLanding.h"
#include "rewards/RewardVfx.h"
#include "rewards/ScreenPoints.h"
#include "ui/DynamicViewPresenter.h"

namespace Pebblefen::Rewards {

using View = MultiRewardView;
// The address of an inherited field has the base class's member-pointer type, so the casts give
// each one as a member of this view.
PF_SIGNAL_VIEW(MultiRewardView, "MultiRewardView",
               .Field("ParticleStreams",
                      static_cast<std::vector<Engine::Ref<MergeTileEffect>> View::*>(&View::ParticleStreams))
                   .Field("OpenEffect", static_cast<Engine::Ref<MergeTileEffect> View::*>(&View::OpenEffect))
                   .Field("ShineEffect", static_cast<Engine::Ref<MergeTileEffect> View::*>(&View::ShineEffect))
                   .Field("Title", static_cast<Engine::Ref<Engine::Text> View::*>(&View::Title))
                   .Field("SkipButton", static_cast<Engine::Ref<Engine::Button> View::*>(&View::SkipButton))
                   .Field("RewardMiddle", static_cast<Engine::Ref<Engine::GameObject> View::*>(&View::RewardMiddle)));

std::shared_ptr<MultiRewardView::DisplayAndRewardData> MultiRewardView::DisplayAndRewardData::OfRow(
    RewardSet set, std::string ledgerRowId, std::vector<Pack> packs, const Data::GameData* gameData) {
    auto data = std::make_shared<DisplayAndRewardData>(std::move(set));
    data->LedgerRowId = std::move(ledgerRowId);
    data->Packs = std::move(packs);
    if (data->ContainerTileType != Data::TileType::None && gameData) {
        // The real sprite may arrive after the popup's data is gone. The weak pointer lets the
        // callback drop it then, and does not keep the data alive just for the icon.
        std::weak_ptr<DisplayAndRewardData> shown = data;
        data->ContainerIcon = gameData->GetMergeTileOrPlaceholder(data->ContainerTileType, data->ContainerTileLevel,
                                                                  [shown](const std::string& sprite) {
                                                                      if (auto d = shown.lock())
                                                                          d->ContainerIcon = sprite;
                                                                  });
    }
    return data;
}

// Gives the icon's name once a real one is known. While it is empty or still the loading icon, the
// tile stands in as type and level, so a level 3 tile ends in "_3". Without a tile type the icon
// is returned as it is, even empty.
std::string MultiRewardView::DisplayAndRewardData::ContainerAnalyticsId(const std::string& loadingIcon) const {
    if (!ContainerIcon.empty() && ContainerIcon != loadingIcon) return ContainerIcon;
    if (ContainerTileType == Data::TileType::None) return ContainerIcon;
    return Data::ToString(ContainerTileType) + "_" + std::to_string(ContainerTileLevel);
}

void MultiRewardView::Construct(
    std::shared_ptr<RewardVfx> rewardVfx, std::shared_ptr<MultiRewardItemView::Pool> itemPool,
    std::shared_ptr<RewardInfo> rewardInfo, std::shared_ptr<Data::GameData> gameData,
    std::shared_ptr<RewardLanding> landing, std::shared_ptr<RandomRewardBoxResolver> boxResolver,
    std::shared_ptr<Core::ISendAnalyticsCommand> analytics, std::shared_ptr<Core::ILocalizedTextProvider> texts,
    Di::Optional<Framework::Core::Haptics> haptics, std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
    std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager, std::shared_ptr<Di::SignalBus> signals,
    std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter, std::shared_ptr<Engine::Tweener> tweener) {
    // The tweener is copied here because it is moved into SignalView::Construct below; moving it
    // here would hand that call a null pointer.
    ConstructBase(std::move(rewardVfx), std::move(itemPool), std::move(rewardInfo), std::move(gameData),
                  std::move(landing), tweener, std::move(haptics));
    boxResolver_ = std::move(boxResolver);
    analytics_ = std::move(analytics);
    texts_ = std::move(texts);
    Ui::SignalView::Construct(std::move(overlayView), std::move(viewDisplayManager), std::move(signals),
                              std::move(viewPresenter), Di::Optional<Engine::Tweener>(std::move(tweener)));
}

void MultiRewardView::Initialize() {
    SetPriority(DisplayPriority);
    if (auto* button = SkipButton.Get()) {
        skipListener_ = button->onClick.AddListener([this] { SkipPressed(); }, Lifetime());
        // The button stays hidden outside a pause; StartSkip and EndSkip switch it.
        if (button->Owner()) button->Owner()->SetActive(false);
    }
    Ui::SignalView::Initialize();
}

void MultiRewardView::OnEnable() {
    // FadeAndHide takes the group's alpha down to 0, so a view shown again has to be made visible
    // first.
    if (auto* group = GetComponent<Engine::CanvasGroup>()) group->alpha = 1;
}

std::string MultiRewardView::Text(const std::string& key) const { return texts_ ? texts_->GetLocalString(key) : key; }

// Takes either kind of data, as a shared pointer or as a plain value, which is copied so that the
// coroutine owns what it reads. Rewarding data wins over display-only data. Anything else plays an
// empty display-only show, so the started and finished signals still fire and the view still
// closes.
void MultiRewardView::SetData(const std::any& data) {
    SetPriority(DisplayPriority);
    SetViewClosedOnOverlayClick(false);
    skipPressed_ = false;
    // A negative start time means that no pause is running.
    skipStartTime_ = -1;
    std::shared_ptr<DisplayAndRewardData> reward;
    std::shared_ptr<DisplayOnlyData> displayOnly;
    if (auto* p = std::any_cast<std::shared_ptr<DisplayAndRewardData>>(&data)) reward = *p;
    if (auto* v = std::any_cast<DisplayAndRewardData>(&data)) reward = std::make_shared<DisplayAndRewardData>(*v);
    if (auto* p = std::any_cast<std::shared_ptr<DisplayOnlyData>>(&data)) displayOnly = *p;
    if (auto* v = std::any_cast<DisplayOnlyData>(&data)) displayOnly = std::make_shared<DisplayOnlyData>(*v);
    // Taken before the pointers are moved into the coroutine below. It is null when the data was
    // of neither kind.
    const BaseRewardData* base = reward ? static_cast<const BaseRewardData*>(reward.get()) : displayOnly.get();
    BeginLedgerTracking(base);
    if (reward) return Begin(DisplayAndReward(std::move(reward)));
    Begin(DisplayOnly(displayOnly ? std::move(displayOnly) : std::make_shared<DisplayOnlyData>()));
}

void MultiRewardView::Begin(Async::Task<void> showing) {
    // Stays true until the overlay has finished hiding, not just until the coroutine ends.
    showing_ = true;
    Scheduler().Start(std::move(showing), Lifetime(), "MultiRewardView");
}

void MultiRewardView::SendScreenView(const DisplayAndRewardData& data, const char* value) {
    if (!analytics_) return;
    Framework::Core::EventParameters parameters{
        {"Type", "DisplayAndReward"}, {"Value", value}, {"Reason", data.Reason}};
    // Only the "Start" event carries the container's Id. The value is compared as a string because
    // two char pointers would compare addresses, not text.
    if (std::string(value) == "Start") parameters.emplace_back("Id", data.ContainerAnalyticsId(Data().LoadingIcon()));
    parameters.emplace_back("TransactionId", data.TransactionId);
    analytics_->Invoke(Core::PebblefenEvents::ScreenView, parameters);
}

// The shared pointer is taken by value, so the data lives in the coroutine across every pause even
// if the caller lets go of it.
Async::Task<void> MultiRewardView::DisplayAndReward(std::shared_ptr<DisplayAndRewardData> data) {
    SendScreenView(*data, "Start");
    std::vector<Data::RewardData> others, boxes;
    // Splits the rewards but keeps the order inside each group: coins, box A, gems, box B become
    // coins, gems and A, B.
    for (const auto& reward : data->Rewards)
        (RandomRewardBoxResolver::IsBox(reward) ? boxes : others).push_back(reward);
    if (Signals()) Signals()->Fire(StartedSignal{});
    // A ready title wins, then the title's key, then the default key.
    if (data->Title.empty()) data->Title = Text(data->TitleKey.empty() ? DefaultTitleKey : data->TitleKey);

    if (!data->ContainerIcon.empty()) {
        const std::string icon = data->ContainerIcon;
        const Data::TileType type = data->ContainerTileType;
        const int level = data->ContainerTileLevel;
        // Tasks and lambdas are named before they are awaited: g++ destroys a temporary of a
        // co_await expression twice.
        auto setIcon = [this, icon, type, level](MultiRewardItemView& chest) {
            auto* image = chest.Image.Get();
            if (!image) return;
            if (type == Data::TileType::None) {
                image->sprite = icon;
                return;
            }
            Engine::Ref<Engine::Image> shown = image->SelfRef<Engine::Image>();
            image->sprite = Data().GetMergeTileOrPlaceholder(type, level, [shown](const std::string& sprite) {
                if (shown) shown->sprite = sprite;
            });
        };
        auto chest = CreateAndAnimateChest(std::move(setIcon));
        co_await std::move(chest);
    }

    // Boxes appear on the first page as pictures only; what they hold is paid on their own pages
    // further down.
    for (auto& box : boxes) box.DisplayOnly = true;
    std::vector<Data::RewardData> first = others;
    first.insert(first.end(), boxes.begin(), boxes.end());
    if (!first.empty()) {
        // NewIndexes count positions on this page, where the boxes come last. For coins, box A,
        // gems, box B, index 1 is the gems and index 2 is box A.
        auto page = Page(data->Title, first, data->HasNewIndexes ? data->NewIndexes : std::vector<int>{}, data->Reason,
                         data->TransactionId, data->EventId, data->EventInstanceId);
        co_await std::move(page);
    }

    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const Data::RewardData box = boxes[i];
        Data::TileType type{};
        // A box whose Value is no tile type gets neither chest nor page. The counter i still moves
        // on, so later boxes keep matching their entries in ResolvedBoxContents.
        if (!Data::TryParse(box.Value, type)) continue;
        auto setIcon = [this, box](MultiRewardItemView& chest) {
            if (auto* image = chest.Image.Get()) image->sprite = GetRewardInfo(box).first;
        };
        auto chest = CreateAndAnimateChest(std::move(setIcon));
        co_await std::move(chest);
        std::vector<Data::RewardData> contents;
        // Contents settled beforehand are used as they are, and a roll happens only for a box
        // without an entry. With two boxes and one entry, box 0 takes the entry and box 1 is
        // rolled. With no entry and no resolver the page is empty.
        if (data->HasResolvedBoxContents && data->ResolvedBoxContents.size() > i)
            contents = data->ResolvedBoxContents[i];
        else if (boxResolver_)
            contents = boxResolver_->Roll(type, box.Level);
        auto page = Page(Text(BoxOpenedKey), contents, {}, BoxContentsReason, data->TransactionId, data->EventId,
                         data->EventInstanceId);
        co_await std::move(page);
    }

    // Reached only after every page has finished, so "End" and the finished signal follow the last
    // landing but come before the fade.
    SendScreenView(*data, "End");
    if (Signals()) Signals()->Fire(FinishedSignal{});
    FadeAndHide(data->OnClose);
}

// The arguments are values, not references, because the coroutine goes on using them after it has
// been suspended.
Async::Task<void> MultiRewardView::Page(std::string title, std::vector<Data::RewardData> rewards,
                                        std::vector<int> newIndexes, std::string reason, std::string transactionId,
                                        std::string eventId, std::string eventInstanceId) {
    AnimateTitle(title);
    PlayParticleStreams();
    if (auto* effect = OpenEffect.Get()) effect->Play();
    if (auto* haptics = Haptic()) haptics->HeavyClick();
    // The reference to rewards stays valid because the list lives in this coroutine's frame, and
    // the layout that calls info is awaited here.
    auto info = [this, &rewards](std::size_t i) { return GetRewardInfo(rewards[i]); };
    auto layout = CreateRewardsAroundPoint(rewards.size(), &rewards, std::move(newIndexes), std::move(info));
    auto items = co_await std::move(layout);
    co_await Scheduler().Delay(0.5);
    co_await WaitingPhase();
    // The rewards fly off only after the pause, so skipping shortens the wait but does not drop a
    // landing.
    auto landings = AnimateRewards(std::move(items), reason, transactionId, eventId, eventInstanceId, true, 0.15);
    co_await std::move(landings);
}

// Differs from a rewarding page in that no reward data is passed to the layout. There is nothing
// to land, so the items go straight back to the pool after the pause.
Async::Task<void> MultiRewardView::DisplayOnly(std::shared_ptr<DisplayOnlyData> data) {
    if (Signals()) Signals()->Fire(StartedSignal{});
    AnimateTitle(data->Title);
    co_await Scheduler().Delay(0.5);
    PlayParticleStreams();
    if (auto* effect = OpenEffect.Get()) effect->Play();
    if (auto* haptics = Haptic()) haptics->HeavyClick();
    auto info = [data](std::size_t i) { return Info{data->Items[i].Sprite, data->Items[i].Text}; };
    auto layout = CreateRewardsAroundPoint(data->Items.size(), nullptr, {}, std::move(info));
    auto items = co_await std::move(layout);
    co_await Scheduler().Delay(0.5);
    co_await WaitingPhase();
    for (const auto& item : items)
        if (item) ItemPool().Despawn(*item);
    if (Signals()) Signals()->Fire(FinishedSignal{});
    FadeAndHide(data->OnClose);
}

// Spawns the items one by one and returns them in the order of their indexes. When given, the
// rewards list must outlive this coroutine, which reads it again after each delay. Without a
// middle object the list is empty and the page goes on with no items.
Async::Task<std::vector<Engine::Ref<MultiRewardItemView>>> MultiRewardView::CreateRewardsAroundPoint(
    std::size_t count, const std::vector<Data::RewardData>* rewards, std::vector<int> newIndexes, ElementInfo info) {
    std::vector<Engine::Ref<MultiRewardItemView>> items;
    auto* middle = RewardMiddle.Get();
    if (!middle) co_return items;
    const Engine::Vec2 centre = Middle();
    const float radius = Radius * Vfx().UnitPixels();
    const int n = static_cast<int>(count);
    for (int i = 0; i < n; ++i) {
        Engine::Vec2 spawn, end;
        if (n == 1) {
            spawn = {centre.x, centre.y + radius};  // straight below, rising to the centre
            end = centre;
        } else {
            // Items start at half the radius and move out to the full one. With the centre at
            // (500, 400), a radius of 200 and direction (0, 1), the item goes from (500, 300) to
            // (500, 200), upwards on the screen.
            const Engine::Vec2 d = GetSpawnDirection(n, i);
            const Engine::Vec2 screen{d.x, -d.y};  // the screen's y grows down
            spawn = centre + screen * (radius / 2);
            end = centre + screen * radius;
        }
        const auto [sprite, text] = info(static_cast<std::size_t>(i));
        const Data::RewardData* reward = rewards ? &(*rewards)[static_cast<std::size_t>(i)] : nullptr;
        MultiRewardItemView& item = CreateAndMoveItem(sprite, text, *middle, spawn, end, reward, 1.25f);
        // Has to follow the creation, since spawning an item resets its flag to false.
        item.DisplayOnly = reward && reward->DisplayOnly;
        // Set both ways, so an item that is not new also has its badge switched off.
        if (auto* badge = item.New.Get())
            badge->SetActive(std::find(newIndexes.begin(), newIndexes.end(), i) != newIndexes.end());
        items.push_back(item.SelfRef<MultiRewardItemView>());
        // Large sets appear faster: nine items take 9 x 0.2 = 1.8 seconds, ten take 10 x 0.05 =
        // 0.5. The delay also follows the last item.
        co_await Scheduler().Delay(n < 10 ? 0.2 : 0.05);
    }
    co_return items;
}

// Drops one chest into the middle, waits for the player, shakes it and returns it to the pool.
// Without a middle object it ends at once, with no chest and no pause.
Async::Task<void> MultiRewardView::CreateAndAnimateChest(std::function<void(MultiRewardItemView&)> setIcon) {
    auto* middle = RewardMiddle.Get();
    if (!middle) co_return;
    if (auto* title = Title.Get(); title && title->Owner()) title->Owner()->SetActive(false);
    auto spawned = ItemPool().Spawn();
    Engine::Ref<MultiRewardItemView> chest = spawned->SelfRef<MultiRewardItemView>();
    if (auto* image = chest->Image.Get(); image && image->Owner()) image->Owner()->SetActive(true);
    setIcon(*chest);
    chest->SetAlpha(0);
    if (auto* text = chest->Text.Get(); text && text->Owner()) text->Owner()->SetActive(false);
    const Engine::Vec2 finalPos = Middle();
    // The screen's y grows down, so subtracting puts the start above the middle: with 100 pixels
    // to a unit and the middle at y 600, the chest falls from y 100.
    const Engine::Vec2 spawnPos{finalPos.x, finalPos.y - 5 * Vfx().UnitPixels()};
    auto* object = chest->Owner();
    object->SetParent(middle);
    ScreenPoints::MoveTo(*object, spawnPos);
    object->GetTransform().localScale = {1.5f, 1.5f};
    object->GetTransform().localRotation = 45;
    // The tweens and the steps after each delay go through references, because the chest can be
    // destroyed while this coroutine is suspended.
    Engine::Ref<Engine::GameObject> falling = object->SelfRef();
    Tweens()
        .To([falling, spawnPos] { return falling ? ScreenPoints::PivotOf(*falling).value_or(spawnPos) : spawnPos; },
            [falling](Engine::Vec2 at) {
                if (falling) ScreenPoints::MoveTo(*falling, at);
            },
            finalPos, 1, falling)
        .SetEase(Engine::Ease::OutBounce);
    Tweens().To([chest] { return chest ? chest->Alpha() : 1.0f; },
                [chest](float a) {
                    if (chest) chest->SetAlpha(a);
                },
                1.0f, 0.5, falling);
    // The chest begins to straighten from its 45 degrees at 0.3 seconds. The three delays add up
    // to 1 second, the length of the fall, so the shine starts when the chest has landed.
    co_await Scheduler().Delay(0.3);
    if (falling) Tweens().RotateLocal(*falling, 0, 0.2);
    co_await Scheduler().Delay(0.35);
    co_await Scheduler().Delay(0.35);
    if (auto* shine = ShineEffect.Get()) shine->Play();
    co_await WaitingPhase();
    auto shake = AnimateShake(falling, finalPos, 1);
    co_await std::move(shake);
    if (chest) ItemPool().Despawn(*chest);
}

void MultiRewardView::StartSkip() {
    if (auto* button = SkipButton.Get(); button && button->Owner()) button->Owner()->SetActive(true);
    // Clears a press left from before, which would otherwise end the new pause at once.
    skipPressed_ = false;
    // Unscaled time, so the limit still runs out when the game's time scale is slowed or set to
    // zero.
    skipStartTime_ = GetRuntime().GetTime().unscaledTime;
}

void MultiRewardView::EndSkip() {
    if (auto* button = SkipButton.Get(); button && button->Owner()) button->Owner()->SetActive(false);
    skipPressed_ = false;
    skipStartTime_ = -1;
}

// False while no pause runs, because the start time is then -1. The limit itself does not count as
// expired; the time must go past it.
bool MultiRewardView::IsSkipTimeExpired() const {
    return skipStartTime_ >= 0 && GetRuntime().GetTime().unscaledTime - skipStartTime_ > SkipSeconds;
}

// Every chest and page waits here. A press and the time limit end the pause in the same way, and
// EndSkip then hides the button and resets both fields for the next one.
Async::Task<void> MultiRewardView::WaitingPhase() {
    StartSkip();
    auto over = [this] { return skipPressed_ || IsSkipTimeExpired(); };
    co_await Scheduler().WaitUntil(over);
    EndSkip();
}

// Fades the view's content over the same time constant as the overlay. The content's tween is
// optional, while closing depends on FadeOverlayAndHide alone, so a view without a canvas group
// still closes.
void MultiRewardView::FadeAndHide(std::function<void()> onComplete) {
    ReleaseCurrencyHold();
    if (auto* group = GetComponent<Engine::CanvasGroup>()) {
        Engine::Ref<Engine::CanvasGroup> fading = group->SelfRef<Engine::CanvasGroup>();
        Tweens().To([fading] { return fading ? fading->alpha : 0.0f; },
                    [fading](float a) {
                        if (fading) fading->alpha = a;
                    },
                    0.0f, OverlayFadeSeconds, *group);
    }
    FadeOverlayAndHide([this, onComplete = std::move(onComplete)] {
        // Cleared before the caller's callback, so code run from onComplete already finds this
        // show over.
        showing_ = false;
        if (onComplete) onComplete();
    });
}

}  // namespace Pebblefen::Rewards
