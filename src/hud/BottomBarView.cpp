/*
 * Drives the bottom bar of the HUD. Signals from the board, tasks, shops, collections and social
 * side are turned into observable values, whose subscribers switch the bar's objects on and off;
 * clicks go the other way and become signals or shop calls. Construct stores the services and
 * subscribes, Start binds the values to the objects, wires the clicks and works out the first
 * states, and OnDestroy lets go of it all. Whether the board is open is the state most rules
 * share, so ToggleIcon recomputes the values that depend on it.
 */
#include "hud/BottomBarView.h"

#include "board/CompleteShrineGridCommand.h"
#include "board/MergeArea.h"
#include "board/MergeGrid.h"
#include "collections/CollectionsListView.h"
#include "collections/CollectionsViewSignals.h"
#include "collections/StickerBook.h"
#include "collections/StickerBookStatus.h"
#include "core/ILocalizedTextProvider.h"
#include "data/AdventureConfig.h"
#include "data/CollectionData.h"
#include "data/MergeGridData.h"
#include "data/cloud/IWorldLoaded.h"
#include "data/records/CollectionState.h"
#include "data/records/MergeGridState.h"
#include "data/records/PlayerState.h"
#include "framework/core/IAnalyticsProvider.h"
#include "framework/data/ISaveManager.h"
#include "hud/ButtonClicks.h"
#include "hud/CameraBackground.h"
#include "hud/HudVisibility.h"
#include "hud/TopBarView.h"
#include "orders/OrderSignals.h"
#include "orders/cards/TaskCardInfo.h"
#include "orders/cards/TaskCardView.h"
#include "platform/async/Scheduler.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "producers/ProducerUpgradeCommands.h"
#include "rewards/ContentEndView.h"
#include "rewards/ICollectionResolver.h"
#include "rewards/IShops.h"
#include "rewards/RewardSignals.h"
#include "rewards/ScreenPoints.h"
#include "shop/DisplayShopCommand.h"
#include "shop/ShopController.h"
#include "social/Social.h"
#include "social/SocialFeed.h"
#include "tasks/ITaskRegistry.h"
#include "tasks/RequirementsMetForAnyTaskNotifier.h"
#include "tasks/TaskMarker.h"
#include "tasks/world/TaskListView.h"
#include "ui/SignalView.h"
#include "ui/TabManagerView.h"
#include "ui/UserInterfaceSignal.h"
#include "world/decorations/DecorationView.h"
#include "world/travel/IslandTravelView.h"

