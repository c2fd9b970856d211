/*
 * Shows the list of islands and turns taps on its rows into travel commands. SetData replaces
 * IslandList, and Draw then fits the row objects to it, making new ones only when the list has
 * outgrown them. A row's buttons remember their index, not their island, so a tap acts on the item
 * that stands at that index at that moment. The click methods check the range and the flags before
 * Fire sends the item.
 */
#include "world/travel/IslandTravelView.h"

#include <stdexcept>

#include "core/ILocalizedTextProvider.h"
#include "framework/ui/ViewChildren.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/DynamicViewPresenter.h"
#include "ui/UserInterfaceSignal.h"

namespace Pebblefen::World {

PF_SIGNAL_VIEW(IslandTravelView, "IslandTravelView", .Base<Ui::DefaultWindowView>());

// The order of the tests decides. A row both completed and visitable reads "Completed", and
// CanAffordExplore counts only when CanExplore is set, so a row with maps enough but not yet its
// turn reads "Locked".
IslandTravelView::Status IslandTravelView::StatusOf(const IslandItemView& row) {
    if (row.IsCompleted) return {"TRAVEL_ROW_COMPLETED", "Completed"};
    if (row.CanVisit) return {"TRAVEL_ROW_EXPLORED", "Explored"};
    if (row.CanExplore)
        return row.CanAffordExplore ? Status{"TRAVEL_LIST_READY", "Ready to explore"}
                                    : Status{"TRAVEL_LIST_NEEDS_MAPS", "Needs more maps"};
    return {"TRAVEL_LIST_LOCKED", "Locked"};
}

std::string IslandTravelView::Text(const std::string& key, const std::string& fallback) const {
    if (!texts_) return fallback;
    std::string text = texts_->GetLocalString(key);
    // An empty text, or one starting with '$', counts as missing. The empty test must come first,
    // since front() on an empty string is undefined.
    return text.empty() || text.front() == '$' ? fallback : text;
}

std::vector<IslandTravelView::IslandItemView> IslandTravelView::PreviewRows() {
    auto row = [](const char* name, bool locked, bool explore, bool afford, bool visit) {
        IslandItemView item;
        item.IsLocked = locked;
        item.CanExplore = explore;
        item.CanAffordExplore = afford;
        item.CanVisit = visit;
        item.Data.AssetName = item.Data.IslandName = name;
        return item;
    };
    return {row("Island01", false, false, false, true), row("Island02", false, true, true, false),
            row("Island03", false, true, false, false), row("Island04", true, false, false, false)};
}

void IslandTravelView::Construct(Di::Optional<Core::ILocalizedTextProvider> texts,
                                 std::shared_ptr<Di::SignalBus> signals,
                                 std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                                 std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                                 std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                                 Di::Optional<Engine::Tweener> tweener) {
    texts_ = texts.Shared();
    // The base takes its arguments in another order than this method, with the signal bus third.
    // Only the texts are kept here.
    Ui::SignalView::Construct(std::move(overlayView), std::move(viewDisplayManager), std::move(signals),
                              std::move(viewPresenter), std::move(tweener));
}

void IslandTravelView::SetDefaultValues() {
    IslandList = PreviewRows();
    WindowTitle = Text("TRAVEL_LIST_TITLE", "Islands");
    Refresh();
    Draw();
}

void IslandTravelView::Initialize() {
    WindowTitle = Text("TRAVEL_LIST_TITLE", "Islands");
    // The returned child is not used. The call is there to demand the list container before the
    // base class initializes.
    Framework::Ui::RequireChild(*this, ListPath);
    Ui::DefaultWindowView::Initialize();
}

void IslandTravelView::SetData(const std::any& data) {
    // The type is tested before IslandList is touched, so a call that throws leaves the earlier
    // rows in place.
    const auto* rows = std::any_cast<std::vector<IslandItemView>>(&data);
    if (!rows) throw std::invalid_argument("IslandTravelView expects a list of IslandItemView rows");
    IslandList = *rows;
    Draw();
}

void IslandTravelView::Draw() {
    if (!Owner()) return;
    auto& list = Framework::Ui::RequireChild(*this, ListPath);
    // Row objects are added but never removed. Going from 4 islands to 2 hides objects 2 and 3,
    // and a later list of 5 reuses all four and makes one more. Listeners are attached here, once
    // per object; attached in the loop below, they would pile up with each draw and one tap would
    // fire several commands.
    while (rows_.size() < IslandList.size()) {
        // Taken before the push_back, so it equals the object's place in rows_ and, while shown,
        // its item's place in IslandList.
        const int index = static_cast<int>(rows_.size());
        auto& row = GetRuntime().Scenes().Instantiate(RowTemplate, &list);
        row.SetName("Island" + std::to_string(index));
        if (auto* visit = row.Find("Visit"))
            if (auto* button = visit->GetComponent<Engine::Button>())
                button->onClick.AddListener([this, index] { ClickVisit(index); }, Lifetime());
        if (auto* explore = row.Find("Explore"))
            if (auto* button = explore->GetComponent<Engine::Button>())
                button->onClick.AddListener([this, index] { ClickExplore(index); }, Lifetime());
        rows_.push_back(&row);
    }
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        auto& row = *rows_[i];
        const bool shown = i < IslandList.size();
        row.SetActive(shown);
        // A surplus object has no item at its index, so nothing below may run for it.
        if (!shown) continue;
        const auto& item = IslandList[i];
        if (auto* picture = row.Find("Thumbnail"))
            if (auto* image = picture->GetComponent<Engine::Image>()) {
                image->sprite = item.Data.Thumbnail;
                // Both colours are written because a reused object may still carry the tint of the
                // island it showed before.
                image->color = item.IsLocked ? Engine::Color{0.45f, 0.45f, 0.5f, 1} : Engine::Color::White();
            }
        if (auto* name = row.Find("Name"))
            if (auto* text = name->GetComponent<Engine::Text>())
                text->text = Text("ISLAND_NAME_" + item.Data.IslandName, item.Data.IslandName);
        if (auto* status = row.Find("Status"))
            if (auto* text = status->GetComponent<Engine::Text>()) {
                const Status state = StatusOf(item);
                text->text = Text(state.Key, state.Fallback);
            }
        if (auto* visit = row.Find("Visit")) visit->SetActive(item.CanVisit);
        // Explore stays visible but greyed out while the maps fall short, and is hidden altogether
        // when it is not the row's turn.
        if (auto* explore = row.Find("Explore")) {
            explore->SetActive(item.CanExplore);
            if (auto* button = explore->GetComponent<Engine::Button>()) button->interactable = item.CanAffordExplore;
        }
    }
}

// The index is not checked here; both callers do that first. The payload is an IslandItemView, the
// type the travel commands look for first.
void IslandTravelView::Fire(const char* command, int index) {
    if (!Signals()) return;
    Signals()->FireId(command, Ui::UserInterfaceSignal{.Source = SelfRef<Framework::Ui::DeclarativeView>(),
                                                       .Data = IslandList[static_cast<std::size_t>(index)]});
}

void IslandTravelView::ClickVisit(int index) {
    // The list may have become shorter since the listener was given its index, and the method can
    // also be called from outside.
    if (index < 0 || index >= static_cast<int>(IslandList.size())) return;
    if (!IslandList[static_cast<std::size_t>(index)].CanVisit) return;
    Fire("VisitIslandCommand", index);
}

void IslandTravelView::ClickExplore(int index) {
    if (index < 0 || index >= static_cast<int>(IslandList.size())) return;
    const auto& row = IslandList[static_cast<std::size_t>(index)];
    // Repeats what the button's state already shows, so that a direct call obeys the same rule.
    if (!row.CanExplore || !row.CanAffordExplore) return;
    Fire("ExploreIslandCommand", index);
}

}  // namespace Pebblefen::World
