#pragma once
// What the two cosmetic event screens share: the countdown, the balance of the event currency,
// the player's portrait (body, top and hat layers) on which an item is tried on with its colours,
// the item's detail panel (name, description, picture, cost, colour swatches; Buy and Buy & Wear
// while the balance covers the cost, else Play, which closes the screen to earn more; Back), and
// the short flash of a buy-and-wear. A purchase goes through the screen's event, which grants
// what was bought at once; only one that went through marks anything bought, and Buy & Wear then
// saves the tried-on part and colour into the player's avatar.
//
// The portrait is the player's layered avatar portrait in the slot "Window/Portrait/Avatar"; a cosmetic is tried
// on it with every rule that ties categories together, and Buy & Wear saves the avatar as shown.
//
// What was bought, or what a completed level paid, then flies from its slot to its place: a
// cosmetic waits a second where it was bought and flies to the level badge in half a second; any
// other reward starts three times its size, waits half a second and shrinks on its way to its
// HUD counter (the event's own currency to the screen's balance). The items leave one after the
// other on the "Particles" canvas, so a flight goes on when the screen closes, and the currency
// bar stands above the screen until the last list in the air has landed. The flights only show
// what the purchase already granted: a close or a stop mid-flight loses nothing.
//
// Template fields: "Title", "TimeRemaining", "Balance", "Detail",
// "DetailName", "DetailCost", "DetailDescription", "DetailIcon", "BuyButton", "BuyAndWearButton",
// "PlayButton", "DetailClose", "Palette" (swatch children with buttons), "CloseButton", "Flash".
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/CurrencyType.h"
#include "data/RewardData.h"
#include "events/CosmeticEventRewards.h"
#include "platform/async/Task.h"
#include "platform/base/Clock.h"
#include "platform/di/MemoryPool.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "ui/AvatarPortrait.h"
#include "ui/IAvatarPortraits.h"
#include "ui/ICosmeticTintMask.h"
#include "ui/SignalView.h"

namespace Engine {
class GameObject;
class Image;
class Text;
}  // namespace Engine
namespace Pebblefen::Core {
class ILocalizedTextProvider;
}
namespace Pebblefen::Data {
class IDataLoader;
class PlayerState;
}  // namespace Pebblefen::Data
namespace Pebblefen::Framework::Core {
class INumberFormatter;
class ITimeProvider;
class IntervalTimers;
}  // namespace Pebblefen::Framework::Core
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}
namespace Pebblefen::Rewards {
class CosmeticRewardItemView;
class CurrencyTracker;
class RewardInfo;
class RewardItemView;
class RewardVfx;
}  // namespace Pebblefen::Rewards
namespace Pebblefen::Ui {
class AtlasAssetLoader;
}

namespace Pebblefen::Events {

class CosmeticEventViewBase : public Ui::SignalView {
public:
    // How an item shows: the sprite name (loaded by name) and its tint, and the avatar category a
    // cosmetic goes on (`Layer`; empty: none) with its category and part for the avatar.
    struct ItemLook {
        std::string Sprite;
        std::string Tint;  // HTML colour; empty: none
        std::string Layer;
        std::string Category;
        std::string Part;
        std::vector<std::string> Palette;
        bool UseTintMask = false;  // the category draws its parts through their "_tintmask"
    };
    // One reward's fly-in and the screen point it leaves from (none: where its pool keeps it).
    struct Flight {
        Data::RewardData Reward;
        std::optional<Engine::Vec2> From;
    };
    using ItemPool = Di::MemoryPool<Rewards::RewardItemView>;
    using CosmeticItemPool = Di::WithId<Di::MemoryPool<Rewards::CosmeticRewardItemView>, "ThriftShop">;

    static constexpr double CosmeticWaitSeconds = 1, CosmeticFlightSeconds = 0.5;
    static constexpr double RewardWaitSeconds = 0.5, RewardFlightSeconds = 0.75, RewardStartScale = 3;
    static constexpr double PopSeconds = 0.15;  // an item's pop-up at its start, within its wait
    // The currency bar comes back this long after the last item of a list has left.
    static constexpr double HudLowerSeconds = 1;

