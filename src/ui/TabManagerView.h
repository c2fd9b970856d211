#pragma once
// The side tabs down both edges of the island screen: a right and a left list, each in the order
// its tabs first arrived. Features never touch it: the tab registry (TabManager) tells it about
// every change with UpdateTabSignal and RemoveTabSignal, and the bottom bar's decoration mode
// shows or hides all tabs with TabVisibilitySignal (so does the board: hidden while it is open).
//
// Template: RightTabs and LeftTabs are the containers the rows go in; each row is made from
// RowTemplate (right) or LeftRowTemplate (left) and filled by TabManagerItemView. The lists sit
// below the band above the screen's safe area (a notch), at least 250 pixels from the top.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/di/Deps.h"
#include "platform/di/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "ui/binding/BindableList.h"

namespace Di {
class SignalBus;
}
namespace Engine {
class Sprite;
class UiSystem;
}  // namespace Engine

namespace Pebblefen::Ui {

class TabManagerView : public Engine::Component {
public:
    enum class TabSide { Right = 0, Left = 1 };

    // One tab; shared by the registry and the lists.
    struct TabItem {
        std::string TabId;
        TabSide Side = TabSide::Right;
        std::string MainIcon;                        // sprite addresses
        std::shared_ptr<Engine::Sprite> MainSprite;  // a picture made at run time; wins over MainIcon
        std::string SecondaryIcon;
        Engine::Color SecondaryBackgroundColor{1, 1, 1, 1};
        std::string TimeRemainingText;
        bool IsNotificationActive = false;
        bool IsVisible = true;
        std::function<void(const TabItem&)> OnClick;
    };

    struct UpdateTabSignal {
        TabItem Item;
    };
    struct RemoveTabSignal {
        std::string TabId;
        TabSide Side = TabSide::Right;
    };
    struct TabVisibilitySignal {
        bool IsVisible = true;
    };

    static constexpr float kMinTopOffset = 250;
    static constexpr float kBelowInset = 130;
    // The HUD canvases' reference height: screen pixels become canvas units by this ratio.
    static constexpr float kReferenceHeight = 1920;

    Engine::Ref<Engine::GameObject> RightTabs, LeftTabs;
    std::string RowTemplate = "Templates/TabManagerItemView";
    std::string LeftRowTemplate = "Templates/TabManagerLeftItemView";

    Ui::BindableList<TabItem> RightTabItems, LeftTabItems;

    void Construct(std::shared_ptr<Di::SignalBus> signals, Di::Optional<Engine::UiSystem> ui);
    void Start() override;
    void OnDestroy() override;

    // The lists' top margin in canvas units: max(inset + 130, 250) with inset the band above the
    // safe area.
    static float TopOffsetFor(Engine::Vec2 screen, const Engine::Rect& safeArea);
    float TopOffset() const { return topOffset_; }

    void UpdateTab(const UpdateTabSignal& signal);
    void RemoveTab(const RemoveTabSignal& signal);
    void TabVisibility(const TabVisibilitySignal& signal);
    void ShowAll();
    void HideAll();
    bool IsShown() const { return shown_; }
    // A tapped row: its tab's click action.
    void ItemClicked(const TabItem& data);

private:
    Ui::BindableList<TabItem>& ListOf(TabSide side);
    void Initialize();
    void BindRows(TabSide side);
    void Rebuild(TabSide side);
    void FillRow(Engine::GameObject& row, const TabItem& item);

    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Engine::UiSystem> ui_;
    std::vector<Di::Subscription> subscriptions_;
    std::vector<std::function<void()>> unbind_;
    float topOffset_ = kMinTopOffset;
    bool shown_ = true;
    bool initialized_ = false;
};

}  // namespace Pebblefen::Ui
