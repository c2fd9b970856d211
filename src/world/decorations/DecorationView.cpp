/*
 * Turns presses in the decoration window into signals for the placer and the view system, and
 * paints the window from its public fields. Handlers that change what is shown set those fields
 * first and then call Draw, which copies them into the template's slots. The first SetData hands
 * out the default decorations and picks the first category; later ones keep the category chosen
 * last. Category and decoration entries point straight into the catalog, which catalog_ keeps
 * alive. Hide and Close both go through EndEditor, so the placer is told to stop either way.
 */
#include "world/decorations/DecorationView.h"

#include "core/ISendAnalyticsCommand.h"
#include "core/PebblefenEvents.h"
#include "data/DecorationCatalog.h"
#include "data/records/PlayerState.h"
#include "framework/data/ISaveManager.h"
#include "framework/ui/ViewChildren.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/DynamicViewPresenter.h"
#include "world/decorations/DecorationPlacer.h"

namespace Pebblefen::World {

using Framework::Ui::RequireChild;
using Framework::Ui::RequireChildComponent;

namespace {
std::string TabPath(int i) { return "Panel/Tabs/Tab" + std::to_string(i); }
std::string ItemPath(int i) { return "Panel/List/Item" + std::to_string(i); }
}  // namespace

void DecorationView::Construct(
    std::shared_ptr<PlayerRecord> playerState, std::shared_ptr<Data::DecorationCatalog> catalog,
    Di::Optional<Core::ISendAnalyticsCommand> analytics, std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
    std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager, std::shared_ptr<Di::SignalBus> signals,
    std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter, Di::Optional<Engine::Tweener> tweener) {
    playerState_ = std::move(playerState);
    catalog_ = std::move(catalog);
    analytics_ = analytics.Shared();
    // Copied rather than moved, because the same pointer is still passed on to the base class at
    // the end.
    signals_ = signals;
    // Starting from an empty list keeps a repeated Construct from piling up a second pair of
    // entries.
    subscriptions_.clear();
    subscriptions_.push_back(
        signals_->Subscribe<EditButtonSignal>([this](const EditButtonSignal& s) { UpdateEditButton(s); }, *this));
    subscriptions_.push_back(signals_->Subscribe<RefreshCategorySignal>([this] { RefreshCategory(); }, *this));
    Ui::SignalView::Construct(std::move(overlayView), std::move(viewDisplayManager), std::move(signals),
                              std::move(viewPresenter), std::move(tweener));
}

void DecorationView::Initialize() {
    // Each listener captures its own copy of i; a reference would dangle once the loop ends. Slots
    // are wired once, before their contents are known, so the handlers check the index themselves.
    for (int i = 0; i < TabSlots; ++i)
        RequireChildComponent<Engine::Button>(*this, TabPath(i))
            .onClick.AddListener([this, i] { SelectCategory(i); }, Lifetime());
    for (int i = 0; i < ListSlots; ++i)
        RequireChildComponent<Engine::Button>(*this, ItemPath(i))
            .onClick.AddListener([this, i] { Decorate(i); }, Lifetime());
    RequireChildComponent<Engine::Button>(*this, "Panel/Edit").onClick.AddListener([this] { Edit(); }, Lifetime());
    RequireChildComponent<Engine::Button>(*this, "Panel/Build").onClick.AddListener([this] { Build(); }, Lifetime());
    RequireChildComponent<Engine::Button>(*this, "Panel/Cancel").onClick.AddListener([this] { Cancel(); }, Lifetime());
    RequireChildComponent<Engine::Button>(*this, "Panel/Rotate").onClick.AddListener([this] { Rotate(); }, Lifetime());
    RequireChildComponent<Engine::Button>(*this, "Panel/Shop")
        .onClick.AddListener([this] { ShowDecorationShop(); }, Lifetime());
    RequireChildComponent<Engine::Button>(*this, "Panel/Done").onClick.AddListener([this] { Close(); }, Lifetime());
    Ui::SignalView::Initialize();
}

// Runs its body once per view object. The flag is not saved, so a new view inserts the names
// again, which leaves those already owned unchanged. The save comes before ShowCategory, which
// reads the same owned set to fill the list.
void DecorationView::GiveDefaults() {
    if (defaultsGiven_) return;
    defaultsGiven_ = true;
    auto& owned = playerState_->Data().DecorationsUnlocked;
    for (const auto& name : catalog_->DefaultDecorations) owned.insert(name);
    playerState_->ForceSave();
    // With no categories the null leaves every tab unselected and the list empty.
    ShowCategory(catalog_->DecorationCategoryData.empty() ? nullptr : &catalog_->DecorationCategoryData.front());
}

void DecorationView::SetData(const std::any&) {
    GiveDefaults();
    if (analytics_) analytics_->Invoke(Core::PebblefenEvents::DecorationAction, {{"Type", "BuildMode"}});
    // Also arms EndEditor: ClosedSignal is sent only if this flag was set.
    ShowWindow = true;
    ShowButtons = false;
    signals_->Fire(DecorationPlacer::SetModeSignal{PlacementMode::View});
    Draw();
}

// The selected tab is found by address, not by name, so the argument must point at the catalog's
// own element; a copy would select no tab. For three categories and a pointer to the second,
// IsSelected becomes false, true, false. Decorations are kept in catalog order and need both a
// matching category name and an entry in the owned set.
void DecorationView::ShowCategory(const Data::DecorationCategoryData* category) {
    currentCategory_ = category;
    Categories.clear();
    for (const auto& c : catalog_->DecorationCategoryData) Categories.push_back({&c == category, c.PreviewSprite, &c});
    Decorations.clear();
    const auto& owned = playerState_->Data().DecorationsUnlocked;
    if (category)
        for (const auto& d : catalog_->Decorations)
            if (d.Category == category->Name && owned.count(d.Name)) Decorations.push_back({d.PreviewSprite, &d});
    Draw();
}

void DecorationView::SelectCategory(int index) {
    if (index < 0 || index >= static_cast<int>(Categories.size())) return;
    // The pointer passed on leads into the catalog, not into Categories, so it survives the
    // clearing of that vector in ShowCategory.
    ShowCategory(Categories[static_cast<std::size_t>(index)].Data);
}

// Rebuilds rather than redraws, because the owned set may have grown: UnlockDecorationCommand
// fires the signal behind this after a purchase.
void DecorationView::RefreshCategory() { ShowCategory(currentCategory_); }

void DecorationView::UpdateEditButton(const EditButtonSignal& signal) {
    IsEditEnabled = signal.IsEditEnabled;
    Draw();
}

void DecorationView::Decorate(int index) {
    // Guards a press on a slot that has no entry: with two decorations listed, indexes 2 to 4 stop
    // here.
    if (index < 0 || index >= static_cast<int>(Decorations.size())) return;
    const Data::DecorationData* decoration = Decorations[static_cast<std::size_t>(index)].Data;
    signals_->Fire(DecorationPlacer::SetModeSignal{PlacementMode::Add, decoration, {0, 0}, false});
    ShowWindow = true;
    ShowButtons = true;
    if (analytics_)
        analytics_->Invoke(Core::PebblefenEvents::DecorationAction,
                           {{"Type", "AddMode"}, {"Reason", "Select"}, {"DecorationId", decoration->Name}});
    Draw();
}

// Sends the same signal on every press. This view keeps no record of being in edit mode, so
// telling entering from leaving is up to the receiver.
void DecorationView::Edit() {
    signals_->Fire(DecorationPlacer::SetModeSignal{PlacementMode::Edit, nullptr, {0, 0}, true});
    ShowWindow = true;
    ShowButtons = false;
    Draw();
    if (analytics_)
        analytics_->Invoke(Core::PebblefenEvents::DecorationAction, {{"Type", "EditMode"}, {"Reason", "Enter"}});
}

void DecorationView::Build() {
    signals_->Fire(DecorationSignal{DecorationAction::Build});
    ShowButtons = false;
    Draw();
}

void DecorationView::Cancel() {
    signals_->Fire(DecorationSignal{DecorationAction::Cancel});
    ShowButtons = false;
    Draw();
}

// Unlike Build and Cancel, this leaves ShowButtons alone, so the decoration can be turned again
// before it is built or cancelled.
void DecorationView::Rotate() { signals_->Fire(DecorationSignal{DecorationAction::Rotate}); }

void DecorationView::ShowDecorationShop() {
    // A press that belongs to a drag does not open the shop.
    if (IsDragging()) return;
    signals_->Fire(Ui::SignalView::ShowViewSignal{.ViewToShow = Ui::ViewType::Named("DecorationShopView")});
}

void DecorationView::EndEditor() {
    // Read before the flag is cleared, so Hide followed by Close sends ClosedSignal once, while
    // the switch to PlacementMode::None goes out both times.
    const bool wasShown = ShowWindow;
    ShowWindow = false;
    signals_->Fire(DecorationPlacer::SetModeSignal{PlacementMode::None});
    if (wasShown) signals_->Fire(ClosedSignal{});
}

void DecorationView::Hide() {
    EndEditor();
    Ui::SignalView::Hide();
}

void DecorationView::Close() {
    EndEditor();
    Ui::SignalView::Close();
}

void DecorationView::Draw() {
    // Signals subscribed in Construct can lead here before the window's object exists. The fields
    // are kept, and a later Draw shows them.
    if (!Owner() || !Owner()->Find("Panel")) return;
    for (int i = 0; i < TabSlots; ++i) {
        auto& tab = RequireChild(*this, TabPath(i));
        const bool shown = i < static_cast<int>(Categories.size());
        tab.SetActive(shown);
        if (!shown) continue;
        const auto& item = Categories[static_cast<std::size_t>(i)];
        RequireChildComponent<Engine::Image>(*this, TabPath(i) + "/Icon").sprite = item.PreviewSprite;
        RequireChild(*this, TabPath(i) + "/Selected").SetActive(item.IsSelected);
    }
    // Slots are reused, not created: with two decorations, Item0 and Item1 are shown and Item2 to
    // Item4 switched off. A slot switched off keeps its old sprite, which is replaced before it
    // shows again.
    for (int i = 0; i < ListSlots; ++i) {
        auto& slot = RequireChild(*this, ItemPath(i));
        const bool shown = i < static_cast<int>(Decorations.size());
        slot.SetActive(shown);
        if (shown)
            RequireChildComponent<Engine::Image>(*this, ItemPath(i) + "/Icon").sprite =
                Decorations[static_cast<std::size_t>(i)].PreviewSprite;
    }
    RequireChild(*this, "Panel/Empty").SetActive(Decorations.empty());
    RequireChildComponent<Engine::Button>(*this, "Panel/Edit").interactable = IsEditEnabled;
    for (const char* button : {"Panel/Build", "Panel/Cancel", "Panel/Rotate"})
        RequireChild(*this, button).SetActive(ShowButtons);
}

PF_SIGNAL_VIEW(DecorationView, "DecorationView");

}  // namespace Pebblefen::World