    void Construct(std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> playerState,
                   std::shared_ptr<Rewards::CurrencyTracker> wallet,
                   std::shared_ptr<Framework::Core::ITimeProvider> time, Di::Optional<Data::IDataLoader> definitions,
                   Di::Optional<Rewards::RewardInfo> rewardInfo, Di::Optional<Ui::AtlasAssetLoader> atlases,
                   Di::Optional<Core::ILocalizedTextProvider> texts,
                   Di::Optional<Framework::Core::INumberFormatter> numbers,
                   Di::Optional<Framework::Core::IntervalTimers> timers,
                   std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                   std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                   std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                   Di::Optional<Engine::Tweener> tweener, Di::Optional<Ui::ICosmeticTintMask> tintMask = {},
                   Di::Optional<Ui::IAvatarPortraits> portraits = {}, Di::Optional<Rewards::RewardVfx> rewardVfx = {},
                   Di::Optional<ItemPool> itemPool = {}, Di::Optional<CosmeticItemPool> cosmeticPool = {});
    void Start() override;
    void OnDestroy() override;
    void Close() override;

    // The detail panel's buttons (public for automation and tests).
    void BuyItem(bool wear);
    void CloseItem();
    void PlayItem();
    void SelectColor(int swatch);

    // How a reward looks on the screen and on the portrait.
    ItemLook LookOf(const Data::RewardData& reward) const;
    // "3D 4H", "12M 5S"; "0M 0S" once `end` has passed.
    std::string TimeLeftText(Engine::UtcTime end) const;
    // "50 Coins", "20 Energy", "a card pack".
    static std::string RewardText(const Data::RewardData& reward);

    Engine::Ref<Engine::Text> Title, TimeRemaining, Balance, DetailName, DetailCost, DetailDescription;
    Engine::Ref<Engine::Image> DetailIcon;
    Engine::Ref<Engine::GameObject> Detail, BuyButton, BuyAndWearButton, PlayButton, DetailClose, Palette, CloseButton,
        Flash;

protected:
    // A row's text or picture at a path under it, null when the template lacks it.
    static Engine::Text* TextAt(Engine::GameObject& owner, const char* path);
    static Engine::Image* ImageAt(Engine::GameObject& owner, const char* path);

    virtual Data::CurrencyType EventCurrency() const = 0;
    virtual std::optional<Engine::UtcTime> EndDate() const = 0;
    virtual void RunOnClose() = 0;
    // Buys the selected item through the event.
    virtual CosmeticEventRewards::Purchase PurchaseSelected() = 0;
    // Where the item just bought starts its fly-in (before the screen redraws its slots).
    virtual std::optional<Engine::Vec2> PurchaseOrigin() const = 0;
    // The screen after a purchase that went through.
    virtual void AfterPurchase(const CosmeticEventRewards::Purchase& bought) = 0;
    // The layer the currency bar goes back to once the flights have landed, while the screen shows.
    virtual std::string RestoreCurrencyLayer() const { return "UI"; }
    virtual void OnTick() { UpdateHeader(); }

    std::string Text(const std::string& key) const;
    // Opens the detail panel on `reward` at `cost` and tries it on.
    void ShowDetail(const Data::RewardData& reward, int cost);
    void ShowSprite(Engine::Image* image, const ItemLook& look);
    void LoadAvatar();
    // The layered portrait under the screen; null when its template has none.
    Ui::AvatarPortrait* Portrait() const;
    void UpdateHeader();
    // Gives the player record a social profile for the portrait when it has none.
    void EnsureSocialProfile();
    Rewards::CurrencyTracker& Wallet() const { return *wallet_; }
    bool HasSelection() const { return hasSelection_; }
    void ClearSelection() { hasSelection_ = false; }
    // Flies `flights` one after the other, the first leaving after `delay` seconds.
    void AnimateRewards(const std::vector<Flight>& flights, double delay = 0);
    // The screen point of `object`'s pivot, none without it.
    static std::optional<Engine::Vec2> PointOf(const Engine::GameObject* object);

