#pragma once
// The registry of the side tabs: one record per tab id, each change told to the tab view with
// TabManagerView::UpdateTabSignal (only when something the tab shows changed) and removals with
// RemoveTabSignal. At start it registers, hidden on the right, every tab of the game data's tab
// list (a repeated id there is a content error: the first entry stays).
//
// ShowTab, SetTabImage, SetSecondaryImage, SetLabel and SetNotificationActive need a registered
// tab: for another id they throw std::out_of_range naming it. HideTab, SetTimeRemaining and
// RemoveTab ignore such ids.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "framework/ui/ITabManager.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "ui/TabManagerView.h"

namespace Di {
class SignalBus;
}
namespace Pebblefen::Framework::Core {
class INumberFormatter;
}  // namespace Pebblefen::Framework::Core
namespace Pebblefen::Data {
class GameData;
}  // namespace Pebblefen::Data

namespace Pebblefen::Ui {

class TabManager final : public Framework::Ui::ITabManager, public Di::IInitializable {
public:
    using TabItem = TabManagerView::TabItem;
    using TabSide = TabManagerView::TabSide;
    using Interfaces = Di::Interfaces<Framework::Ui::ITabManager>;
    using Deps = Di::Deps<Data::GameData, Di::SignalBus, Framework::Core::INumberFormatter>;
    TabManager(std::shared_ptr<Data::GameData> gameData, std::shared_ptr<Di::SignalBus> signals,
               std::shared_ptr<Framework::Core::INumberFormatter> numberFormatter);

    void Initialize() override;

    TabItem& RegisterTab(const std::string& id, const std::string& icon, bool isVisible, TabSide side);
    void RegisterNewTab(const std::string& id, const std::string& icon, bool isVisible) override;
    void AddClickHandler(const std::string& tabId, std::function<void()> clickAction) override;
    void ShowTab(const std::string& tabId) override;
    void HideTab(const std::string& tabId) override;
    void SetTimeRemaining(const std::string& tabId, Framework::Core::TimeSpan span) override;
    void SetTabImage(const std::string& tabId, const std::string& mainIcon);
    // A picture made at run time (a downloaded icon) over the tab's icon; none: the icon again.
    void SetTabSprite(const std::string& tabId, std::shared_ptr<Engine::Sprite> sprite);
    void SetSecondaryImage(const std::string& tabId, const std::string& secondaryIcon);
    void SetSecondaryImage(const std::string& tabId, const std::string& secondaryIcon, Engine::Color backgroundColor);
    void SetLabel(const std::string& tabId, const std::string& label);
    void SetNotificationActive(const std::string& tabId, bool isActive);
    void RemoveTab(const std::string& tabId) override;

    const TabItem* Find(const std::string& tabId) const;
    // How many content errors the data list had (repeated ids).
    int ContentErrors() const { return contentErrors_; }

private:
    TabItem& Registered(const std::string& tabId, const char* operation);
    void Announce(const TabItem& item);
    std::function<void(const TabItem&)> HandleClick() const;
    std::string DefaultSecondaryIcon() const;

    std::shared_ptr<Data::GameData> gameData_;
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Framework::Core::INumberFormatter> numberFormatter_;
    std::map<std::string, TabItem> tabRegistry_;
    // Shared with the tabs' click actions, which may outlive the registry (they then do nothing).
    std::shared_ptr<std::map<std::string, std::function<void()>>> clickHandlers_;
    int contentErrors_ = 0;
};

}  // namespace Pebblefen::Ui
