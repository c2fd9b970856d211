/*
 * Builds a list of tome entries from the game data and the player's research record, keeps one of
 * them picked and copies the result into the window's widgets. SetData fills Items and picks the
 * first entry; later taps go through ToggleSelected. Both change the bound values first and then
 * call Draw, which reads those values and changes none of them.
 */
#include "world/research/ResearchCatalogView.h"

#include <stdexcept>

#include "core/ILocalizedTextProvider.h"
#include "data/CraftBuildingData.h"
#include "data/GameData.h"
#include "data/records/ResearchState.h"
#include "framework/ui/ViewChildren.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/DynamicViewPresenter.h"

namespace Pebblefen::World {

using Framework::Ui::RequireChild;
using Framework::Ui::RequireChildComponent;

namespace {
std::string EntryPath(int i) { return "Window/Tomes/Tome" + std::to_string(i); }
}  // namespace

std::vector<ResearchCatalogView::ResearchCatalogItem> ResearchCatalogView::CatalogEntries(
    const Data::ResearchTiersData& tiers, const Data::ResearchState& state, const std::string& lockedTome) {
    // Two lists keep the tomes' order within each group: with tomes A, B, C and just B received,
    // the result is B, A, C.
    std::vector<ResearchCatalogItem> unlocked, locked;
    for (const auto& tier : tiers.Tiers) {
        ResearchCatalogItem entry;
        const bool has = state.HasTome(tier.CachedName);
        entry.IsLocked = !has;
        entry.Icon = has ? tier.Icon : lockedTome;
        // Title and description are copied as they stand in the data; they pass through Text()
        // when shown.
        entry.Title = tier.Title;
        entry.Description = tier.Description;
        entry.Color = has ? Engine::Color::White() : Engine::Color{1, 1, 1, 0.25f};
        // Points into `tiers`, so that list must outlive the entries and must not be moved or
        // resized meanwhile.
        entry.Data = &tier;
        (has ? unlocked : locked).push_back(std::move(entry));
    }
    unlocked.insert(unlocked.end(), locked.begin(), locked.end());
    return unlocked;
}

void ResearchCatalogView::Construct(std::shared_ptr<Data::GameData> gameData,
                                    Di::Optional<Core::ILocalizedTextProvider> textProvider,
                                    std::shared_ptr<Di::SignalBus> signals,
                                    std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                                    std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                                    std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                                    Di::Optional<Engine::Tweener> tweener) {
    gameData_ = std::move(gameData);
    texts_ = textProvider.Shared();
    Ui::SignalView::Construct(std::move(overlayView), std::move(viewDisplayManager), std::move(signals),
                              std::move(viewPresenter), std::move(tweener));
}

void ResearchCatalogView::Initialize() {
    WindowTitle = "Tome catalog";
    // The listeners hold a slot number, not an entry, so they are wired once and still fit after
    // SetData replaces Items. A tap on a slot with no entry is turned away by the range check in
    // ToggleSelected.
    for (int i = 0; i < Entries; ++i)
        RequireChildComponent<Engine::Button>(*this, EntryPath(i))
            .onClick.AddListener([this, i] { ToggleSelected(i); }, Lifetime());
    Ui::DefaultWindowView::Initialize();
}

void ResearchCatalogView::SetData(const std::any& data) {
    // The cast matches the exact type: a pointer to a const record fails too. A wrong type and a
    // null record end in the same exception, before any member is changed.
    const auto* state = std::any_cast<Data::ResearchState*>(&data);
    if (!state || !*state) throw std::invalid_argument("Data cannot be null. Expected ResearchState.");
    Items = gameData_ ? CatalogEntries(gameData_->ResearchTiers, **state, gameData_->LockedTome)
                      : std::vector<ResearchCatalogItem>{};
    ShowSummary = false;
    CanApply = false;
    // Must come before ToggleSelected(0): an old pick of 0 would make that call return early, and
    // any other old number would be used on the new, perhaps shorter, list.
    selected_.reset();
    if (!Items.empty()) ToggleSelected(0);
    // Needed for an empty list, where ToggleSelected did not run.
    Draw();
}

void ResearchCatalogView::ToggleSelected(int entry) {
    // Another tap on the picked entry keeps it picked. With nothing picked yet the comparison is
    // false, so entry 0 passes.
    if (entry < 0 || entry >= static_cast<int>(Items.size()) || selected_ == entry) return;
    if (selected_) Items[static_cast<std::size_t>(*selected_)].IsSelected = false;
    auto& item = Items[static_cast<std::size_t>(entry)];
    item.IsSelected = !item.IsSelected;
    selected_ = entry;
    SelectedItem = item.Icon;
    ItemTitle = Text(item.Title);
    ItemDescription = Text(item.Description);
    ShowSummary = false;
    CanApply = false;
    Draw();
}

void ResearchCatalogView::Draw() {
    // Without an owner there are no widgets to fill; the bound values are already set.
    if (!Owner()) return;
    for (int i = 0; i < Entries; ++i) {
        auto& object = RequireChild(*this, EntryPath(i));
        // With 2 items, slots 0 and 1 are shown, 2 and 3 hidden. Items from number 4 on have no
        // slot.
        const bool shown = i < static_cast<int>(Items.size());
        object.SetActive(shown);
        if (!shown) continue;
        const auto& item = Items[static_cast<std::size_t>(i)];
        auto& icon = RequireChildComponent<Engine::Image>(*this, EntryPath(i) + "/Icon");
        icon.sprite = item.Icon;
        icon.color = item.Color;
        RequireChildComponent<Engine::Text>(*this, EntryPath(i) + "/Title").text = Text(item.Title);
        RequireChild(*this, EntryPath(i) + "/Selected").SetActive(item.IsSelected);
    }
    RequireChild(*this, "Window/Empty").SetActive(Items.empty());
    RequireChild(*this, "Window/Summary").SetActive(selected_.has_value());
    RequireChildComponent<Engine::Image>(*this, "Window/Summary/Icon").sprite = SelectedItem;
    RequireChildComponent<Engine::Text>(*this, "Window/Summary/Title").text = ItemTitle;
    RequireChildComponent<Engine::Text>(*this, "Window/Summary/Description").text = ItemDescription;
}

PF_SIGNAL_VIEW(ResearchCatalogView, "ResearchCatalogView", .Base<Ui::DefaultWindowView>());

}  // namespace Pebblefen::World
