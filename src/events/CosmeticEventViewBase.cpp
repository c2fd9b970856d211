/*
 * Runs the shared part of a cosmetic event screen: a reward becomes a look, the look fills the
 * detail panel and the portrait, and a purchase turns into fly-ins and, on request, a saved
 * avatar. Construct has to come first, since the player state, wallet and clock are used without a
 * null test, while the optional services are tested and have fallbacks. Start then wires the
 * buttons and the one-second tick that refreshes the header. ShowDetail sets the selection and the
 * try-on state that SelectColor changes and BuyItem consumes. Pictures load asynchronously, so a
 * request number per image and a weak life token decide whether a late answer still counts.
 */
#include "events/CosmeticEventViewBase.h"

#include <algorithm>

#include "core/ILocalizedTextProvider.h"
#include "data/DataLoader.h"
#include "data/records/PlayerState.h"
#include "framework/core/INumberFormatter.h"
#include "framework/core/ITimeProvider.h"
#include "framework/core/IntervalTimers.h"
#include "framework/data/ISaveManager.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/HtmlColor.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/CosmeticRewardItemView.h"
#include "rewards/CurrencyTracker.h"
#include "rewards/RewardInfo.h"
#include "rewards/RewardItemView.h"
#include "rewards/RewardSignals.h"
#include "rewards/RewardVfx.h"
#include "rewards/ScreenPoints.h"
#include "ui/AtlasAssetLoader.h"
#include "ui/CosmeticIconView.h"
#include "ui/DynamicViewPresenter.h"

