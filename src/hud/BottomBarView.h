#pragma once
// The HUD strip along the bottom of the island screen. Its central button opens and closes the
// board (the inventory) and the bar keeps the board's state, "Open" or "Closed", for the rest of
// the HUD. Around it: the task button, the collections button with its badge, the friends and
// sticker-book buttons with their dots, the shop button while the general shop is available, and
// a "FULL" marker while the main board has no free cell (board closed).
//
// Opening the board: a still of the world goes behind it (CameraBackground) and the world camera
// goes off; the task button, the top bar's floating icon, "FULL" and (through the top bar) the
// settings button hide, and the reward dot switches from "rewards wait on the board" to "a task is
// ready". Closing reverses all of it.
//
// On the home island the bar runs the decoration mode (its build button opens the decoration
// editor; beside it the decoration shop's button): while decorating, the strip, the task cards
// and the side tabs are hidden. Leaving the home island while decorating ends the mode and shows
// the side tabs again.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hud/ButtonClicks.h"
#include "platform/di/Deps.h"
#include "platform/di/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "rewards/IShops.h"
#include "ui/binding/BindableProperty.h"

namespace Di {
class SignalBus;
}  // namespace Di
namespace Engine {
class Canvas;
class Image;
class Text;
class UiSystem;
}  // namespace Engine
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}  // namespace Pebblefen::Framework::Data
namespace Pebblefen::Core {
class ILocalizedTextProvider;
}  // namespace Pebblefen::Core
namespace Pebblefen::Framework::Core {
class IAnalyticsProvider;
}  // namespace Pebblefen::Framework::Core
namespace Pebblefen::Data {
struct AdventureConfig;
class IWorldLoaded;
class CollectionState;
class PlayerState;
class MergeGridState;
}  // namespace Pebblefen::Data
namespace Pebblefen::Tasks {
class ITaskRegistry;
}  // namespace Pebblefen::Tasks
namespace Pebblefen::Rewards {
class ICollectionResolver;
}  // namespace Pebblefen::Rewards
namespace Pebblefen::Collections {
class StickerBookStatus;
}  // namespace Pebblefen::Collections
namespace Pebblefen::Social {
class Social;
}  // namespace Pebblefen::Social

namespace Pebblefen::Hud {

class TopBarView;

class BottomBarView : public Engine::Component {
public:
    struct ToggleJournalIconSignal {
        bool IsVisible = true;
    };
    struct ResetShopNotificationSignal {};
    // Reward fly-ins lift the inventory and collections buttons above popups and show the board
    // closed while they run, then give back "UI" and the state they read before.
    struct InventoryVisibilitySignal {
        std::string Layer;
        std::string State;
        bool OverrideSorting = false;
    };
    struct NewBuildingSignal {
        bool IsActive = false;
    };

    static constexpr const char* Open = "Open";
    static constexpr const char* Closed = "Closed";
    static constexpr const char* DecorationShopViewName = "DecorationShopView";

    using GridRecord = Framework::Data::ISaveManager<Data::MergeGridState>;
    using PlayerRecord = Framework::Data::ISaveManager<Data::PlayerState>;
    using CollectionRecord = Framework::Data::ISaveManager<Data::CollectionState>;
    template <class T>
    using Bindable = Ui::BindableProperty<T>;

    Engine::Ref<Engine::GameObject> InventoryIcon, CollectionsIcon, StickersIcon, ReturnHomeIcon, MainBar, TaskButton,
        TaskNotification, CollectionsButton, CollectionBadge, FriendButton, FriendNotification, StickersButton,
        StickerBookNotification, GridFullIndicator, RewardNotification, ShopButton, ShopNotification, DecorationButton,
        DecorationShopButton, AchievementsButton, SettingsButton, ResearchButton, HomeButton, ExitHomeButton;
    Engine::Ref<Engine::Text> CollectionBadgeText, GridFullText, InventoryLabel;
    Engine::Ref<Engine::Canvas> InventoryBarCanvas, JournalBarCanvas;
    Engine::Ref<Engine::Image> InventoryImage;
    std::string InventoryClosedSprite, InventoryOpenSprite;

    Bindable<std::string> InventoryState{Closed};
    Bindable<bool> IsDecorationMode{false};
    Bindable<bool> IsTaskButtonActive{true};
    Bindable<bool> IsTaskComplete{false};
    Bindable<bool> IsRewardQueueEmpty{true};
    Bindable<bool> IsJournalButtonActive{false};
    Bindable<bool> ShowCollectionBadge{false};
    Bindable<std::string> CollectionBadgeCount{"0"};
    Bindable<bool> IsFriendButtonActive{true};
    Bindable<bool> NewFriendActivity{false};
    Bindable<bool> IsStickersButtonActive{false};
    Bindable<bool> IsUnclaimedStickers{false};
    Bindable<bool> IsGridFullAndClosed{false};
    Bindable<bool> IsInventoryGrid{true};
    Bindable<bool> IsShopActive{false};
    Bindable<bool> IsSomethingNewInShop{false};