namespace Pebblefen::Hud {

// The string is the key a member is registered under, apart from its C++ name: renaming the member
// alone leaves the key as it was.
PF_COMPONENT(BottomBarView, "BottomBarView",
             .Field("InventoryIcon", &BottomBarView::InventoryIcon)
                 .Field("CollectionsIcon", &BottomBarView::CollectionsIcon)
                 .Field("StickersIcon", &BottomBarView::StickersIcon)
                 .Field("ReturnHomeIcon", &BottomBarView::ReturnHomeIcon)
                 .Field("MainBar", &BottomBarView::MainBar)
                 .Field("TaskButton", &BottomBarView::TaskButton)
                 .Field("TaskNotification", &BottomBarView::TaskNotification)
                 .Field("CollectionsButton", &BottomBarView::CollectionsButton)
                 .Field("CollectionBadge", &BottomBarView::CollectionBadge)
                 .Field("FriendButton", &BottomBarView::FriendButton)
                 .Field("FriendNotification", &BottomBarView::FriendNotification)
                 .Field("StickersButton", &BottomBarView::StickersButton)
                 .Field("StickerBookNotification", &BottomBarView::StickerBookNotification)
                 .Field("GridFullIndicator", &BottomBarView::GridFullIndicator)
                 .Field("RewardNotification", &BottomBarView::RewardNotification)
                 .Field("ShopButton", &BottomBarView::ShopButton)
                 .Field("ResearchButton", &BottomBarView::ResearchButton)
                 .Field("ShopNotification", &BottomBarView::ShopNotification)
                 .Field("DecorationButton", &BottomBarView::DecorationButton)
                 .Field("DecorationShopButton", &BottomBarView::DecorationShopButton)
                 .Field("AchievementsButton", &BottomBarView::AchievementsButton)
                 .Field("SettingsButton", &BottomBarView::SettingsButton)
                 .Field("HomeButton", &BottomBarView::HomeButton)
                 .Field("ExitHomeButton", &BottomBarView::ExitHomeButton)
                 .Field("CollectionBadgeText", &BottomBarView::CollectionBadgeText)
                 .Field("GridFullText", &BottomBarView::GridFullText)
                 .Field("InventoryLabel", &BottomBarView::InventoryLabel)
                 .Field("InventoryBarCanvas", &BottomBarView::InventoryBarCanvas)
                 .Field("JournalBarCanvas", &BottomBarView::JournalBarCanvas)
                 .Field("InventoryImage", &BottomBarView::InventoryImage)
                 .Field("InventoryClosedSprite", &BottomBarView::InventoryClosedSprite)
                 .Field("InventoryOpenSprite", &BottomBarView::InventoryOpenSprite));

namespace {
// Compared with an island's AssetName as a whole, both to find the home island and to tell whether
// the player is on it.
constexpr const char* kHomeIsland = "PlayerHome";
// The sorting order of the two button canvases while they are lifted; otherwise they use 0.
constexpr int kRaisedOrder = 50;

void SetShown(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    // A reference that leads to no object is passed over, so a bar without some button or badge
    // still works.
    if (auto* o = object.Get()) o->SetActive(shown);
}
}  // namespace

void BottomBarView::Construct(
    std::shared_ptr<Di::SignalBus> signals, Di::Optional<TopBarView> topBar, Di::Optional<GridRecord> grids,
    Di::Optional<PlayerRecord> player, Di::Optional<Data::AdventureConfig> adventures,
    Di::Optional<Tasks::ITaskRegistry> tasks, Di::Optional<Core::ILocalizedTextProvider> texts,
    Di::Optional<Data::IWorldLoaded> worldLoaded, Di::Optional<Framework::Core::IAnalyticsProvider> analytics,
    Di::Optional<Engine::UiSystem> ui, Di::Optional<Rewards::IShops> shops, Di::Optional<CollectionRecord> collections,
    Di::Optional<Rewards::ICollectionResolver> collectionResolver,
    Di::Optional<Collections::StickerBookStatus> stickerBook, Di::Optional<Social::Social> social) {
    // The services are stored before anything is subscribed, because the handlers below read them.
    // Most are optional, and the methods treat a missing one as the feature being off or empty.
    social_ = std::move(social);
    stickerBook_ = std::move(stickerBook);
    shops_ = std::move(shops);
    collections_ = std::move(collections);
    collectionResolver_ = std::move(collectionResolver);
    signals_ = std::move(signals);
    topBar_ = std::move(topBar);
    grids_ = std::move(grids);
    player_ = std::move(player);
    adventures_ = std::move(adventures);
    tasks_ = std::move(tasks);
    texts_ = std::move(texts);
    worldLoaded_ = std::move(worldLoaded);
    analytics_ = std::move(analytics);
    ui_ = std::move(ui);
    if (signals_)
        FollowTaskScreens(
            *signals_, *this,
            [this](bool visible) {
                // This switches the whole bar object and leaves the values of the single buttons
                // alone, so they are still right when the bar comes back.
                if (auto* o = Owner()) o->SetActive(visible);
            },
            subscriptions_);
    Listen<Board::MergeArea::TogglingSignal>([this] { ToggleIcon(); });
    // A healed shrine's tiles fly off its board: the bar and the card strip make way until the
    // player continues.
    Listen<Board::CompleteShrineGridCommand::RunningSignal>(
        [this](const Board::CompleteShrineGridCommand::RunningSignal& s) {
            // IsRunning true takes the bar and the cards away, and the later signal with false
            // brings both back.
            if (auto* o = Owner()) o->SetActive(!s.IsRunning);
            if (signals_ && signals_->IsDeclared<Orders::TaskCardView::VisibilitySignal>())
                signals_->Fire(Orders::TaskCardView::VisibilitySignal{!s.IsRunning, false});
        });
    // A selected tile hides the friends, collections and sticker buttons; clearing the selection
    // brings back those whose feature is on.
    Listen<Board::MergeGrid::SelectionChangedSignal>(
        [this](const Board::MergeGrid::SelectionChangedSignal& s) { ToggleSocialIcon(!s.IsTileSelected); });
    Listen<ToggleJournalIconSignal>([this](const ToggleJournalIconSignal& s) { ToggleJournalIcon(s); });
    // The sticker book's word that something can be claimed: its badge.
    Listen<Collections::StickerBook::UnclaimedStickersSignal>(
        [this](const Collections::StickerBook::UnclaimedStickersSignal& s) {
            IsUnclaimedStickers.SetValue(s.IsUnclaimed);
        });
    // The collections' word that new shards came or were seen (or the season changed): the
    // button follows the season, its badge the unseen shards.
    Listen<Collections::CollectionsListView::RefreshBadgeSignal>([this] {
        IsJournalButtonActive.SetValue(CollectionEventRuns() && !IsBoardOpen());
        UpdateCollectionBadge();
    });
    // The editor closed by its own way out (Done, the back key): the bars come back.
    Listen<World::DecorationView::ClosedSignal>([this] { DecorationViewClosed(); });
    Listen<Board::MergeGrid::FullGridSignal>([this](const Board::MergeGrid::FullGridSignal& s) {
        // The fullness is remembered because the indicator also depends on the board being closed.
        // If the grid fills up while the board is open, nothing shows yet; ToggleIcon then uses
        // the stored flag when the board closes, without a new signal.
        isGridFull_ = s.IsGridFull;
        IsGridFullAndClosed.SetValue(isGridFull_ && !IsBoardOpen());
    });
    Listen<Board::MergeGrid::GridUpdatedSignal>([this](const Board::MergeGrid::GridUpdatedSignal& s) {
        // A signal without a config counts as some other grid, so the return-home icon takes the
        // inventory icon's place.
        IsInventoryGrid.SetValue(s.Config && s.Config->Identifier == Data::MergeGridState::InventoryKey);
    });
    Listen<Tasks::RequirementsMetForAnyTaskNotifier::Signal>(
        [this](const Tasks::RequirementsMetForAnyTaskNotifier::Signal& s) {
            IsTaskComplete.SetValue(s.AreTaskRequirementsMet);
            // The reward queue is read again on this occasion too, so the dot doesn't rest on the
            // value taken in Start.
            IsRewardQueueEmpty.SetValue(RewardQueueEmpty());
        });
    if (worldLoaded_) subscriptions_.push_back(worldLoaded_->OnWorldLoaded([this] { UpdateDecorationBar(); }));
    // A task's completion (or a dialog's switching of tasks) and the orders' rebuild may unlock
    // decorations.
    auto onTasksChanged = [this] {
        UpdateDecorationBar();
        UpdateStickerBookAvailable();
    };
    Listen<Tasks::TaskMarker::TaskCompletedSignal>(onTasksChanged);
    Listen<Orders::OrderListUpdatedSignal>(onTasksChanged);
    Listen<InventoryVisibilitySignal>([this](const InventoryVisibilitySignal& s) { InventoryVisibility(s); });
    // The reward popups below the HUD lift the currency bar with CurrencyVisibilitySignal (they
    // can't name this bar's own signal): the inventory and collections buttons go up with it.
    Listen<Rewards::CurrencyVisibilitySignal>([this](const Rewards::CurrencyVisibilitySignal& s) { Lift(s.Layer); });
    Listen<ResetShopNotificationSignal>([this] { IsSomethingNewInShop.SetValue(false); });
    Listen<Social::SocialFeed::NotificationsSignal>(
        [this](const Social::SocialFeed::NotificationsSignal& s) { NewFriendActivity.SetValue(s.Count > 0); });
    Listen<Social::Social::InitializeSignal>(
        [this] { IsFriendButtonActive.SetValue(SocialEnabled() && !IsBoardOpen()); });
    // The shop button shows once the general shop is available (and can open: no button opens
    // nothing); its badge follows the shop's news.
    Listen<Shop::DisplayShopCommand::Availability>([this](const Shop::DisplayShopCommand::Availability& s) {
        // Word about other shops must not touch this button.
        if (s.ShopId != Data::BuildingId::GeneralShop) return;
        IsShopActive.SetValue(s.Available && shops_ && shops_->IsOpen(Rewards::IShops::GeneralShop));
    });
    Listen<Shop::ShopController::ItemAvailability>(
        [this](const Shop::ShopController::ItemAvailability& s) { IsSomethingNewInShop.SetValue(s.Any()); });
}

template <class S, class F>
void BottomBarView::Listen(F&& handler) {
    // A signal the bus doesn't declare is skipped without a word, so the bar also runs where some
    // features aren't installed. The subscription is kept in the list that OnDestroy clears.
    if (signals_ && signals_->IsDeclared<S>())
        subscriptions_.push_back(signals_->Subscribe<S>(std::forward<F>(handler), *this));
}

void BottomBarView::BindValues() {
    // Binds one object to one value and applies the current value at once, so changes made before
    // Start aren't lost. `when` is the value that shows the object: MainBar is bound with false,
    // so decoration mode on gives true == false and hides it. The reference is captured by copy
    // because the lambda outlives this call.
    auto shown = [this](Bindable<bool>& value, const Engine::Ref<Engine::GameObject>& target, bool when = true) {
        unbind_.push_back(value.Subscribe([target, when](bool v) { SetShown(target, v == when); }));
        SetShown(target, value.Value() == when);
    };
    // The reward dot means something else on each side of the board, so a change of state
    // refreshes it along with the icon and label.
    unbind_.push_back(InventoryState.Subscribe([this](const std::string& state) {
        ShowInventoryState(state);
        RefreshRewardDot();
    }));
    ShowInventoryState(InventoryState.Value());
    shown(IsDecorationMode, MainBar, false);
    shown(IsTaskButtonActive, TaskButton);
    shown(IsTaskComplete, TaskNotification);
    // This value already drives the task notification; the second subscription is for the dot,
    // which depends on it while the board is open.
    unbind_.push_back(IsTaskComplete.Subscribe([this](bool) { RefreshRewardDot(); }));
    unbind_.push_back(IsRewardQueueEmpty.Subscribe([this](bool) { RefreshRewardDot(); }));
    shown(IsJournalButtonActive, CollectionsButton);
    shown(ShowCollectionBadge, CollectionBadge);
    unbind_.push_back(CollectionBadgeCount.Subscribe([this](const std::string& v) {
        if (auto* t = CollectionBadgeText.Get()) t->text = v;
    }));
    shown(IsFriendButtonActive, FriendButton);
    shown(NewFriendActivity, FriendNotification);
    shown(IsStickersButtonActive, StickersButton);
    shown(IsUnclaimedStickers, StickerBookNotification);
    shown(IsGridFullAndClosed, GridFullIndicator);
    // The two icons are bound to the same value with opposite senses, so exactly one of them is
    // meant to show at a time.
    shown(IsInventoryGrid, InventoryIcon);
    shown(IsInventoryGrid, ReturnHomeIcon, false);
    shown(IsShopActive, ShopButton);
    shown(IsSomethingNewInShop, ShopNotification);
    // The settings share the corner with the general shop: shown where the game has the popup,
    // while the shop's button is not.
    const bool settingsBuilt = TopBarView::IsViewBuilt(TopBarView::SettingsViewName);
    unbind_.push_back(
        IsShopActive.Subscribe([this, settingsBuilt](bool shop) { SetShown(SettingsButton, settingsBuilt && !shop); }));
    SetShown(SettingsButton, settingsBuilt && !IsShopActive.Value());
    // The achievements are not in every game yet: their button shows where their view is.
    SetShown(AchievementsButton, TopBarView::IsViewBuilt(TopBarView::AchievementsViewName));
    RefreshRewardDot();
}

void BottomBarView::ShowInventoryState(const std::string& state) {
    // The label names the place the button leads to, not the one the player is in: over the open
    // board it reads as the island. Without a text provider the plain English words are used.
    const bool open = state == Open;
    if (auto* image = InventoryImage.Get()) image->sprite = open ? InventoryOpenSprite : InventoryClosedSprite;
    if (auto* label = InventoryLabel.Get()) {
        const char* key = open ? "HUD_ISLAND" : "HUD_BOARD";
        label->text = texts_ ? texts_->GetLocalString(key) : (open ? "Island" : "Board");
    }
}

float BottomBarView::BottomOffsetFor(Engine::Vec2 screen, const Engine::Rect& safeArea) {
    // Converts the bottom inset from screen pixels to the layout's reference height. An inset of
    // 60 on a screen 2400 high gives a fortieth of kReferenceHeight. A height of zero or less
    // would break the division, so the inset is then returned unscaled.
    return screen.y > 0 ? safeArea.y * Ui::TabManagerView::kReferenceHeight / screen.y : safeArea.y;
}

void BottomBarView::ApplySafeAreaOffset() {
    auto* bar = MainBar.Get();
    if (!bar || !ui_) return;
    // Only the vertical position is replaced; the horizontal one stays as the layout set it.
    bar->GetTransform().anchoredPosition.y = BottomOffsetFor(ui_->ScreenSize(), ui_->SafeArea());
}

void BottomBarView::Start() {
    // Binding comes first, so that the values set further down reach their objects through the
    // subscribers.
    BindValues();
    ApplySafeAreaOffset();
    if (auto* text = GridFullText.Get(); text && texts_) text->text = texts_->GetLocalString("FULL");
    WireClicks();
    IsJournalButtonActive.SetValue(CollectionEventRuns());
    IsStickersButtonActive.SetValue(StickerBookActive());
    UpdateDecorationBar();
    UpdateCollectionBadge();
    IsFriendButtonActive.SetValue(SocialEnabled() && !IsBoardOpen());
    IsRewardQueueEmpty.SetValue(RewardQueueEmpty());
}

void BottomBarView::OnDestroy() {
    // Signal handlers go first, so none of them can set a value while the bindings are being taken
    // apart. The bindings capture this view and must not outlive it.
    subscriptions_.clear();
    clicks_.Clear();
    for (auto& unbind : unbind_) unbind();
    unbind_.clear();
}

void BottomBarView::WireClicks() {
    // Each action is a member function without arguments, called on this view; the click is tied
    // to the view's lifetime.
    auto wire = [this](const Engine::Ref<Engine::GameObject>& target, void (BottomBarView::*action)()) {
        clicks_.Wire(
            target.Get(), [this, action] { (this->*action)(); }, Lifetime());
    };
    wire(TaskButton, &BottomBarView::ShowTasks);
    // Both icons lead to the same action, since they stand in for each other and the action itself
    // decides between opening and closing.
    wire(InventoryIcon, &BottomBarView::ShowMergeGrid);
    wire(ReturnHomeIcon, &BottomBarView::ShowMergeGrid);
    wire(ShopButton, &BottomBarView::ShowShop);
    wire(CollectionsButton, &BottomBarView::ShowCollections);
    wire(StickersButton, &BottomBarView::ShowStickerBook);
    wire(DecorationButton, &BottomBarView::ToggleBuildMode);
    wire(DecorationShopButton, &BottomBarView::ShowDecorationShop);
    wire(AchievementsButton, &BottomBarView::ShowAchievements);
    wire(ResearchButton, &BottomBarView::ShowResearch);
    wire(SettingsButton, &BottomBarView::ShowSettings);
    wire(FriendButton, &BottomBarView::ShowFriendFeed);
    wire(HomeButton, &BottomBarView::VisitHome);
    wire(ExitHomeButton, &BottomBarView::ExitHome);
}

namespace {

// The first island of the list the rule picks, or none.
template <class Rule>
const Data::IslandData* FindIsland(Data::AdventureConfig* adventures, Rule rule) {
    if (!adventures) return nullptr;
    // Reading the islands throws std::out_of_range when no variant is in force, which is taken as
    // an empty list. Callers either test the result for null or copy the island at once; none
    // keeps the pointer.
    try {
        for (const auto& island : adventures->Islands())
            if (rule(island)) return &island;
    } catch (const std::out_of_range&) {
        // No variant in force: no islands.
    }
    return nullptr;
}

const Data::IslandData* HomeIsland(Data::AdventureConfig* adventures) {
    return FindIsland(adventures, [](const Data::IslandData& i) { return i.AssetName == kHomeIsland; });
}

const Data::IslandData* HubIsland(Data::AdventureConfig* adventures) {
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test: "GameHubNorth" fits and "OldGameHub" doesn't. With several hubs the first in the list
    // wins.
    return FindIsland(adventures, [](const Data::IslandData& i) { return i.AssetName.rfind("GameHub", 0) == 0; });
}

}  // namespace

void BottomBarView::VisitHome() {
    // Without a home island in the config the click does nothing. Otherwise the command gets a
    // copy of the island in the row type of the travel view.
    if (const auto* home = HomeIsland(adventures_.get())) {
        World::IslandTravelView::IslandItemView row;
        row.Data = *home;
        signals_->FireId("VisitIslandCommand", Ui::UserInterfaceSignal{.Data = row});
    }
}

void BottomBarView::ExitHome() {
    // Works like VisitHome, with the hub as the destination.
    if (const auto* hub = HubIsland(adventures_.get())) {
        World::IslandTravelView::IslandItemView row;
        row.Data = *hub;
        signals_->FireId("VisitIslandCommand", Ui::UserInterfaceSignal{.Data = row});
    }
}

// A collection season runs while the collection record names its event.
bool BottomBarView::CollectionEventRuns() const {
    if (!collections_) return false;
    const auto& instance = collections_->Data().ActiveEventInstance;
    // A missing event and an empty event name both mean that no season runs.
    return instance && !instance->empty();
}

// The friends' button shows once social is switched on; the sticker book's once the book is unlocked.
bool BottomBarView::StickerBookActive() const { return stickerBook_ && stickerBook_->IsActive(); }
bool BottomBarView::SocialEnabled() const { return social_ && social_->IsEnabled(); }

void BottomBarView::ShowFriendFeed() {
    // The click asks again whether social is on, rather than relying on the button having been
    // hidden in time.
    if (!SocialEnabled() || !signals_ || !signals_->IsDeclared<Social::SocialFeed::ShowFeedViewSignal>()) return;
    signals_->Fire(Social::SocialFeed::ShowFeedViewSignal{});
}

bool BottomBarView::RewardQueueEmpty() const {
    if (!grids_) return true;
    const auto& boards = grids_->Data().Grids;
    auto it = boards.find(Data::MergeGridState::InventoryKey);
    // A missing inventory grid counts as an empty queue, as does a missing grid record, so neither
    // lights the dot.
    return it == boards.end() || it->second.RewardQueue.empty();
}

bool BottomBarView::IsRewardDotShown() const {
    // The dot points to what waits on the other side. Over the open board it tells of a task that
    // can be completed, and over the island of rewards queued for the board. With a reward queued
    // and no task ready it shows on the island and goes off when the board opens.
    return IsBoardOpen() ? IsTaskComplete.Value() : !IsRewardQueueEmpty.Value();
}

void BottomBarView::RefreshRewardDot() { SetShown(RewardNotification, IsRewardDotShown()); }

void BottomBarView::ToggleIcon() {
    // Taken once before the state changes, since the question would give the opposite answer
    // further down. The method flips whatever state it finds, so it must run once for each toggle.
    const bool closing = IsBoardOpen();
    if (closing) {
        SetRenderers(true);
        InventoryState.SetValue(Closed);
        IsTaskButtonActive.SetValue(true);
    } else {
        // The cameras are dealt with before the state is set, so the capture is asked for before
        // the subscribers of the state change the bar.
        SetRenderers(false);
        InventoryState.SetValue(Open);
        IsTaskButtonActive.SetValue(false);
    }
    // The friends button stands over the island only: over the board the info panel covers its place.
    IsFriendButtonActive.SetValue(SocialEnabled() && !IsBoardOpen());
    IsJournalButtonActive.SetValue(CollectionEventRuns());
    IsStickersButtonActive.SetValue(StickerBookActive());
    // Sent on opening only.
    if (!closing && signals_ && signals_->IsDeclared<Board::MergeGrid::HideInfoPanelSignal>())
        signals_->Fire(Board::MergeGrid::HideInfoPanelSignal{false});
    if (topBar_) topBar_->SetFloatingIconVisibility(!IsBoardOpen());
    IsGridFullAndClosed.SetValue(isGridFull_ && !IsBoardOpen());
    RefreshTravelButtons();
}

void BottomBarView::SetRenderers(bool enabled) {
    if (!GetScene()) return;
    auto& scenes = GetRuntime().Scenes();
    auto* baseObject = scenes.FindWithTag("BaseCamera", true);
    auto* mainObject = scenes.FindWithTag("MainCamera", true);
    auto* base = baseObject ? baseObject->GetComponent<Engine::Camera>() : nullptr;
    auto* main = mainObject ? mainObject->GetComponent<Engine::Camera>() : nullptr;
    // The capture signal has to go out before the main camera is switched off below. It carries
    // the base camera, which is null when no object with that tag has one.
    if (!enabled && signals_ && signals_->IsDeclared<Hud::CameraBackground::CaptureSignal>())
        signals_->Fire(Hud::CameraBackground::CaptureSignal{base});
    if (main) main->SetEnabled(enabled);
}

void BottomBarView::SetButtonsLayer(const std::string& layer, bool overrideSorting) {
    // Both canvases are changed together so the buttons stay on one level. The overrideSorting
    // flag set here is also what ShowMergeGrid reads to tell that the buttons are lifted.
    for (auto* canvas : {InventoryBarCanvas.Get(), JournalBarCanvas.Get()})
        if (canvas) {
            canvas->overrideSorting = overrideSorting;
            canvas->sortingLayerName = layer;
            canvas->sortingOrder = overrideSorting ? kRaisedOrder : 0;
        }
}

void BottomBarView::InventoryVisibility(const InventoryVisibilitySignal& signal) {
    // Only the layer and the state are set, which updates the icon, label and dot; the cameras and
    // the other buttons are left to ToggleIcon.
    SetButtonsLayer(signal.Layer, signal.OverrideSorting);
    InventoryState.SetValue(signal.State);
}

// "UI" is the resting layer: it turns the override off and sets order 0. Any other name lifts the
// buttons to order 50 on that layer.
void BottomBarView::Lift(const std::string& layer) { SetButtonsLayer(layer, layer != "UI"); }

void BottomBarView::ToggleSocialIcon(bool isVisible) {
    // Visibility is only a permission: a feature that is off keeps its button hidden even when
    // isVisible is true.
    IsFriendButtonActive.SetValue(SocialEnabled() && isVisible);
    IsJournalButtonActive.SetValue(isVisible && CollectionEventRuns());
    IsStickersButtonActive.SetValue(isVisible && StickerBookActive());
}

void BottomBarView::ToggleJournalIcon(const ToggleJournalIconSignal& signal) {
    IsJournalButtonActive.SetValue(signal.IsVisible && CollectionEventRuns());
}

void BottomBarView::ShowCollections() {
    // Nothing is sent without a running season or when the collections side hasn't declared its
    // signal.
    if (!CollectionEventRuns() || !signals_ || !signals_->IsDeclared<Collections::ShowCollectionsSignal>()) return;
    signals_->Fire(Collections::ShowCollectionsSignal{});
}

void BottomBarView::ShowStickerBook() {
    if (!StickerBookActive() || !signals_ || !signals_->IsDeclared<Collections::StickerBook::ShowStickerBookSignal>())
        return;
    signals_->Fire(Collections::StickerBook::ShowStickerBookSignal{});
}

// The unseen shards of the current collection's sets.
void BottomBarView::UpdateCollectionBadge() {
    // Only shards whose set belongs to the current collection are counted, so leftovers of another
    // one in the record don't matter. With three unseen shards, two of them from current sets, the
    // badge shows 2. Without a season or a current collection the count stays 0 and the badge is
    // hidden.
    int count = 0;
    const auto* collection = collectionResolver_ ? collectionResolver_->Current() : nullptr;
    if (collections_ && collection && CollectionEventRuns())
        for (const auto& id : collections_->Data().UnseenShards)
            count += collection->SetIds().contains(Data::CollectionState::GetSetId(id)) ? 1 : 0;
    ShowCollectionBadge.SetValue(count > 0);
    CollectionBadgeCount.SetValue(std::to_string(count));
}

void BottomBarView::UpdateStickerBookAvailable() {
    // This path can only turn the button on. If the book is unlocked while the board is open the
    // value stays false, and a later toggle or call works it out again.
    if (IsStickersButtonActive.Value()) return;
    IsStickersButtonActive.SetValue(StickerBookActive() && !IsBoardOpen());
}

// Home from anywhere else, back to the hub from home; neither over the open board, whose
// storage button takes their place.
void BottomBarView::RefreshTravelButtons() {
    const bool onIsland = !IsBoardOpen();
    // Uses the isInterior_ flag that UpdateDecorationBar worked out last, so a change of island
    // has to pass through there first. A button whose destination isn't in the config stays
    // hidden.
    SetShown(HomeButton, onIsland && !isInterior_ && HomeIsland(adventures_.get()));
    SetShown(ExitHomeButton, onIsland && isInterior_ && HubIsland(adventures_.get()));
}

void BottomBarView::UpdateDecorationBar() {
    bool interior = false;
    if (adventures_ && player_) {
        try {
            const auto& islands = adventures_->Islands();
            for (std::size_t i = 0; i < islands.size(); ++i)
                if (islands[i].AssetName == kHomeIsland) {
                    // The current land is an index into the island list: with the home island at
                    // index 3, the player is at home when CurrentLand is 3. Without a config, a
                    // player record or a matching island the answer stays no.
                    interior = player_->Data().CurrentLand == static_cast<int>(i);
                    break;
                }
        } catch (const std::out_of_range&) {
            // No variant in force: no islands, never at home.
        }
    }
    isInterior_ = interior;
    RefreshTravelButtons();
    // The decoration button belongs to the home island, and shows once there is a decoration
    // view for it to open (the decorations are not part of every build).
    SetShown(DecorationButton, isInterior_ && !Ui::ViewType::Named("DecorationView").IsEmpty());
    SetShown(DecorationShopButton, isInterior_ && !Ui::ViewType::Named(DecorationShopViewName).IsEmpty());
    // The task cards show on other islands and make way on the home island.
    if (signals_ && signals_->IsDeclared<Orders::TaskCardView::VisibilitySignal>())
        signals_->Fire(Orders::TaskCardView::VisibilitySignal{!isInterior_, false});
    // The rest only cleans up after decorating, which has no place to go on once the player is
    // away from home.
    if (isInterior_) return;
    // Leaving the home island while decorating ends the mode; the side tabs it hid come back,
    // unless a board covers the screen.
    const bool wasDecorating = decorationEnabled_ || IsDecorationMode.Value();
    IsDecorationMode.SetValue(false);
    // Cleared before the hide signal goes out, so that the view's closing word finds the flag down
    // and DecorationViewClosed does nothing.
    decorationEnabled_ = false;
    FireView("DecorationView", false);
    if (wasDecorating && !IsBoardOpen() && signals_ && signals_->IsDeclared<Ui::TabManagerView::TabVisibilitySignal>())
        signals_->Fire(Ui::TabManagerView::TabVisibilitySignal{true});
}

void BottomBarView::ToggleBuildMode() {
    // Two flags change together here: the mode hides the main strip, while decorationEnabled_ in
    // ToggleDecorations records whether the view is open.
    IsDecorationMode.SetValue(!IsDecorationMode.Value());
    ToggleDecorations();
}

void BottomBarView::ShowDecorationShop() { FireView(DecorationShopViewName, true); }

void BottomBarView::ToggleDecorations() {
    // The state flips first: the view's hiding tells the bar it closed, which it then knows.
    const bool opening = !decorationEnabled_;
    decorationEnabled_ = opening;
    FireView("DecorationView", opening);
    // The cards and side tabs do the opposite of the view: they go when it opens and return when
    // it closes.
    ShowAroundDecorations(!opening);
}

void BottomBarView::DecorationViewClosed() {
    if (!decorationEnabled_) return;  // the bar closed it itself
    // The flags are set directly and not through ToggleBuildMode, which would send another hide
    // signal to a view that has already closed.
    decorationEnabled_ = false;
    IsDecorationMode.SetValue(false);
    ShowAroundDecorations(true);
}

void BottomBarView::ShowAroundDecorations(bool visible) {
    // Each signal is checked on its own, so a scene with only the cards or only the tabs still
    // gets its part.
    if (signals_ && signals_->IsDeclared<Orders::TaskCardView::VisibilitySignal>())
        signals_->Fire(Orders::TaskCardView::VisibilitySignal{visible, false});
    if (signals_ && signals_->IsDeclared<Ui::TabManagerView::TabVisibilitySignal>())
        signals_->Fire(Ui::TabManagerView::TabVisibilitySignal{visible});
}

void BottomBarView::FireView(const char* name, bool show) {
    // The view is looked up by name, so the bar needs no type of it; a name that isn't known gives
    // an empty type and the call does nothing.
    auto type = Ui::ViewType::Named(name);
    if (type.IsEmpty() || !signals_) return;  // that view is not part of this build yet
    if (show) {
        Ui::SignalView::ShowViewSignal signal;
        signal.ViewToShow = type;
        signals_->Fire(signal);
    } else {
        Ui::SignalView::HideViewSignal signal;
        signal.ViewToHide = type;
        signals_->Fire(signal);
    }
}

void BottomBarView::ShowMergeGrid() {
    // Lifted above a popup by a reward animation, the button does nothing.
    if (auto* canvas = InventoryBarCanvas.Get(); canvas && canvas->overrideSorting) return;
    ShowMergeGridWithFocus(std::nullopt);
}

void BottomBarView::ShowMergeGridWithFocus(std::optional<std::string> focusTaskId) {
    if (!signals_) return;
    // Only the exact state Closed opens the board; any other state asks to hide it. The focus task
    // matters only for opening. The icon doesn't change here but when the toggling signal comes
    // back to ToggleIcon.
    if (InventoryState.Value() == Closed)
        signals_->Fire(Board::MergeArea::ShowInventorySignal{std::move(focusTaskId)});
    else
        signals_->Fire(Board::MergeArea::HideSignal{});
}

void BottomBarView::ShowTasks() {
    if (tasks_) {
        // The task list, while the island has a task left.
        for (const auto& card : tasks_->AvailableTaskList()) {
            // Empty entries and cards of other types are passed over. The first real task is
            // enough to open the list and return, so the notice below is reached only when there
            // is none, or no task registry.
            if (!card || card->Type != Orders::TaskCardInfo::TaskType::Task) continue;
            if (signals_)
                signals_->Fire(Ui::SignalView::ShowViewSignal{.ViewToShow = Ui::ViewType::Of<Tasks::TaskListView>()});
            return;
        }
    }
    // Nothing left to do: the end-of-content notice, with its text keys.
    ++endOfContentShown_;
    if (signals_)
        signals_->Fire(Ui::SignalView::ShowViewSignal{.ViewToShow = Ui::ViewType::Of<Rewards::ContentEndView>(),
                                                      .Data = std::any(Rewards::ContentEndView::ContentEndData{})});
    // Reported only with the end-of-content notice, not when the task list opens.
    if (analytics_) analytics_->SendEvent("ScreenView", {{"Type", "Message"}, {"Reason", "EndOfContentTaskButton"}});
}

void BottomBarView::ShowShop() {
    // The second argument tells the shop side that the request came from this bar.
    if (shops_) shops_->OpenShop(Rewards::IShops::GeneralShop, "BottomBar");
}

void BottomBarView::ShowGemStore() {
    if (shops_) shops_->OpenShop(Rewards::IShops::GemShop, "BottomBar");
}

// The same view name decides in BindValues whether the settings button can show at all.
void BottomBarView::ShowSettings() { FireView(TopBarView::SettingsViewName, true); }

void BottomBarView::ShowAchievements() { FireView(TopBarView::AchievementsViewName, true); }

void BottomBarView::ShowResearch() { signals_->Fire(Producers::ProducerUpgradeCommands::ShowProducersViewSignal{}); }

Engine::Vec2 BottomBarView::PositionOf(const Engine::Ref<Engine::GameObject>& object) const {
    // Falls back step by step: the centre of the object, then the centre of the whole bar, then a
    // default vector. Callers therefore get a point even when the icon is missing.
    if (auto* o = object.Get())
        if (auto at = Rewards::ScreenPoints::CenterOf(*o)) return *at;
    if (auto* o = Owner())
        if (auto at = Rewards::ScreenPoints::CenterOf(*o)) return *at;
    return {};
}

Engine::Vec2 BottomBarView::InventoryIconPosition() const {
    // Picks the icon that the bindings currently show, so that the point belongs to the visible
    // one.
    return PositionOf(IsInventoryGrid.Value() ? InventoryIcon : ReturnHomeIcon);
}

// Without a usable icon this gives the bar's own centre, through the fallback in PositionOf.
Engine::Vec2 BottomBarView::CollectionsIconPosition() const { return PositionOf(CollectionsIcon); }

}  // namespace Pebblefen::Hud
