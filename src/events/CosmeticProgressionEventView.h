#pragma once
// The cosmetic progression event's screen: the countdown, the points balance, the player's
// portrait (body, top and hat layers), and a vertical track of levels, each with its items for
// sale and the rewards it pays once every item is bought; the levels after the first unfinished
// one are locked. Tapping an item opens the detail panel and tries the item on the portrait (a
// cosmetic's colours on the swatches); Buy and Buy & Wear go through the event (what is bought
// is granted at once; Buy & Wear also saves the tried-on part into the player's avatar); with too
// few points the panel offers Play, which closes the screen to earn more.
//
// Template fields: "Title", "TimeRemaining", "Balance", "Levels" (the rows' parent), "PortraitTop",
// "PortraitHat", "Detail" (with "Name", "Icon", "Cost", "Description", "BuyButton",
// "BuyAndWearButton", "PlayButton", "CloseButton", "Palette" with swatch children),
// "CloseButton", "Flash" (the buy-and-wear flash), "LevelRow" and "ItemSlot" (template addresses).
#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "events/CosmeticProgressionEvent.h"
#include "platform/engine/Ref.h"
#include "ui/SignalView.h"

namespace Engine {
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
namespace Pebblefen::Rewards {
class CurrencyTracker;
class RewardInfo;
}  // namespace Pebblefen::Rewards
namespace Pebblefen::Ui {
class AtlasAssetLoader;
}

namespace Pebblefen::Events {

class CosmeticProgressionEventView : public Ui::SignalView {
public:
    // How an item shows: the sprite name (loaded by name) and its tint, and the portrait layer a
    // cosmetic goes on ("Top", "Hat"; empty: none) with its category and part for the avatar.
    struct ItemLook {
        std::string Sprite;
        std::string Tint;  // HTML colour; empty: none
        std::string Layer;
        std::string Category;
        std::string Part;
        std::vector<std::string> Palette;
    };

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
                   Di::Optional<Engine::Tweener> tweener);
    void Start() override;
    void OnDestroy() override;
    void Close() override;

    // The detail panel's buttons (public for automation and tests).
    void ClickItem(int level, int index);
    void BuyItem(bool wear);
    void CloseItem();
    void PlayItem();
    void SelectColor(int swatch);

    // How a reward looks on the screen and on the portrait.
    ItemLook LookOf(const Data::RewardData& reward) const;
    // The level rows again from the saved purchases.
    void Rebuild();
    // "3D 4H", "12M 5S"; "0M 0S" once the end has passed.
    std::string TimeLeftText() const;

    Engine::Ref<Engine::Text> Title, TimeRemaining, Balance, DetailName, DetailCost, DetailDescription;
    Engine::Ref<Engine::Image> PortraitTop, PortraitHat, DetailIcon;
    Engine::Ref<Engine::GameObject> Levels, Detail, BuyButton, BuyAndWearButton, PlayButton, DetailClose, Palette,
        CloseButton, Flash;
    std::string LevelRow = "Templates/Events/CosmeticLevelRow";
    std::string ItemSlot = "Templates/Events/CosmeticItemSlot";
    float RowHeight = 300;

    const std::optional<CosmeticProgressionEventViewData>& ViewData() const { return data_; }

protected:
    void SetData(const std::any& data) override;

private:
    std::string Text(const std::string& key) const;
    void ShowSprite(Engine::Image* image, const ItemLook& look);
    void LoadAvatar();
    void UpdateHeader();
    void OnOneSecond();

    std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> playerState_;
    std::shared_ptr<Rewards::CurrencyTracker> wallet_;
    std::shared_ptr<Framework::Core::ITimeProvider> time_;
    Di::Optional<Data::IDataLoader> definitions_;
    Di::Optional<Rewards::RewardInfo> rewardInfo_;
    Di::Optional<Ui::AtlasAssetLoader> atlases_;
    Di::Optional<Core::ILocalizedTextProvider> texts_;
    Di::Optional<Framework::Core::INumberFormatter> numbers_;
    Di::Optional<Framework::Core::IntervalTimers> timers_;
    std::uint64_t secondListener_ = 0;
    std::optional<CosmeticProgressionEventViewData> data_;
    int selectedLevel_ = -1, selectedIndex_ = -1;
    std::optional<ItemLook> tryOn_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Pebblefen::Events