    std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> playerState_;
    std::shared_ptr<Rewards::CurrencyTracker> wallet_;
    std::shared_ptr<Framework::Core::ITimeProvider> time_;
    Di::Optional<Data::IDataLoader> definitions_;
    Di::Optional<Rewards::RewardInfo> rewardInfo_;
    Di::Optional<Ui::AtlasAssetLoader> atlases_;
    Di::Optional<Ui::ICosmeticTintMask> tintMask_;
    Di::Optional<Ui::IAvatarPortraits> portraits_;
    // The newest picture asked for each image: older answers change nothing.
    std::shared_ptr<std::unordered_map<Engine::Image*, int>> imageRequests_ =
        std::make_shared<std::unordered_map<Engine::Image*, int>>();
    Di::Optional<Core::ILocalizedTextProvider> texts_;
    Di::Optional<Framework::Core::INumberFormatter> numbers_;
    Di::Optional<Framework::Core::IntervalTimers> timers_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);

private:
    // Seconds the item waits before it flies.
    double FlyOne(const Flight& flight, double delay);
    Engine::Vec2 DestinationOf(const Data::RewardData& reward) const;
    Async::Task<void> LowerHudAfter(double seconds);

    Di::Optional<Engine::Tweener> tweener_;
    Di::Optional<Rewards::RewardVfx> rewardVfx_;
    Di::Optional<ItemPool> itemPool_;
    std::shared_ptr<Di::MemoryPool<Rewards::CosmeticRewardItemView>> cosmeticPool_;
    int raisedLists_ = 0;
    std::optional<Data::RewardData> selectedReward_;
    std::uint64_t secondListener_ = 0;
    bool hasSelection_ = false;
    std::optional<ItemLook> tryOn_;
};

// The template fields of the shared part, for a screen's registration.
#define PF_COSMETIC_EVENT_VIEW_FIELDS(Type)                                                                       \
    .Field("Title", static_cast<Engine::Ref<Engine::Text> Type::*>(&Type::Title))                                 \
        .Field("TimeRemaining", static_cast<Engine::Ref<Engine::Text> Type::*>(&Type::TimeRemaining))             \
        .Field("Balance", static_cast<Engine::Ref<Engine::Text> Type::*>(&Type::Balance))                         \
        .Field("DetailName", static_cast<Engine::Ref<Engine::Text> Type::*>(&Type::DetailName))                   \
        .Field("DetailCost", static_cast<Engine::Ref<Engine::Text> Type::*>(&Type::DetailCost))                   \
        .Field("DetailDescription", static_cast<Engine::Ref<Engine::Text> Type::*>(&Type::DetailDescription))     \
        .Field("DetailIcon", static_cast<Engine::Ref<Engine::Image> Type::*>(&Type::DetailIcon))                  \
        .Field("Detail", static_cast<Engine::Ref<Engine::GameObject> Type::*>(&Type::Detail))                     \
        .Field("BuyButton", static_cast<Engine::Ref<Engine::GameObject> Type::*>(&Type::BuyButton))               \
        .Field("BuyAndWearButton", static_cast<Engine::Ref<Engine::GameObject> Type::*>(&Type::BuyAndWearButton)) \
        .Field("PlayButton", static_cast<Engine::Ref<Engine::GameObject> Type::*>(&Type::PlayButton))             \
        .Field("DetailClose", static_cast<Engine::Ref<Engine::GameObject> Type::*>(&Type::DetailClose))           \
        .Field("Palette", static_cast<Engine::Ref<Engine::GameObject> Type::*>(&Type::Palette))                   \
        .Field("CloseButton", static_cast<Engine::Ref<Engine::GameObject> Type::*>(&Type::CloseButton))           \
        .Field("Flash", static_cast<Engine::Ref<Engine::GameObject> Type::*>(&Type::Flash))

}  // namespace Pebblefen::Events