namespace Pebblefen::Events {

// Null stands both for a missing child and for a child without the component, so one test covers
// both.
Engine::Text* CosmeticEventViewBase::TextAt(Engine::GameObject& owner, const char* path) {
    auto* child = owner.Find(path);
    return child ? child->GetComponent<Engine::Text>() : nullptr;
}

Engine::Image* CosmeticEventViewBase::ImageAt(Engine::GameObject& owner, const char* path) {
    auto* child = owner.Find(path);
    return child ? child->GetComponent<Engine::Image>() : nullptr;
}

using View = CosmeticEventViewBase;

namespace {

// Old listeners go first, so wiring the same button again does not make one click act twice. The
// actions capture the view, which is why its lifetime is handed over with them.
void OnClick(Engine::GameObject* object, std::function<void()> action, std::weak_ptr<void> lifetime) {
    if (!object) return;
    if (auto* button = object->GetComponent<Engine::Button>()) {
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(std::move(action), std::move(lifetime));
    }
}

// Gives a flown item back to its pool once (a second time changes nothing).
template <class Pool, class Item>
std::function<void()> ReturnTo(std::shared_ptr<Pool> pool, std::shared_ptr<Item> item) {
    // The closure holds the pool and the item by shared pointer, so the item can still be given
    // back after the view that launched it is gone.
    return [pool, item] {
        try {
            pool->Despawn(*item);
        } catch (const std::logic_error&) {
        }
    };
}

Async::Task<void> HideAfter(Engine::Ref<Engine::GameObject> shown, Async::Scheduler& scheduler, double seconds) {
    co_await scheduler.Delay(seconds);
    // The object is looked up again after the wait, because it may have been destroyed in the
    // meantime.
    if (auto* o = shown.Get()) o->SetActive(false);
}

}  // namespace

void View::Construct(std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> playerState,
                     std::shared_ptr<Rewards::CurrencyTracker> wallet,
                     std::shared_ptr<Framework::Core::ITimeProvider> time, Di::Optional<Data::IDataLoader> definitions,
                     Di::Optional<Rewards::RewardInfo> rewardInfo, Di::Optional<Ui::AtlasAssetLoader> atlases,
                     Di::Optional<Core::ILocalizedTextProvider> texts,
                     Di::Optional<Framework::Core::INumberFormatter> numbers,
                     Di::Optional<Framework::Core::IntervalTimers> timers,
                     std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                     std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                     std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                     Di::Optional<Engine::Tweener> tweener, Di::Optional<Ui::ICosmeticTintMask> tintMask,
                     Di::Optional<Ui::IAvatarPortraits> portraits, Di::Optional<Rewards::RewardVfx> rewardVfx,
                     Di::Optional<ItemPool> itemPool, Di::Optional<CosmeticItemPool> cosmeticPool) {
    playerState_ = std::move(playerState);
    portraits_ = std::move(portraits);
    // Copied rather than moved: the same argument is still needed for the base Construct below.
    tweener_ = tweener;
    rewardVfx_ = std::move(rewardVfx);
    itemPool_ = std::move(itemPool);
    if (cosmeticPool) cosmeticPool_ = cosmeticPool->Shared();
    tintMask_ = std::move(tintMask);
    wallet_ = std::move(wallet);
    time_ = std::move(time);
    definitions_ = std::move(definitions);
    rewardInfo_ = std::move(rewardInfo);
    atlases_ = std::move(atlases);
    texts_ = std::move(texts);
    numbers_ = std::move(numbers);
    timers_ = std::move(timers);
    Ui::SignalView::Construct(std::move(overlayView), std::move(viewDisplayManager), std::move(signals),
                              std::move(viewPresenter), std::move(tweener));
}

// Without a text provider the key itself is shown, and an empty key stays empty without a lookup.
std::string View::Text(const std::string& key) const {
    return texts_ && !key.empty() ? texts_->GetLocalString(key) : key;
}

// The value is already text and is joined as it stands: "50" with Gold gives "50 Coins". Types
// without a case of their own show the bare value.
std::string View::RewardText(const Data::RewardData& reward) {
    switch (reward.Type) {
        case Data::RewardType::Gold: return reward.Value + " Coins";
        case Data::RewardType::Energy: return reward.Value + " Energy";
        case Data::RewardType::Currency: return reward.Value + " " + Data::ToString(reward.Currency);
        case Data::RewardType::CardPack: return "a card pack";
        default: return reward.Value;
    }
}

void View::Start() {
    const auto life = Lifetime();
    OnClick(
        CloseButton.Get(), [this] { Close(); }, life);
    OnClick(
        DetailClose.Get(), [this] { CloseItem(); }, life);
    OnClick(
        BuyButton.Get(), [this] { BuyItem(false); }, life);
    OnClick(
        BuyAndWearButton.Get(), [this] { BuyItem(true); }, life);
    OnClick(
        PlayButton.Get(), [this] { PlayItem(); }, life);
    // A swatch's position among the children is also its index into the look's palette, so the
    // order in the template decides which colour a click picks. The index is captured by value, as
    // the loop variable is gone by the time of the click.
    if (auto* palette = Palette.Get())
        for (std::size_t i = 0; i < palette->Children().size(); ++i)
            OnClick(
                palette->Children()[i].get(), [this, i] { SelectColor(static_cast<int>(i)); }, life);
    if (timers_)
        secondListener_ = timers_->AddOnOneSecond([this] {
            // The timer goes on while the screen is hidden, so the tick is skipped until its
            // object is active again.
            if (Owner() && Owner()->ActiveSelf()) OnTick();
        });
    Ui::SignalView::Start();
}

void View::OnDestroy() {
    if (timers_ && secondListener_) timers_->RemoveOnOneSecond(secondListener_);
    // Zero means no listener, so a second call does not remove the same handle again.
    secondListener_ = 0;
    Ui::SignalView::OnDestroy();
}

// An existing profile is left untouched. Code that dereferences the profile, as BuyItem does, has
// to call this first.
void View::EnsureSocialProfile() {
    auto& player = playerState_->Data();
    if (player.SocialProfile) return;
    Engine::Log::Info("Creating new SocialProfile for avatar display");
    player.SocialProfile = Data::SocialProfile{};
}

// Shows the two largest units and drops the rest. Without a formatter, 93784 seconds give "1D 2H",
// 7384 give "2H 3M" and 184 give "3M 4S". The end moment itself already counts as passed.
std::string View::TimeLeftText(Engine::UtcTime end) const {
    const auto now = time_->Now();
    if (now >= end) return "0M 0S";
    if (numbers_) return numbers_->FormatDuration(std::chrono::duration_cast<Framework::Core::TimeSpan>(end - now));
    const auto s = std::chrono::duration_cast<std::chrono::seconds>(end - now).count();
    if (s >= 86400) return std::to_string(s / 86400) + "D " + std::to_string(s % 86400 / 3600) + "H";
    if (s >= 3600) return std::to_string(s / 3600) + "H " + std::to_string(s % 3600 / 60) + "M";
    return std::to_string(s / 60) + "M " + std::to_string(s % 60) + "S";
}

void View::UpdateHeader() {
    if (auto end = EndDate())
        if (auto* t = TimeRemaining.Get()) t->text = TimeLeftText(*end);
    if (auto* t = Balance.Get()) {
        // Balances below 10000 are written out as whole numbers with any fraction cut off; from
        // 10000 on the formatter shortens them. Without a formatter the full number is used at
        // every size.
        const float balance = wallet_->GetBalance(EventCurrency());
        t->text = balance < 10000 || !numbers_ ? std::to_string(static_cast<long long>(balance))
                                               : numbers_->ToKmb(balance, 1, true);
    }
}

// Resolves a reward in steps: the kind of cosmetic gives its category, the category gives the
// layer and mask setting, and the palette gives the first tint. Each early return leaves the later
// fields empty, and an empty Layer is what tells ShowDetail that the item cannot be tried on.
View::ItemLook View::LookOf(const Data::RewardData& reward) const {
    ItemLook look;
    if (!reward.IsCosmetic()) {
        if (rewardInfo_) {
            try {
                // A failed lookup leaves the sprite name empty, which ShowSprite shows as an image
                // without a picture, so one missing icon does not stop the screen.
                look.Sprite = rewardInfo_->GetImmediateRewardSprite(reward);
            } catch (const std::exception&) {
            }
        }
        return look;
    }
    const std::string& value = reward.Value;
    // The raw value serves as the sprite name until a definition replaces it, so an item still has
    // a name to load when there are no definitions.
    look.Sprite = value;
    if (!definitions_) return look;
    const auto& avatar = definitions_->AvatarCustomizationData();
    std::string category;
    // The order decides when a value is known in more than one table: an item variant wins over a
    // palette, and a palette over a plain part.
    if (const auto* variant = avatar.ItemVariants.Find(value)) {
        // A colour of another part: that part, tinted.
        look.Sprite = variant->Target;
        look.Palette = variant->Colors;
        if (auto found = avatar.FindCategoryByValue(variant->Target)) category = found->first;
        look.Part = variant->Target;
    } else if (const auto* palette = avatar.PaletteVariants.Find(value)) {
        category = palette->Category;
        look.Palette = palette->Colors;
        look.Part.clear();  // colours only: the worn part stays
    } else if (auto found = avatar.FindCategoryByValue(value)) {
        category = found->first;
        look.Part = value;
    }
    // Without a category the look keeps its sprite but gets no layer and no tint, so the item can
    // be shown and bought but not tried on.
    if (category.empty()) {
        Engine::Log::Error("Category name not found for " + value);
        return look;
    }
    look.Category = category;
    // Every avatar category is a layer of the portrait.
    look.Layer = avatar.Cosmetics.Contains(category) ? category : "";
    if (look.Part.empty() && !look.Layer.empty()) {
        // A palette's colours show on the part the player wears (or the portrait shows).
        std::string worn;
        // The saved avatar is asked first and the portrait second. If neither has a part in this
        // category, the sprite name ends up empty and ShowSprite paints the bare image in the
        // tint.
        const auto& profile = playerState_->Data().SocialProfile;
        if (profile && profile->Avatar) {
            auto it = profile->Avatar->AvatarPartSelections.find(category);
            if (it != profile->Avatar->AvatarPartSelections.end()) worn = it->second;
        }
        if (worn.empty())
            if (auto* portrait = Portrait()) {
                // Held by value, so the iterator found in it stays valid whatever ShownAvatar
                // returns.
                const auto shown = portrait->ShownAvatar().AvatarPartSelections;
                if (auto it = shown.find(category); it != shown.end()) worn = it->second;
            }
        look.Sprite = worn;
    }
    if (const auto* cat = avatar.Cosmetics.Find(category)) {
        look.UseTintMask = cat->TintMask;
        // The category's own colours are a fallback for an item that brought none; a variant or
        // palette item keeps the colours it came with.
        if (look.Palette.empty())
            if (const auto* colours = avatar.Palettes.Find(cat->TintPalette)) look.Palette = *colours;
    }
    // The first colour is the one shown before a swatch is picked: a palette of "#FF0000" and
    // "#00FF00" starts with "#FF0000".
    if (!look.Palette.empty()) look.Tint = look.Palette.front();
    return look;
}

// Picks one of four ways to draw: stacked layers, a bare tint, a name set directly, or a sprite
// loaded by name with or without its mask. The image is reset before a load starts, so a slow one
// does not leave the previous item's picture and tint on view.
void View::ShowSprite(Engine::Image* image, const ItemLook& look) {
    if (!image) return;
    // A new image starts at 0, so its first request is 1. If a second call makes it 2 while the
    // first load is still running, that load finds 2 instead of its own 1 and is dropped. The
    // number goes up for the paths without a load too, as they also replace what an older load
    // would bring.
    const int request = ++(*imageRequests_)[image];
    // An icon with a layer area stacks a cosmetic's layers; everything else is one picture.
    auto* owner = image->Owner();
    auto* icon = owner ? owner->GetComponentInChildren<Ui::CosmeticIconView>(true) : nullptr;
    if (icon) {
        icon->SetTintMaskMaterial(tintMask_);
        const Data::CosmeticCategory* category =
            definitions_ && !look.Category.empty()
                ? definitions_->AvatarCustomizationData().Cosmetics.Find(look.Category)
                : nullptr;
        Engine::Color colour = Engine::Color::White();
        // A tint that cannot be parsed falls back to white, so the layers are still drawn.
        if (!look.Tint.empty() && !Engine::TryParseHtmlColor(look.Tint, colour)) colour = Engine::Color::White();
        // The rfind at position 0 is a test for the prefix. Names that start with "Atlas/" skip
        // the layers and the loader and are set on the image directly further down.
        if (category && !look.Sprite.empty() && atlases_ && look.Sprite.rfind("Atlas/", 0) != 0) {
            image->sprite.clear();
            image->SetSprite(nullptr);
            icon->Show(look.Sprite, category, colour, false, atlases_.get());
            return;
        }
        // The same icon may have shown a layered cosmetic before, so its layers are hidden and the
        // plain image is switched on again.
        icon->Hide();
        image->SetEnabled(true);
    }
    image->SetSprite(nullptr);
    image->color = Engine::Color::White();
    Engine::Color tint;
    const bool tinted = !look.Tint.empty() && Engine::TryParseHtmlColor(look.Tint, tint);
    if (look.Sprite.empty()) {
        if (tinted) image->color = tint;
        return;
    }
    if (!atlases_ || look.Sprite.rfind("Atlas/", 0) == 0) {
        if (tinted) image->color = tint;
        image->sprite = look.Sprite;
        return;
    }
    // The callbacks below may run after the image or the view is gone, so they get a reference
    // that can be tested, a copy of the name and weak pointers instead of the view itself.
    Engine::Ref<Engine::Image> target = image->SelfRef<Engine::Image>();
    const std::string name = look.Sprite;
    std::weak_ptr<int> alive = alive_;
    std::weak_ptr<std::unordered_map<Engine::Image*, int>> requests = imageRequests_;
    // Gives the image only while it exists and this request is still its newest, so a callback has
    // a single null test to make.
    const auto current = [target, requests, request]() -> Engine::Image* {
        auto map = requests.lock();
        auto* shown = target.Get();
        if (!map || !shown) return nullptr;
        auto it = map->find(shown);
        return it != map->end() && it->second == request ? shown : nullptr;
    };
    const std::string maskName = name + "_tintmask";
    // Masking needs a valid tint, a category that asks for it, a painter and a mask in the atlas.
    // If one of them is missing, the plain tint below is used instead.
    if (tinted && look.UseTintMask && tintMask_ && atlases_->HasSpriteDefinition(maskName)) {
        // Through its mask: the marked pixels in the tint, the rest as drawn.
        auto* atlases = atlases_.get();
        std::shared_ptr<Ui::ICosmeticTintMask> painter = tintMask_;
        // The mask is requested once the sprite has arrived, and both answers repeat the checks,
        // because a newer request or the end of the view can fall between the two loads. The life
        // token is tested before the raw loader pointer is used, since it is the view that holds
        // the loader.
        atlases_->LoadSpriteAsync(name, [=](std::shared_ptr<Engine::Sprite> sprite) {
            if (alive.expired() || !sprite || !current()) return;
            atlases->LoadSpriteAsync(maskName, [=](std::shared_ptr<Engine::Sprite> mask) {
                if (alive.expired()) return;
                auto* shown = current();
                if (!shown) return;
                shown->sprite = name;
                shown->SetSprite(painter->Tinted(sprite, mask, tint, Engine::Color::White()));
            });
        });
        return;
    }
    // A plain tint colours the whole picture.
    if (tinted) image->color = tint;
    atlases_->LoadSpriteAsync(name, [current, name, alive](std::shared_ptr<Engine::Sprite> sprite) {
        if (alive.expired() || !sprite) return;
        if (auto* shown = current()) shown->sprite = name;
    });
}

// Looks the portrait up afresh on each call and attaches one to the slot if the screen has none
// yet. So even LookOf, through this, can create the portrait, and callers have to accept null.
Ui::AvatarPortrait* View::Portrait() const {
    auto* owner = Owner();
    if (!owner) return nullptr;
    if (auto* shown = owner->GetComponentInChildren<Ui::AvatarPortrait>(true)) return shown;
    auto* slot = owner->Find("Window/Portrait/Avatar");
    return slot && portraits_ ? portraits_->Attach(*slot, false) : nullptr;
}

// Puts the portrait back to the saved avatar and forgets the item being tried on. Code that needs
// the try-on state has to copy it before this call or set it afterwards.
void View::LoadAvatar() {
    tryOn_.reset();
    auto* portrait = Portrait();
    if (!portrait) return;
    const auto& profile = playerState_->Data().SocialProfile;
    std::optional<Data::AvatarState> avatar;
    if (profile) avatar = profile->Avatar;
    portrait->LoadAvatar(playerState_->Data().SelfId.value_or(""), avatar);
}

void View::ShowDetail(const Data::RewardData& reward, int cost) {
    // The flag, not the stored reward, says whether something is selected: closing the panel
    // clears the flag and leaves the reward in place.
    hasSelection_ = true;
    selectedReward_ = reward;
    if (auto* detail = Detail.Get()) detail->SetActive(true);
    const auto look = LookOf(reward);
    if (auto* t = DetailName.Get()) t->text = reward.IsCosmetic() ? Text(reward.Value + "_NAME") : RewardText(reward);
    if (auto* t = DetailDescription.Get()) t->text = reward.IsCosmetic() ? Text(reward.Value + "_DESCRIPTION") : "";
    if (auto* t = DetailCost.Get()) t->text = std::to_string(cost);
    ShowSprite(DetailIcon.Get(), look);
    // The buy buttons while the balance covers the cost, else Play.
    const bool affordable = wallet_->GetBalance(EventCurrency()) >= static_cast<float>(cost);
    if (auto* b = BuyButton.Get()) b->SetActive(affordable);
    if (auto* b = BuyAndWearButton.Get()) b->SetActive(affordable && !look.Layer.empty());
    if (auto* b = PlayButton.Get()) b->SetActive(!affordable);
    if (auto* palette = Palette.Get()) {
        const auto& swatches = palette->Children();
        for (std::size_t s = 0; s < swatches.size(); ++s) {
            // With six swatches and four colours, swatches 0 to 3 show and 4 and 5 are hidden. An
            // item without a layer hides them all, as there is nothing to recolour on the
            // portrait.
            const bool shown = s < look.Palette.size() && !look.Layer.empty();
            swatches[s]->SetActive(shown);
            Engine::Color colour;
            if (!shown) continue;
            if (auto* image = swatches[s]->GetComponent<Engine::Image>()) {
                if (Engine::TryParseHtmlColor(look.Palette[s], colour))
                    image->color = colour;
                else
                    Engine::Log::Error("Invalid color " + look.Palette[s]);
            }
        }
    }
    // Has to run before the try-on is stored, because it clears that state. It also takes the
    // previously viewed item off the portrait, so try-ons do not pile up.
    LoadAvatar();
    if (look.Layer.empty()) return;  // nothing to try on
    tryOn_ = look;
    if (auto* portrait = Portrait()) portrait->TryOn(look.Category, look.Part, look.Tint);
}

void View::SelectColor(int swatch) {
    // Clicks without a try-on or beyond the palette are ignored: with three colours, swatch 3 does
    // nothing.
    if (!tryOn_ || swatch < 0 || swatch >= static_cast<int>(tryOn_->Palette.size())) return;
    // Changes just the try-on copy; the player's avatar stays as it is until BuyItem saves it.
    tryOn_->Tint = tryOn_->Palette[static_cast<std::size_t>(swatch)];
    if (auto* portrait = Portrait()) portrait->TryOn(tryOn_->Category, tryOn_->Part, tryOn_->Tint);
    ShowSprite(DetailIcon.Get(), *tryOn_);
}

// The order matters: the purchase comes first, then the fly-in, then the avatar is saved while the
// portrait still shows the try-on, and last the portrait is reloaded. Reloading earlier would save
// the old look instead of the new one. A purchase that fails returns early and leaves the panel
// and selection open.
void View::BuyItem(bool wear) {
    if (!hasSelection_) return;
    // A copy, so the worn part and colour survive if the try-on is reset before they are saved.
    const auto wearing = tryOn_;
    const auto bought = PurchaseSelected();
    // Only a purchase that went through marks the item bought.
    if (bought.Result != CosmeticEventRewards::Outcome::Bought) return;
    if (selectedReward_) AnimateRewards({{*selectedReward_, PurchaseOrigin()}});
    // An item that cannot be tried on has no try-on state, so asking to wear it just buys it.
    if (wear && wearing) {
        EnsureSocialProfile();
        auto& profile = *playerState_->Data().SocialProfile;
        if (auto* portrait = Portrait()) {
            // The avatar as tried on: the part with what it pushed out and brought back.
            profile.Avatar = portrait->ShownAvatar();
        } else {
            // Without a portrait, just the item's own category is written. An empty part, as a
            // palette item can have, keeps the part already chosen and changes the colour alone.
            if (!profile.Avatar) profile.Avatar = Data::AvatarState{};
            if (!wearing->Part.empty()) profile.Avatar->AvatarPartSelections[wearing->Category] = wearing->Part;
            if (!wearing->Tint.empty()) profile.Avatar->AvatarColorSelections[wearing->Category] = wearing->Tint;
        }
        playerState_->ForceSave();
        if (auto* f = Flash.Get()) {
            f->SetActive(true);
            GetRuntime().Scheduler().Start(HideAfter(f->SelfRef(), GetRuntime().Scheduler(), 2), Lifetime());
        }
    }
    if (auto* d = Detail.Get()) d->SetActive(false);
    hasSelection_ = false;
    // Shows the saved avatar again: the new look after a buy-and-wear, the former one after a
    // plain purchase.
    LoadAvatar();
    AfterPurchase(bought);
    UpdateHeader();
}

// ---- Fly-ins ---------------------------------------------------------------------------------------

std::optional<Engine::Vec2> View::PointOf(const Engine::GameObject* object) {
    return object ? Rewards::ScreenPoints::PivotOf(*object) : std::nullopt;
}

// Falls through to the HUD when the balance text or its screen point is missing. The effects
// service is used without a test here, so callers have to check it first, as AnimateRewards does.
Engine::Vec2 View::DestinationOf(const Data::RewardData& reward) const {
    // The event's own currency lands on the screen's balance, the rest on the HUD.
    if (reward.Type == Data::RewardType::Currency && reward.Currency == EventCurrency())
        if (auto at = PointOf(Balance.Get() ? Balance->Owner() : nullptr)) return *at;
    return rewardVfx_->GetRewardDestination(reward);
}

void View::AnimateRewards(const std::vector<Flight>& flights, double delay) {
    // Leaves before the list is counted, so the count goes up only when a matching LowerHudAfter
    // is started below.
    if (flights.empty() || !rewardVfx_ || !tweener_) return;
    // The currency bar stands above the screen while the items fly.
    if (raisedLists_++ == 0 && Signals()) Signals()->Fire(Rewards::CurrencyVisibilitySignal{PopupsLayer});
    // Each item's wait is added to the start of the next, so one pops up as the one before it
    // leaves. Two cosmetics and a coin reward start at 0, 1 and 2 seconds, and the sum ends at
    // 2.5.
    for (const auto& flight : flights) delay += FlyOne(flight, delay);
    // In that example the bar is lowered at 3.5 seconds, after the coin reward has landed at 3.25.
    GetRuntime().Scheduler().Start(LowerHudAfter(delay + HudLowerSeconds), Lifetime(), "CosmeticEvent.Flights");
}

Async::Task<void> View::LowerHudAfter(double seconds) {
    co_await GetRuntime().Scheduler().Delay(seconds);
    // Lists can overlap: with two in the air the first to finish takes the count to 1 and stops
    // here, and the second takes it to 0 and lowers the bar.
    if (--raisedLists_ > 0 || !Signals()) co_return;
    // Read after the wait, because the screen may have closed during it; the bar then goes back to
    // "UI" rather than to the layer this screen chose.
    const bool showing = Owner() && Owner()->ActiveInHierarchy();
    Signals()->Fire(Rewards::CurrencyVisibilitySignal{showing ? RestoreCurrencyLayer() : std::string("UI")});
}

double View::FlyOne(const Flight& flight, double delay) {
    const auto& reward = flight.Reward;
    // Without its own pool a cosmetic flies as an ordinary reward, with that item's picture,
    // timing and starting size.
    const bool cosmetic = reward.IsCosmetic() && cosmeticPool_;
    Engine::GameObject* object = nullptr;
    std::function<void()> giveBack;
    if (cosmetic) {
        auto item = cosmeticPool_->Spawn();
        object = item ? item->Owner() : nullptr;
        if (object) ShowSprite(object->GetComponent<Engine::Image>(), LookOf(reward));
        giveBack = ReturnTo(cosmeticPool_, item);
    } else if (itemPool_) {
        auto item = itemPool_->Spawn();
        object = item ? item->Owner() : nullptr;
        if (rewardInfo_ && item) {
            // The final sprite may arrive after the placeholder was set, so the callback holds the
            // item weakly and does nothing once it is gone.
            std::weak_ptr<Rewards::RewardItemView> shown = item;
            item->SetSprite(rewardInfo_->GetRewardSpriteOrPlaceholder(reward, [shown](const std::string& s) {
                if (auto alive = shown.lock()) alive->SetSprite(s);
            }));
        }
        giveBack = ReturnTo(itemPool_.Shared(), item);
    }
    if (!object) {
        if (giveBack) giveBack();
        // A reward that has no object to fly adds no wait, so the next one takes its turn.
        return 0;
    }
    const double wait = cosmetic ? CosmeticWaitSeconds : RewardWaitSeconds;
    const double seconds = cosmetic ? CosmeticFlightSeconds : RewardFlightSeconds;
    const float scale = cosmetic ? 1.0f : static_cast<float>(RewardStartScale);
    // Hidden until its turn, it pops up where it leaves from and waits there.
    object->GetTransform().localScale = {0, 0};
    if (flight.From) Rewards::ScreenPoints::MoveTo(*object, *flight.From);
    // The pop ends 0.15 seconds after the item's turn begins, well before the shorter wait of 0.5
    // is over, so it does not overlap the shrinking tween on the same scale.
    tweener_->ScaleLocal(*object, {scale, scale}, PopSeconds).SetEase(Engine::Ease::OutBack).SetDelay(delay);
    std::weak_ptr<int> alive = alive_;
    // Worked out now, because the reward is a reference into the caller's list, which may be gone
    // when the item lands.
    const bool ownCurrency = reward.Type == Data::RewardType::Currency && reward.Currency == EventCurrency();
    // Giving the item back needs nothing from the view and happens in any case. Refreshing the
    // header does use the view, so it depends on the life token.
    auto land = [this, alive, giveBack, ownCurrency] {
        giveBack();
        if (ownCurrency && !alive.expired()) UpdateHeader();
    };
    // Shrinks in step with the flight: with a delay of 2 seconds both run from 2.5 to 3.25.
    if (!cosmetic) tweener_->ScaleLocal(*object, {1, 1}, seconds).SetEase(Engine::Ease::OutExpo).SetDelay(delay + wait);
    // The destination is worked out when the list is launched, not when the item leaves, so a
    // counter that moves in between is not followed.
    auto tween = rewardVfx_->AnimateParticle(*object, true, false, DestinationOf(reward), static_cast<float>(seconds),
                                             std::move(land));
    tween.SetDelay(delay + wait);
    // The flight time is left out on purpose of the sum in AnimateRewards, which spaces the items
    // by their departures.
    return wait;
}

// Goes back to the item list without leaving the screen; reloading the portrait takes off what was
// tried on.
void View::CloseItem() {
    if (auto* d = Detail.Get()) d->SetActive(false);
    hasSelection_ = false;
    LoadAvatar();
}

void View::PlayItem() {
    CloseItem();
    Close();
}

// RunOnClose runs before the base class closes the view, so the derived screen acts while it is
// still open. Flights already launched are not stopped here.
void View::Close() {
    if (auto* d = Detail.Get()) d->SetActive(false);
    hasSelection_ = false;
    RunOnClose();
    Ui::SignalView::Close();
}

}  // namespace Pebblefen::Events
