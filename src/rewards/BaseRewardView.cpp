/*
 * Turns rewards into pooled widgets, slides them into a layout, then flies them to their
 * destinations and lands them. CreateAndMoveItem picks and fills a widget and hands it to
 * MoveItem. AnimateRewards launches such widgets, and the end of each flight calls Land, which
 * passes the next index to landing_ and fires the grant signal from its callback. LandDirectly
 * draws on the same counter, so rewards with and without widgets share one sequence.
 * BeginLedgerTracking sets the row and restarts that counter, so it must run before the first
 * landing. Tweens hold engine refs and check them, because a widget can vanish mid-animation.
 */
#include "rewards/BaseRewardView.h"

#include <cmath>
#include <exception>

#include "data/CollectionData.h"
#include "data/GameData.h"
#include "framework/core/Haptics.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/CollectionRewardItemView.h"
#include "rewards/CurrencyDisplayHold.h"
#include "rewards/ICollectionResolver.h"
#include "rewards/MergeTileEffect.h"
#include "rewards/RewardInfo.h"
#include "rewards/RewardLanding.h"
#include "rewards/RewardSignalHandler.h"
#include "rewards/RewardSignals.h"
#include "rewards/RewardVfx.h"
#include "rewards/ScreenPoints.h"

namespace Pebblefen::Rewards {

namespace {
constexpr float kPi = 3.14159265358979f;
// Used both as the flight time and as the wait after the last launch in AnimateRewards, so the
// closing steps do not overtake the last landing.
constexpr double kFlightSeconds = 1;
}  // namespace

// Must run before anything is shown or landed: tweener_, landing_ and itemPool_ are used without a
// null check. Haptics may be absent, and GetRewardInfo copes without rewardInfo or gameData.
void BaseRewardView::ConstructBase(std::shared_ptr<RewardVfx> rewardVfx,
                                   std::shared_ptr<MultiRewardItemView::Pool> itemPool,
                                   std::shared_ptr<RewardInfo> rewardInfo, std::shared_ptr<Data::GameData> gameData,
                                   std::shared_ptr<RewardLanding> landing, std::shared_ptr<Engine::Tweener> tweener,
                                   Di::Optional<Framework::Core::Haptics> haptics) {
    rewardVfx_ = std::move(rewardVfx);
    itemPool_ = std::move(itemPool);
    rewardInfo_ = std::move(rewardInfo);
    gameData_ = std::move(gameData);
    landing_ = std::move(landing);
    tweener_ = std::move(tweener);
    haptics_ = std::move(haptics);
}

// Until this is called shardPool_ is null, and both CreateAndMoveItem and Despawn treat shard
// rewards as ordinary items of itemPool_.
void BaseRewardView::UseShardItems(std::shared_ptr<Di::MemoryPool<CollectionRewardItemView>> pool,
                                   Di::Optional<ICollectionResolver> collections) {
    shardPool_ = std::move(pool);
    collections_ = std::move(collections);
}

const Data::CollectionData* BaseRewardView::CurrentCollection() const {
    return collections_ ? collections_->Current() : nullptr;
}

Engine::Color BaseRewardView::FrameColorOf(const Data::CollectionData& collection) {
    const auto& c = collection.ShardFrameColor;
    return {c.r, c.g, c.b, c.a};
}

// Fills the mask, picture and frame from the collection's definition. The lookup comes first, so a
// false result leaves the widget untouched and the caller can still give it a plain icon.
bool BaseRewardView::SetUpShardItem(CollectionRewardItemView& item, const Data::RewardData& reward) const {
    const Data::CollectionData* collection = CurrentCollection();
    const Data::CollectionShardData* shard = nullptr;
    const Data::CollectionSetData* set = nullptr;
    if (!collection || !collection->TryGetShard(reward.Value, shard, set)) return false;
    // Stored before the picture is placed and the frame applied, since the frame is chosen by this
    // index.
    item.PuzzlePieceIndex = collection->MaskIndex(shard->IncompleteSprite);
    if (auto* mask = item.MaskImage.Get()) mask->sprite = shard->IncompleteSprite;
    if (auto* image = item.Image.Get(); image && image->Owner()) {
        // The whole picture, three pieces wide and high, moved so that this piece shows.
        image->sprite = set->CompletedSprite;
        image->preserveAspect = false;
        auto& rect = image->Owner()->GetTransform();
        // The mask's size is the size of one piece; without a mask object the picture's own size
        // stands in for it.
        const Engine::Vec2 piece = item.MaskImage && item.MaskImage->Owner()
                                       ? item.MaskImage->Owner()->GetTransform().sizeDelta
                                       : rect.sizeDelta;
        // Anchors and pivot all sit at the top left corner, so the enlarged picture is placed from
        // there. A piece of 100 by 100 gives a picture of 300 by 300.
        rect.anchorMin = rect.anchorMax = rect.pivot = {0, 1};
        rect.sizeDelta = piece * 3.0f;
        item.UpdateMaskedPosition();
    }
    item.ApplyShardFrame(item.PuzzlePieceIndex, FrameColorOf(*collection));
    return true;
}

// The widget's dynamic type selects the pool, so callers need not remember where it was spawned.
// The caller must not use the widget afterwards.
void BaseRewardView::Despawn(MultiRewardItemView& item) {
    if (auto* shard = dynamic_cast<CollectionRewardItemView*>(&item); shard && shardPool_)
        shardPool_->Despawn(*shard);
    else
        itemPool_->Despawn(item);
}

void BaseRewardView::LandDirectly(const Data::RewardData& reward, const std::string& reason,
                                  const std::string& transactionId, const std::string& eventId,
                                  const std::string& eventInstanceId) {
    // The index is used up even when the claim does not hold, so later rewards keep their own
    // positions in the row.
    const int index = landedCount_++;
    // The callback borrows the arguments by reference, so it has to run before this call returns.
    // A display-only reward still claims its index but fires no grant.
    landing_->Land(ledgerRowId_, index, [&] {
        if (!reward.DisplayOnly && Signals())
            Signals()->Fire(
                RewardSignalHandler::GrantRewardSignal{reward, reason, transactionId, eventId, eventInstanceId});
    });
}

Async::Scheduler& BaseRewardView::Scheduler() { return GetRuntime().Scheduler(); }

// Falls back to half the screen size when RewardMiddle is missing or has no centre, and to the
// zero point when there is no rewardVfx_ either.
Engine::Vec2 BaseRewardView::Middle() const {
    auto* middle = RewardMiddle.Get();
    const auto at = middle ? ScreenPoints::CenterOf(*middle) : std::nullopt;
    return at.value_or(rewardVfx_ ? rewardVfx_->ScreenSize() * 0.5f : Engine::Vec2{});
}

// Restarting at 0 makes a row that is shown again claim the same indexes. Items must therefore
// land in the same order each time, or an index would stand for a different reward.
void BaseRewardView::BeginLedgerTracking(const BaseRewardData* data) {
    ledgerRowId_ = data ? data->LedgerRowId : std::string();
    landedCount_ = 0;
}

// Does nothing without a row, as the hold is keyed by the row id. The final true asks for the
// whole hold, so currency and amount are left neutral; Land sends false with a real amount.
void BaseRewardView::ReleaseCurrencyHold() {
    if (ledgerRowId_.empty() || !Signals()) return;
    Signals()->Fire(CurrencyDisplayHold::ReleaseSignal{ledgerRowId_, Data::CurrencyType::None, 0, true});
}

void BaseRewardView::PlayParticleStreams() {
    for (const auto& stream : ParticleStreams)
        if (auto* effect = stream.Get()) effect->Play();
}

// The text is set and shown even without a CanvasGroup; only the fade depends on one.
void BaseRewardView::AnimateTitle(const std::string& title) {
    auto* text = Title.Get();
    if (!text || !text->Owner()) return;
    auto* object = text->Owner();
    object->SetActive(true);
    text->text = title;
    auto* group = object->GetComponent<Engine::CanvasGroup>();
    if (!group) return;
    group->alpha = 0;
    Engine::Ref<Engine::CanvasGroup> fading = group->SelfRef<Engine::CanvasGroup>();
    // If the group is gone the getter returns the end value, 1, and the setter does nothing.
    tweener_->To([fading] { return fading ? fading->alpha : 1.0f; },
                 [fading](float a) {
                     if (fading) fading->alpha = a;
                 },
                 1.0f, 0.75, *group);
}

// Steps evenly round the circle from a start angle that depends on the count. For 4 items, index 0
// lies at (4 + pi) / 2, about 3.57 radians, giving roughly (-0.91, -0.42), and each further index
// adds a quarter turn. The count must not be 0, since it is the divisor.
Engine::Vec2 BaseRewardView::GetSpawnDirection(int itemCount, int index) {
    const float n = static_cast<float>(itemCount);
    const float angle = (2 * kPi / n) * static_cast<float>(index) + (n + kPi) * 0.5f;
    return {std::cos(angle), std::sin(angle)};
}

// No callback is passed, so a sprite that loads later is not reported here. CreateAndMoveItem
// recognises the loading icon in the result and asks again with a callback.
BaseRewardView::Info BaseRewardView::GetRewardInfo(const Data::RewardData& reward) {
    if (!rewardInfo_) return {gameData_ ? gameData_->LoadingIcon() : std::string(), reward.Value};
    return {rewardInfo_->GetRewardSpriteOrPlaceholder(reward, {}), rewardInfo_->GetRewardAmount(reward)};
}

MultiRewardItemView& BaseRewardView::CreateAndMoveItem(const std::string& icon, const std::string& value,
                                                       Engine::GameObject& middle, Engine::Vec2 spawnPos,
                                                       Engine::Vec2 finalPos, const Data::RewardData* reward,
                                                       float scale) {
    const bool shard = shardPool_ && reward && reward->Type == Data::RewardType::CollectionShard;
    std::shared_ptr<MultiRewardItemView> item;
    if (shard)
        item = shardPool_->Spawn();
    else
        item = itemPool_->Spawn();
    // The cast holds because shard is true only for a widget from the shard pool. When the reward
    // is no shard of the current collection, that same widget falls through to the plain icon
    // below.
    if (shard && SetUpShardItem(static_cast<CollectionRewardItemView&>(*item), *reward)) {
        if (auto* image = item->Image.Get(); image && image->Owner()) image->Owner()->SetActive(true);
    } else if (auto* image = item->Image.Get()) {
        image->sprite = icon;
        const bool loading = reward && gameData_ && icon == gameData_->LoadingIcon();
        if (loading && rewardInfo_) {
            // The real sprite, once loaded, while this widget still shows this reward.
            Engine::Ref<MultiRewardItemView> shown = item->SelfRef<MultiRewardItemView>();
            const Data::RewardData asked = *reward;
            const std::string now =
                rewardInfo_->GetRewardSpriteOrPlaceholder(asked, [shown, asked](const std::string& sprite) {
                    // Pooled widgets are reused, so a live widget may show another reward by the
                    // time the sprite arrives. Value and Level are compared with the copy taken at
                    // the request, and a mismatch drops the sprite.
                    if (!shown || !shown->Reward || shown->Reward->Value != asked.Value ||
                        shown->Reward->Level != asked.Level)
                        return;
                    if (auto* img = shown->Image.Get()) img->sprite = sprite;
                });
            image->sprite = now;
        }
        if (image->Owner()) image->Owner()->SetActive(true);
    }
    // Starts invisible; the fade in MoveItem brings it up to 1.
    item->SetAlpha(0);
    if (auto* text = item->Text.Get()) {
        if (text->Owner()) text->Owner()->SetActive(true);
        text->text = value;
    }
    // Land later grants this stored copy, and the late sprite check above compares against it, so
    // the caller's reward need not outlive the call.
    if (reward) item->Reward = *reward;
    // Set in both directions, because a reused widget may still have the badge on from a card
    // pack.
    if (auto* badge = item->CardPack.Get()) badge->SetActive(reward && reward->Type == Data::RewardType::CardPack);
    MoveItem(*item, middle, spawnPos, finalPos, scale);
    return *item;
}

// Three tweens run together: the slide takes 0.5 s, the scale and the fade 0.2 s each, so the item
// is fully visible before it stops moving. A widget without an owner object is left alone.
void BaseRewardView::MoveItem(MultiRewardItemView& item, Engine::GameObject& middle, Engine::Vec2 spawnPos,
                              Engine::Vec2 finalPos, float scale) {
    auto* object = item.Owner();
    if (!object) return;
    object->SetParent(&middle);
    // Reset after the parent changes and before the scale tween, so the item grows or shrinks from
    // 1 whatever scale its last use left behind.
    object->GetTransform().localScale = {1, 1};
    ScreenPoints::MoveTo(*object, spawnPos);
    Engine::Ref<Engine::GameObject> moving = object->SelfRef();
    tweener_
        ->To([moving, spawnPos] { return moving ? ScreenPoints::PivotOf(*moving).value_or(spawnPos) : spawnPos; },
             [moving](Engine::Vec2 at) {
                 if (moving) ScreenPoints::MoveTo(*moving, at);
             },
             finalPos, 0.5, moving)
        .SetEase(Engine::Ease::OutCubic);
    tweener_->ScaleLocal(*object, {scale, scale}, 0.2);
    Engine::Ref<MultiRewardItemView> fading = item.SelfRef<MultiRewardItemView>();
    tweener_->To([fading] { return fading ? fading->Alpha() : 1.0f; },
                 [fading](float a) {
                     if (fading) fading->SetAlpha(a);
                 },
                 1.0f, 0.2, moving);
}

// Each round is five moves of 0.05 s and a pause of 0.25 s, so two rounds take about a second. The
// pause also follows the last round, and a repeat of 0 ends at once.
Async::Task<void> BaseRewardView::AnimateShake(Engine::Ref<Engine::GameObject> target, Engine::Vec2 finalPos,
                                               int repeat) {
    auto& scheduler = Scheduler();
    // A tenth of a world unit in pixels: at 100 pixels per unit the item swings 10 pixels to each
    // side.
    const float step = 0.1f * rewardVfx_->UnitPixels();
    for (int r = 0; r < repeat; ++r) {
        auto sequence = tweener_->CreateSequence(target);
        // Offsets are taken from finalPos, not from the current place, so errors do not add up,
        // and the closing 0 puts the item back exactly.
        for (float dx : {step, -step, step, -step, 0.0f}) {
            const Engine::Vec2 to{finalPos.x + dx, finalPos.y};
            sequence.Append(
                tweener_->To([target, to] { return target ? ScreenPoints::PivotOf(*target).value_or(to) : to; },
                             [target](Engine::Vec2 at) {
                                 if (target) ScreenPoints::MoveTo(*target, at);
                             },
                             to, 0.05, target));
        }
        auto shaken = sequence.Completion(scheduler);
        co_await std::move(shaken);
        co_await scheduler.Delay(0.25);
    }
}

// The arguments are taken by value because the coroutine uses them after it has been suspended.
// With three items and a stagger of 0.2, launches come at 0.5, 0.7 and 0.9 s, the last landing
// near 1.9 s and the end near 2.1 s. Entries whose widget is gone are skipped and cost no stagger.
Async::Task<void> BaseRewardView::AnimateRewards(std::vector<Engine::Ref<MultiRewardItemView>> items,
                                                 std::string reason, std::string transactionId, std::string eventId,
                                                 std::string eventInstanceId, bool despawn, double stagger) {
    auto& scheduler = Scheduler();
    if (Signals()) Signals()->Fire(CurrencyVisibilitySignal{PopupsLayer});
    co_await scheduler.Delay(0.5);
    const Landing landing{reason, transactionId, eventId, eventInstanceId, despawn};
    for (const auto& item : items) {
        auto* object = item ? item->Owner() : nullptr;
        if (!object) continue;
        if (auto* text = item->Text.Get(); text && text->Owner()) text->Owner()->SetActive(false);
        if (auto* trail = item->Trail.Get()) trail->SetActive(true);
        tweener_->ScaleLocal(*object, {0.75f, 0.75f}, 0.5);
        const Engine::Vec2 target = rewardVfx_->GetRewardDestination(item->Reward.value_or(Data::RewardData{}));
        // The transform is copied at launch and put back before Land, because Land may return the
        // widget to its pool and it must not be touched after that.
        rewardVfx_->AnimateParticle(*object, true, false, target, static_cast<float>(kFlightSeconds),
                                    [this, item, landing, target, remembered = object->GetTransform()] {
                                        if (item && item->Owner()) item->Owner()->GetTransform() = remembered;
                                        Land(item, landing, target);
                                    });
        co_await scheduler.Delay(stagger);
    }
    co_await scheduler.Delay(kFlightSeconds);
    // Land left the kept widgets at alpha 0. Alpha returns to 1 while the object goes inactive, so
    // activating it is enough to show the widget again.
    if (!despawn)
        for (const auto& item : items)
            if (item && item->Owner()) {
                item->SetAlpha(1);
                item->Owner()->SetActive(false);
            }
    if (Signals()) Signals()->Fire(CurrencyVisibilitySignal{"UI"});
}

void BaseRewardView::Land(const Engine::Ref<MultiRewardItemView>& item, const Landing& landing, Engine::Vec2 target) {
    // A widget that vanished in flight returns before the counter moves, so it claims no index.
    if (!item) return;
    try {
        if (auto* haptics = Haptic()) haptics->LightClick();
        if (auto* trail = item->Trail.Get()) trail->SetActive(false);
        const int index = landedCount_++;
        const Data::RewardData reward = item->Reward.value_or(Data::RewardData{});
        const bool displayOnly = item->DisplayOnly;
        // A widget without a reward, or one marked display-only, still claims an index below but
        // fires no grant.
        const bool granted = item->Reward.has_value() && !displayOnly;
        landing_->Land(ledgerRowId_, index, [&] {
            if (granted && Signals())
                Signals()->Fire(RewardSignalHandler::GrantRewardSignal{reward, landing.reason, landing.transactionId,
                                                                       landing.eventId, landing.eventInstanceId});
        });
        Data::CurrencyType currency{};
        int amount = 0;
        // Gives back just this item's share of the held balance, as its arrival is what the player
        // sees. It applies to display-only items, and only when the reward maps to a top bar
        // currency.
        if (displayOnly && !ledgerRowId_.empty() && item->Reward &&
            CurrencyDisplayHold::TryGetTopBarAmount(reward, currency, amount) && Signals())
            Signals()->Fire(CurrencyDisplayHold::ReleaseSignal{ledgerRowId_, currency, amount, false});
        if (!landing.despawn) {
            item->SetAlpha(0);
            return;
        }
        // A shard whose New marker is missing or inactive shows its Level as a bonus: Level 3
        // appears as "+3" at the destination.
        if (reward.Type == Data::RewardType::CollectionShard && !(item->New && item->New->ActiveSelf())) {
            std::string bonus = std::to_string(reward.Level);
            bonus.insert(bonus.begin(), '+');
            rewardVfx_->SpawnTextEffect(bonus, target, 0, 0.5f, 0.75f, 1, 1);
        }
        // Comes last, since the lines above still read the widget.
        Despawn(*item);
    } catch (const std::exception& e) {
        Engine::Log::Exception(e, "[BaseRewardView] landing of an item of row " + ledgerRowId_);
    }
}

}  // namespace Pebblefen::Rewards