    void Construct(std::shared_ptr<Di::SignalBus> signals, Di::Optional<TopBarView> topBar,
                   Di::Optional<GridRecord> grids, Di::Optional<PlayerRecord> player,
                   Di::Optional<Data::AdventureConfig> adventures, Di::Optional<Tasks::ITaskRegistry> tasks,
                   Di::Optional<Core::ILocalizedTextProvider> texts, Di::Optional<Data::IWorldLoaded> worldLoaded,
                   Di::Optional<Framework::Core::IAnalyticsProvider> analytics, Di::Optional<Engine::UiSystem> ui,
                   Di::Optional<Rewards::IShops> shops = {}, Di::Optional<CollectionRecord> collections = {},
                   Di::Optional<Rewards::ICollectionResolver> collectionResolver = {},
                   Di::Optional<Collections::StickerBookStatus> stickerBook = {},
                   Di::Optional<Social::Social> social = {});
    void Start() override;
    void OnDestroy() override;

    bool IsBoardOpen() const { return InventoryState.Value() == Open; }
    bool IsInterior() const { return isInterior_; }
    bool IsDecorationEnabled() const { return decorationEnabled_; }
    // Whether the reward dot shows now.
    bool IsRewardDotShown() const;
    Engine::Vec2 InventoryIconPosition() const;
    Engine::Vec2 CollectionsIconPosition() const;
    // The bar's lift above the bottom band outside the safe area (canvas units).
    static float BottomOffsetFor(Engine::Vec2 screen, const Engine::Rect& safeArea);
    // How often the task button found nothing left to do.
    int EndOfContentShown() const { return endOfContentShown_; }

    void ToggleIcon();
    // The friends', collections' and sticker book's buttons show while nothing on the board is
    // selected (each while its feature is on).
    void ToggleSocialIcon(bool isVisible);
    void ToggleJournalIcon(const ToggleJournalIconSignal& signal);
    void ToggleDecorations();
    void ToggleBuildMode();
    // The decoration shop, from the home island's bar.
    void ShowDecorationShop();
    // The home button visits the player's home; inside it, the exit-home button goes back to the
    // hub (the first island whose name starts with "GameHub").
    void VisitHome();
    void ExitHome();
    void UpdateDecorationBar();
    // The home and way-out buttons for where the player is, hidden while the board is open.
    void RefreshTravelButtons();
    void ShowMergeGrid();
    void ShowMergeGridWithFocus(std::optional<std::string> focusTaskId);
    void ShowTasks();
    void ShowShop();
    void ShowCollections();
    // The sticker book, while it is unlocked.
    void ShowStickerBook();
    // Opens the social hub (social switched on).
    void ShowFriendFeed();
    void ShowGemStore();
    void ShowSettings();
    void ShowAchievements();
    // The producers' upgrade list.
    void ShowResearch();

private:
    template <class S, class F>
    void Listen(F&& handler);
    void BindValues();
    void WireClicks();
    void SetRenderers(bool enabled);
    void ApplySafeAreaOffset();
    void ShowInventoryState(const std::string& state);
    void InventoryVisibility(const InventoryVisibilitySignal& signal);
    void SetButtonsLayer(const std::string& layer, bool overrideSorting);
    void Lift(const std::string& layer);
    void UpdateCollectionBadge();
    void UpdateStickerBookAvailable();
    void RefreshRewardDot();
    bool RewardQueueEmpty() const;
    bool CollectionEventRuns() const;
    bool StickerBookActive() const;
    bool SocialEnabled() const;
    void FireView(const char* name, bool show);
    // The task cards and the side tabs around the decoration editor.
    void ShowAroundDecorations(bool visible);
    void DecorationViewClosed();
    Engine::Vec2 PositionOf(const Engine::Ref<Engine::GameObject>& object) const;

    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<TopBarView> topBar_;
    std::shared_ptr<GridRecord> grids_;
    std::shared_ptr<PlayerRecord> player_;
    std::shared_ptr<Data::AdventureConfig> adventures_;
    std::shared_ptr<Tasks::ITaskRegistry> tasks_;
    std::shared_ptr<Core::ILocalizedTextProvider> texts_;
    std::shared_ptr<Data::IWorldLoaded> worldLoaded_;
    std::shared_ptr<Framework::Core::IAnalyticsProvider> analytics_;
    std::shared_ptr<Engine::UiSystem> ui_;
    Di::Optional<Rewards::IShops> shops_;         // the shops, when the game has them
    Di::Optional<CollectionRecord> collections_;  // the collection record, when the game has them
    Di::Optional<Rewards::ICollectionResolver> collectionResolver_;
    Di::Optional<Collections::StickerBookStatus> stickerBook_;  // the sticker book's unlock, when built
    Di::Optional<Social::Social> social_;                       // the social gate: the friends' button
    std::vector<Di::Subscription> subscriptions_;
    std::vector<std::function<void()>> unbind_;
    ButtonClicks clicks_;
    bool isInterior_ = false, decorationEnabled_ = false, isGridFull_ = false;
    int endOfContentShown_ = 0;
};

}  // namespace Pebblefen::Hud
