/*
 * Keeps two lists of side tabs and draws each as a column of rows. Signal handlers set up in
 * Construct change the list of the tab's side, and a list that reports a change has its rows
 * rebuilt. Tabs may arrive before Initialize has bound the rows: they wait in the lists, and the
 * first Rebuild draws them. A tap goes the other way, from the row's button through a lookup by
 * tab id to the tab's own click action.
 */
#include "ui/TabManagerView.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace Pebblefen::Ui {

PF_INJECTABLE_COMPONENT(TabManagerView, "TabManagerView",
                        .Field("RightTabs", &TabManagerView::RightTabs)
                            .Field("LeftTabs", &TabManagerView::LeftTabs)
                            .Field("RowTemplate", &TabManagerView::RowTemplate)
                            .Field("LeftRowTemplate", &TabManagerView::LeftRowTemplate));

// A second injection replaces the bus and the UI system but adds no further subscriptions, so a
// signal isn't handled twice.
void TabManagerView::Construct(std::shared_ptr<Di::SignalBus> signals, Di::Optional<Engine::UiSystem> ui) {
    signals_ = std::move(signals);
    ui_ = std::move(ui);
    // Heard from injection on: the registry announces the data list's tabs as its container
    // starts, which may be before this view's first frame.
    if (!signals_ || !subscriptions_.empty()) return;
    // The signal argument is passed only for its type. A signal the container doesn't declare is
    // skipped, so the view also works in a scene without the tabs' signals.
    auto listen = [this](auto signal, auto handler) {
        using S = decltype(signal);
        if (signals_->IsDeclared<S>()) subscriptions_.push_back(signals_->Subscribe<S>(handler, *this));
    };
    listen(UpdateTabSignal{}, [this](const UpdateTabSignal& s) { UpdateTab(s); });
    listen(RemoveTabSignal{}, [this](const RemoveTabSignal& s) { RemoveTab(s); });
    listen(TabVisibilitySignal{}, [this](const TabVisibilitySignal& s) { TabVisibility(s); });
}

// On a screen 2400 high with a safe area from 0 to 2200, the band is 200 pixels, which makes 200 *
// 1920 / 2400 = 160 units and an offset of 290. A band of 100 pixels gives 80 + 130 = 210, which
// is raised to 250.
float TabManagerView::TopOffsetFor(Engine::Vec2 screen, const Engine::Rect& safeArea) {
    // The band above the safe area, in the canvas units the lists are placed in.
    const float pixels = screen.y - (safeArea.y + safeArea.h);
    // A screen height of zero would divide by zero, so the pixels are then taken as they are.
    const float inset = screen.y > 0 ? pixels * kReferenceHeight / screen.y : pixels;
    return std::max(inset + kBelowInset, kMinTopOffset);
}

void TabManagerView::Start() { Initialize(); }

// The flag lets this run once; a second pass would subscribe to both lists again. Without a UI
// system the containers keep the position they came with.
void TabManagerView::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    if (ui_) {
        topOffset_ = TopOffsetFor(ui_->ScreenSize(), ui_->SafeArea());
        Engine::Log::Info("TopOffset: " + std::to_string(static_cast<int>(topOffset_)));
        for (auto* list : {RightTabs.Get(), LeftTabs.Get()})
            if (list) list->GetTransform().anchoredPosition.y = -topOffset_;
    }
    BindRows(TabSide::Right);
    BindRows(TabSide::Left);
}

// The list handlers capture this view, so they are unbound before it goes.
void TabManagerView::OnDestroy() {
    subscriptions_.clear();
    for (auto& unbind : unbind_) unbind();
    unbind_.clear();
}

Ui::BindableList<TabManagerView::TabItem>& TabManagerView::ListOf(TabSide side) {
    return side == TabSide::Left ? LeftTabItems : RightTabItems;
}

// A side without a container is never bound: its list still takes tabs, but no rows are made. The
// closing Rebuild is needed because the subscription tells only of later changes.
void TabManagerView::BindRows(TabSide side) {
    auto* container = (side == TabSide::Left ? LeftTabs : RightTabs).Get();
    if (!container) return;
    unbind_.push_back(ListOf(side).OnListChanged.Subscribe([this, side] { Rebuild(side); }));
    Rebuild(side);
}

