/*
 * Fills the travel map from the ViewData it is sent and turns each data row into a display item,
 * newest island first, while the data itself stays in island order. Row buttons carry the data
 * index, so clicks reach the right island although the display is reversed. A click fires a travel
 * command on the signal bus. An update signal then brings one changed row back, which is replaced
 * in place with the scroll height kept. The selected index, the stored data rows and the window's
 * rest position are the state these steps share.
 */
#include "world/travel/RadialTravelView.h"

#include <algorithm>

#include "core/ILocalizedTextProvider.h"
#include "data/AdventureConfig.h"
#include "data/GameData.h"
#include "data/records/PlayerState.h"
#include "framework/data/ISaveManager.h"
#include "framework/ui/ViewChildren.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "ui/CustomClouds.h"
#include "ui/DynamicViewPresenter.h"
#include "ui/UserInterfaceSignal.h"
#include "world/spawners/ItemCacheLocator.h"
#include "world/travel/IActiveAdventure.h"
#include "world/travel/RadialIslandListItem.h"

namespace Pebblefen::World {

PF_SIGNAL_VIEW(RadialTravelView, "RadialTravelView");

void RadialTravelView::Construct(
    std::shared_ptr<Ui::BindingContext> ctx, Di::Optional<Data::GameData> gameData,
    std::shared_ptr<Data::AdventureConfig> adventureConfig, Di::Optional<IActiveAdventure> adventure,
    std::shared_ptr<PlayerRecord> playerState, Di::Optional<ItemCacheLocator> itemCaches,
    Di::Optional<Core::ILocalizedTextProvider> texts, std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
    std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager, std::shared_ptr<Di::SignalBus> signals,
    std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter, std::shared_ptr<Engine::Tweener> tweener) {
    // The shared pointers are copied into members first, because the base Construct at the end
    // takes the same arguments by move. Optional services may be null here, and the code that uses
    // them checks for that.
    gameData_ = gameData.Shared();
    adventureConfig_ = std::move(adventureConfig);
    adventure_ = adventure.Shared();
    player_ = std::move(playerState);
    itemCaches_ = itemCaches.Shared();
    texts_ = texts.Shared();
    signals_ = signals;
    tweener_ = tweener;
    // Heard while the map exists; let go of when it is destroyed (the bus outlives every view).
    updateIsland_ =
        signals_->Subscribe<UpdateIslandSignal>([this](const UpdateIslandSignal& s) { OnUpdateIslandSignal(s); });
    Ui::BindableSignalView::Construct(std::move(ctx), std::move(overlayView), std::move(viewDisplayManager),
                                      std::move(signals), std::move(viewPresenter), std::move(tweener));
}

void RadialTravelView::OnDestroy() {
    // Lets go of the signal and the running slide before the base class tears down, since the
    // signal handler captures this view and the slide's setter holds a raw pointer to the window's
    // transform.
    updateIsland_ = {};
    if (tweener_ && slide_.IsValid()) tweener_->Kill(slide_);
    Ui::BindableSignalView::OnDestroy();
}

std::string RadialTravelView::Text(const char* key, const char* fallback) const {
    if (!texts_) return fallback;
    std::string text = texts_->GetLocalString(key);
    // A result starting with '$' counts as a missing translation and gives the fallback; an empty
    // result is returned as it is. With no text provider the fallback is used too.
    return !text.empty() && text.front() == '$' ? std::string(fallback) : text;
}

// ---- Data ---------------------------------------------------------------------------------------

void RadialTravelView::SetData(const std::any& data) {
    // The pointer form of any_cast gives null for a wrong type instead of throwing. The check
    // comes before any member is written, so bad data leaves the map as it was.
    const auto* view = std::any_cast<ViewData>(&data);
    if (!view) {
        Engine::Log::Error("RadialTravelView was given no ViewData");
        return;
    }
    currentLand_ = view->CurrentLand;
    itemData_ = view->Rows;
    animate_ = view->Animate;
    std::vector<IslandListItem> items;
    if (itemData_.empty()) {
        const bool noAdventure = !adventure_ || !adventure_->ActiveAdventure();
        NoIslandsMessageText.SetValue(noAdventure ? Text("TRAVEL_MAP_COMING_SOON", ComingSoonMessage)
                                                  : Text("TRAVEL_MAP_NEXT_ISLAND", NextIslandMessage));
        ShowNoIslandsMessage.SetValue(true);
    } else {
        ShowNoIslandsMessage.SetValue(false);
        for (std::size_t i = 0; i < itemData_.size(); ++i) {
            const int index = static_cast<int>(i);
            // Inserting at the front reverses the order: data rows 0, 1, 2 are shown as 2, 1, 0.
            // The side follows the data index, not the display position, so even rows are Left and
            // odd rows Right, and an island keeps its side when a later one is added above it.
            items.insert(items.begin(), RefreshIslandComponent(index, IslandListItem{}, itemData_[i],
                                                               index % 2 == 1 ? Alignment::Right : Alignment::Left));
        }
        // Nothing to explore with the maps in hand and nothing open to play: the next locked
        // island (the highest, first in the list) tells the player maps open it.
        const bool anyAffordable =
            std::any_of(itemData_.begin(), itemData_.end(), [](const auto& row) { return row.CanAffordExplore; });
        // An open row is one that is neither locked nor completed. One such row, or one affordable
        // row, is enough to keep the map hint away.
        const bool anyOpen = std::any_of(itemData_.begin(), itemData_.end(),
                                         [](const auto& row) { return !row.IsLocked && !row.IsCompleted; });
        if (!anyAffordable && !anyOpen)
            for (auto& item : items)
                if (item.IsLocked) {
                    item.ShowMapMessage = true;
                    break;
                }
    }
    IslandComponents.Replace(std::move(items));
    // The selection must be settled before the scroll at the end reads it. With no rows it keeps
    // its old value, which does no harm because the users of the index check for an empty list or
    // a bad index first.
    if (!itemData_.empty()) RefreshSelectedItem();
    if (animate_)
        SlideIn();
    else
        SettleWindow();
    // Land 0 is the hub, so Home is hidden there. The land comes from the player's record here,
    // while the "you are here" mark uses the one sent in ViewData.
    HomeButtonAvailable.SetValue(player_ && player_->Data().CurrentLand != 0);
    ScrollToSelected();
}

RadialTravelView::IslandListItem RadialTravelView::RefreshIslandComponent(int index, const IslandListItem& item,
                                                                          const IslandTravelView::IslandItemView& row,
                                                                          Alignment alignment) {
    // Builds the item from scratch out of the data row. Only the map hint is taken from the
    // replaced item, so other display state set on the old one is lost.
    IslandListItem next;
    next.Thumbnail = row.Data.Thumbnail;
    next.CanExplore = row.CanExplore;
    next.CanVisit = row.CanVisit;
    next.IsCompleted = row.IsCompleted;
    next.IsLocked = row.IsLocked;
    next.CanAffordExplore = row.CanAffordExplore;
    next.IslandName = row.Data.IslandName;
    if (itemCaches_) {
        const auto cache = itemCaches_->GetCache(row.Data.AssetName);
        // Either half of the pair is enough to mark a waiting cache: a value in the first, or a
        // second that differs from the default Vector3Int.
        next.IsResearchActive = cache.first.has_value() || cache.second != Data::Vector3Int{};
    }
    // The island the player stands on, by name: a hidden island between the shown ones (the
    // player's home) leaves the rows' positions and the land indices apart.
    const auto& islands = adventureConfig_ ? adventureConfig_->Islands() : std::vector<Data::IslandData>{};
    // The range check comes first, so a negative or too large land index marks no row instead of
    // reading past the list.
    next.IsHere = currentLand_ >= 0 && currentLand_ < static_cast<int>(islands.size()) &&
                  islands[static_cast<std::size_t>(currentLand_)].AssetName == row.Data.AssetName;
    next.Alignment = alignment;
    next.ExploreTutorialTag = "ExploreButton" + std::to_string(index);
    next.VisitTutorialTag = "VisitButton" + std::to_string(index);
    // The hint survives a refresh only while the row stays locked. SetData passes a fresh item, so
    // there the hint starts off and is set afterwards on one row at most.
    next.ShowMapMessage = item.ShowMapMessage && row.IsLocked;
    // The callbacks keep the data index, not the display position: with three rows, the top row
    // calls ClickView(2). They stay right as long as the order of itemData_ matches the list built
    // from it.
    next.OnClickView = [this, index] { ClickView(index); };
    next.OnClickExplore = [this, index] { ClickExplore(index); };
    return next;
}

void RadialTravelView::RefreshSelectedItem() {
    // Row 0 is the answer when the loop finds nothing, so the index is valid for any list that
    // isn't empty.
    selectedIndex_ = 0;
    for (std::size_t i = 0; i < itemData_.size(); ++i)
        if (!itemData_[i].IsCompleted) {
            selectedIndex_ = static_cast<int>(i);
            return;
        }
}

void RadialTravelView::OnUpdateIslandSignal(const UpdateIslandSignal& signal) {
    const auto found = std::find_if(itemData_.begin(), itemData_.end(), [&](const auto& row) {
        return row.Data.AssetName == signal.Island.Data.AssetName;
    });
    // An update for an island that isn't on the map is ignored.
    if (found == itemData_.end()) return;
    const int dataIndex = static_cast<int>(found - itemData_.begin());
    auto* scroll = Scroll();
    // Read before the row is replaced and written back at the end, so the player stays at the same
    // height. Only y is restored; x is set to the middle.
    const Engine::Vec2 kept = scroll ? scroll->NormalizedPosition() : Engine::Vec2{};
    *found = signal.Island;
    // The display position is looked up by name, because the list runs opposite to the data: of
    // three rows, data row 2 is display row 0. The data index is still what the new callbacks
    // need.
    const int shown = IslandComponents.FindIndex(
        [&](const IslandListItem& item) { return item.IslandName == signal.Island.Data.IslandName; });
    if (shown >= 0) {
        // The row's cloud cover bursts before the row shows the island open.
        if (auto* clouds = CloudsOfRow(shown)) clouds->AnimateClear();
        // Taken by value, since Set overwrites the entry while its side and hint are still needed
        // for the new item.
        const IslandListItem old = IslandComponents[shown];
        IslandComponents.Set(shown, RefreshIslandComponent(dataIndex, old, *found, old.Alignment));
    }
    RefreshSelectedItem();
    if (scroll) scroll->SetNormalizedPosition({0.5f, kept.y});
}

// ---- Scene --------------------------------------------------------------------------------------

Engine::ScrollRect* RadialTravelView::Scroll() const {
    auto* islands = Owner() ? Owner()->Find(std::string(WindowPath) + "/Islands") : nullptr;
    return islands ? islands->GetComponent<Engine::ScrollRect>() : nullptr;
}

Ui::CustomClouds* RadialTravelView::CloudsOfRow(int index) const {
    auto* list = Owner() ? Owner()->Find(ListPath) : nullptr;
    if (!list) return nullptr;
    // The rows follow the template, the list's first child, in display order.
    int row = 0;
    bool first = true;
    for (const auto& child : list->Children()) {
        if (first) {
            first = false;
            continue;
        }
        // Inactive children don't use up a position: with the template, an inactive row and two
        // active rows, index 1 is the second active one.
        if (!child->ActiveSelf()) continue;
        if (row++ != index) continue;
        auto found = child->GetComponentsInChildren<Ui::CustomClouds>(true);
        return found.empty() ? nullptr : found.front();
    }
    return nullptr;
}

void RadialTravelView::ScrollToSelected() {
    auto* scroll = Scroll();
    // Nothing to divide by when the list is empty.
    if (!scroll || itemData_.empty()) return;
    const auto n = static_cast<float>(itemData_.size());
    // Half a row is taken off the selected row's share of the height. With 4 rows, row 2 gives 0.5
    // - 0.125 = 0.375, and row 0 gives -0.125, which is clamped to 0.
    const float position = static_cast<float>(selectedIndex_) / n - 0.5f / n;
    scroll->SetNormalizedPosition({scroll->NormalizedPosition().x, std::clamp(position, 0.0f, 1.0f)});
}

void RadialTravelView::SlideIn() {
    auto* window = Owner() ? Owner()->Find(WindowPath) : nullptr;
    if (!window || !tweener_) return;
    auto& transform = window->GetTransform();
    // The rest position is stored once, before the window is first moved. Reading it again during
    // a slide would take a halfway point as the window's place.
    if (!windowRest_) windowRest_ = transform.anchoredPosition;
    const Engine::Vec2 rest = *windowRest_;
    // A slide still running must stop first, or two tweens would write the same position.
    if (slide_.IsValid()) tweener_->Kill(slide_);
    // Up from below the screen's middle into its place.
    transform.anchoredPosition = {rest.x, rest.y - SlideDistance};
    Engine::Transform* moved = &transform;
    slide_ = tweener_->To([moved] { return moved->anchoredPosition; },
                          [moved](Engine::Vec2 at) { moved->anchoredPosition = at; }, rest, SlideSeconds, *window);
}

void RadialTravelView::SettleWindow() {
    auto* window = Owner() ? Owner()->Find(WindowPath) : nullptr;
    if (!window) return;
    // The slide is stopped before the position is set, otherwise its next step would move the
    // window again. If the window never slid, there is no stored position and it is already in
    // place.
    if (tweener_ && slide_.IsValid()) tweener_->Kill(slide_);
    if (windowRest_) window->GetTransform().anchoredPosition = *windowRest_;
}

void RadialTravelView::Start() {
    // Each child is looked up and skipped when absent, so a template without a title or a Home
    // label still starts.
    if (auto* window = Owner() ? Owner()->Find(WindowPath) : nullptr) {
        auto wire = [&](const char* path, std::function<void()> onClick) {
            if (auto* object = window->Find(path))
                if (auto* button = object->GetComponent<Engine::Button>())
                    button->onClick.AddListener(std::move(onClick), Lifetime());
        };
        wire("Close", [this] { CloseClick(); });
        wire("Home", [this] { HomeClick(); });
        if (auto* title = window->Find("Title"))
            if (auto* text = title->GetComponent<Engine::Text>()) text->text = Text("TRAVEL_MAP_TITLE", "Travel");
        if (auto* home = window->Find("Home/Label"))
            if (auto* text = home->GetComponent<Engine::Text>()) text->text = Text("TRAVEL_MAP_HOME", "Home");
    }
    Ui::BindableSignalView::Start();
    ScrollToSelected();
}

void RadialTravelView::SetupBindings() {
    auto* window = Owner() ? Owner()->Find(WindowPath) : nullptr;
    // The lines below use the window unchecked, so they rely on this call not returning.
    if (!window) Framework::Ui::FailMissingPart(*this, "child 'Window'");
    BindActive(HomeButtonAvailable, window->Find("Home"));
    BindActive(ShowNoIslandsMessage, window->Find("Message"));
    auto* message = window->Find("Message");
    BindText(NoIslandsMessageText, message ? message->GetComponent<Engine::Text>() : nullptr);
    auto* list = Owner()->Find(ListPath);
    if (!list) Framework::Ui::FailMissingPart(*this, std::string("child '") + ListPath + "'");
    // Each row is named by its display position ("Island0" at the top), so tutorials and
    // automation find a row's buttons.
    BindList<IslandListItem>(IslandComponents, list,
                             [](Engine::GameObject& row, const IslandListItem& item, int index) {
                                 row.SetName("Island" + std::to_string(index));
                                 if (auto* view = row.GetComponent<RadialIslandListItem>()) view->Bind(item);
                             });
}

// ---- Buttons ------------------------------------------------------------------------------------

void RadialTravelView::Fire(const char* command, const IslandTravelView::IslandItemView& row) {
    signals_->FireId(command, Ui::UserInterfaceSignal{.Data = row});
}

void RadialTravelView::TravelClick() {
    if (itemData_.empty()) return;
    // The row is copied before Close, so the command's data doesn't depend on the list once the
    // map is closing.
    const auto row = itemData_[static_cast<std::size_t>(std::clamp(selectedIndex_, 0, int(itemData_.size()) - 1))];
    Close();
    Fire("VisitIslandCommand", row);
}

void RadialTravelView::ClickView(int index) {
    if (index < 0 || index >= static_cast<int>(itemData_.size())) return;
    // Visiting selects the row first, since TravelClick takes its island from the selection.
    selectedIndex_ = index;
    TravelClick();
}

void RadialTravelView::HomeClick() {
    if (!adventureConfig_ || adventureConfig_->Islands().empty()) {
        Engine::Log::Error("RadialTravelView: there is no hub to sail home to");
        return;
    }
    // Only the island's data is filled in; the row's other fields keep their defaults.
    IslandTravelView::IslandItemView hub;
    hub.Data = adventureConfig_->Islands().front();
    Close();
    Fire("VisitIslandCommand", hub);
}

void RadialTravelView::ClickExplore(int index) {
    if (index < 0 || index >= static_cast<int>(itemData_.size())) return;
    // The map isn't closed here, so the row can be refreshed when the update signal arrives.
    Fire("ExploreIslandCommand", itemData_[static_cast<std::size_t>(index)]);
}

void RadialTravelView::ExploreClick() { ClickExplore(selectedIndex_); }

void RadialTravelView::CloseClick() { Close(); }

}  // namespace Pebblefen::World