// Rows belong to positions, not to tabs: child i shows item i. When A goes from A, B, C, the last
// row is destroyed and the other two are refilled with B and C. The container must therefore hold
// nothing but rows, and both loops rely on Destroy and Instantiate changing the child count at
// once.
void TabManagerView::Rebuild(TabSide side) {
    auto* container = (side == TabSide::Left ? LeftTabs : RightTabs).Get();
    if (!container || !GetScene()) return;
    const auto& items = ListOf(side).Items();
    auto& runtime = GetRuntime();
    // Rows are kept and refilled; extra rows go, missing ones are made from the template.
    while (container->Children().size() > items.size()) runtime.Destroy(*container->Children().back());
    const std::string& address = side == TabSide::Left ? LeftRowTemplate : RowTemplate;
    while (container->Children().size() < items.size()) runtime.Scenes().Instantiate(address, container);
    for (std::size_t i = 0; i < items.size(); ++i) FillRow(*container->Child(i), items[i]);
}

// A reused row still shows its former tab, so each part is written again, empty values included.
// Parts the template lacks are skipped. A tab that isn't visible keeps its row, switched off, so
// that rows and items stay aligned.
void TabManagerView::FillRow(Engine::GameObject& row, const TabItem& item) {
    row.SetActive(item.IsVisible);
    row.SetName("Tab_" + item.TabId);
    auto image = [&](const char* path, const std::string& sprite) {
        if (auto* o = row.Find(path))
            if (auto* i = o->GetComponent<Engine::Image>()) {
                i->sprite = sprite;
                o->SetActive(!sprite.empty());
            }
    };
    image("MainIcon", item.MainIcon);
    // This must come after the address is applied: an empty MainIcon has just switched the object
    // off, and a run-time picture switches it on again.
    if (auto* o = row.Find("MainIcon"))
        if (auto* i = o->GetComponent<Engine::Image>()) {
            i->SetSprite(item.MainSprite);  // rows are refilled for other tabs: cleared when none
            if (item.MainSprite) o->SetActive(true);
        }
    image("SecondaryBackground/SecondaryIcon", item.SecondaryIcon);
    if (auto* o = row.Find("SecondaryBackground"))
        if (auto* i = o->GetComponent<Engine::Image>()) i->color = item.SecondaryBackgroundColor;
    if (auto* o = row.Find("TimeRemainingText"))
        if (auto* t = o->GetComponent<Engine::Text>()) t->text = item.TimeRemainingText;
    if (auto* o = row.Find("Notification")) o->SetActive(item.IsNotificationActive);
    if (auto* button = row.GetComponent<Engine::Button>()) {
        // Without this a refilled row would also answer for the tabs it showed before.
        button->onClick.RemoveAllListeners();
        // The listener keeps the id and side rather than the item, which may be replaced or moved
        // in the list. The tap looks up the current item and so runs its latest action; if the tab
        // has gone, nothing happens.
        const std::string id = item.TabId;
        const TabSide side = item.Side;
        button->onClick.AddListener(
            [this, id, side] {
                for (const auto& tab : ListOf(side).Items())
                    if (tab.TabId == id) {
                        // The click action may update or remove this very tab, so it works on a
                        // copy, and the loop ends right after it.
                        const TabItem copy = tab;
                        ItemClicked(copy);
                        return;
                    }
            },
            Lifetime());
    }
}

// Ids are matched within one side only. With A and B in the list, an update of A replaces it in
// place, and an update of C adds it at the end.
void TabManagerView::UpdateTab(const UpdateTabSignal& signal) {
    auto& list = ListOf(signal.Item.Side);
    const auto& items = list.Items();
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].TabId == signal.Item.TabId) {
            list.Set(static_cast<int>(i), signal.Item);
            return;
        }
    list.Add(signal.Item);
}

// An id the side doesn't hold changes nothing. The search stops at the removal, since later
// indexes have shifted.
void TabManagerView::RemoveTab(const RemoveTabSignal& signal) {
    auto& list = ListOf(signal.Side);
    const auto& items = list.Items();
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].TabId == signal.TabId) {
            list.RemoveAt(static_cast<int>(i));
            return;
        }
}

void TabManagerView::TabVisibility(const TabVisibilitySignal& signal) {
    if (signal.IsVisible)
        ShowAll();
    else
        HideAll();
}

// Only the containers are switched; a tab whose own IsVisible is false stays hidden in its row.
void TabManagerView::ShowAll() {
    shown_ = true;
    if (auto* o = RightTabs.Get()) o->SetActive(true);
    if (auto* o = LeftTabs.Get()) o->SetActive(true);
}

// Hidden lists go on taking changes and rebuilding their rows, so ShowAll has nothing to refresh.
void TabManagerView::HideAll() {
    shown_ = false;
    if (auto* o = RightTabs.Get()) o->SetActive(false);
    if (auto* o = LeftTabs.Get()) o->SetActive(false);
}

// A tab may have no action; calling an empty std::function would throw.
void TabManagerView::ItemClicked(const TabItem& data) {
    if (data.OnClick) data.OnClick(data);
}

}  // namespace Pebblefen::Ui
