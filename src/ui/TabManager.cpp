/*
 * Keeps one record per tab id and fires a signal whenever a record is stored, changed or removed.
 * Most setters follow one path: find the record, return early if the value is the same, change it,
 * then call Announce. Click actions live in a separate shared map that is read at the moment of
 * the click, so they can be added before or after their tab.
 */
#include "ui/TabManager.h"

#include <stdexcept>

#include "data/GameData.h"
#include "framework/core/INumberFormatter.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"

namespace Pebblefen::Ui {

TabManager::TabManager(std::shared_ptr<Data::GameData> gameData, std::shared_ptr<Di::SignalBus> signals,
                       std::shared_ptr<Framework::Core::INumberFormatter> numberFormatter)
    : gameData_(std::move(gameData)),
      signals_(std::move(signals)),
      numberFormatter_(std::move(numberFormatter)),
      clickHandlers_(std::make_shared<std::map<std::string, std::function<void()>>>()) {}

void TabManager::Initialize() {
    // Without game data no tabs are preset, but tabs can still be registered by call.
    if (!gameData_) return;
    for (const auto& entry : gameData_->TabRegistry) {
        if (tabRegistry_.contains(entry.TabId)) {
            // The first entry stays; the rest of the list still registers.
            ++contentErrors_;
            Engine::Log::Error("[TabManager] The tab list names \"" + entry.TabId +
                               "\" more than once: the first entry is kept");
            continue;
        }
        TabItem item;
        item.TabId = entry.TabId;
        // The list's icon fills the secondary slot; MainIcon is not set here.
        item.SecondaryIcon = entry.Icon;
        item.IsVisible = false;
        item.OnClick = HandleClick();
        // Announces the stored record, since `item` has been moved from. The emplace does insert,
        // because the id was checked above.
        Announce(tabRegistry_.emplace(entry.TabId, std::move(item)).first->second);
    }
}

// The same closure suits every tab, as it takes the id from the item it is given. An action
// replaced after registration therefore takes effect at the next click, and an id with no action,
// or an empty one, does nothing.
std::function<void(const TabManager::TabItem&)> TabManager::HandleClick() const {
    std::weak_ptr<std::map<std::string, std::function<void()>>> handlers = clickHandlers_;
    return [handlers](const TabItem& item) {
        auto map = handlers.lock();
        if (!map) return;
        auto it = map->find(item.TabId);
        if (it != map->end() && it->second) it->second();
    };
}

std::string TabManager::DefaultSecondaryIcon() const { return gameData_ ? gameData_->DefaultTabSecondaryIcon : ""; }

void TabManager::Announce(const TabItem& item) {
    if (signals_) signals_->Fire(TabManagerView::UpdateTabSignal{item});
}

// `operation` only names the caller in the exception text: ShowTab("shop") on an unknown id
// reports "[TabManager] ShowTab: no tab registered with id "shop"".
TabManager::TabItem& TabManager::Registered(const std::string& tabId, const char* operation) {
    auto it = tabRegistry_.find(tabId);
    if (it == tabRegistry_.end())
        throw std::out_of_range(std::string("[TabManager] ") + operation + ": no tab registered with id \"" + tabId +
                                "\"");
    return it->second;
}

const TabManager::TabItem* TabManager::Find(const std::string& tabId) const {
    auto it = tabRegistry_.find(tabId);
    return it == tabRegistry_.end() ? nullptr : &it->second;
}

// Registering an id again replaces the whole record, so an earlier label, sprite or notification
// mark is lost. The returned reference stays valid until the tab is removed, as std::map does not
// move its elements, but changes made through it are not announced.
TabManager::TabItem& TabManager::RegisterTab(const std::string& id, const std::string& icon, bool isVisible,
                                             TabSide side) {
    TabItem item;
    item.TabId = id;
    item.Side = side;
    item.MainIcon = icon;
    item.IsVisible = isVisible;
    item.OnClick = HandleClick();
    item.SecondaryIcon = DefaultSecondaryIcon();
    TabItem& stored = tabRegistry_[id] = std::move(item);
    Announce(stored);
    return stored;
}

void TabManager::RegisterNewTab(const std::string& id, const std::string& icon, bool isVisible) {
    RegisterTab(id, icon, isVisible, TabSide::Right);
}

// The tab need not exist yet; a second call for the same id replaces the first action.
void TabManager::AddClickHandler(const std::string& tabId, std::function<void()> clickAction) {
    (*clickHandlers_)[tabId] = std::move(clickAction);
}

void TabManager::ShowTab(const std::string& tabId) {
    TabItem& item = Registered(tabId, "ShowTab");
    if (item.IsVisible) return;
    item.IsVisible = true;
    Announce(item);
}

void TabManager::HideTab(const std::string& tabId) {
    auto it = tabRegistry_.find(tabId);
    if (it == tabRegistry_.end() || !it->second.IsVisible) return;
    it->second.IsVisible = false;
    Announce(it->second);
}

void TabManager::SetTimeRemaining(const std::string& tabId, Framework::Core::TimeSpan span) {
    auto it = tabRegistry_.find(tabId);
    if (it == tabRegistry_.end()) return;
    // A negative span reaches the formatter as it is.
    std::string text = numberFormatter_->FormatDuration(span);
    // Compares the formatted text and not the span, so a countdown updated often signals only when
    // the visible text changes.
    if (text == it->second.TimeRemainingText) return;
    it->second.TimeRemainingText = std::move(text);
    Announce(it->second);
}

void TabManager::SetTabSprite(const std::string& tabId, std::shared_ptr<Engine::Sprite> sprite) {
    TabItem& item = Registered(tabId, "SetTabSprite");
    // Compares pointers, not pictures: a new sprite object with the same image is announced again.
    if (item.MainSprite == sprite) return;
    item.MainSprite = std::move(sprite);
    Announce(item);
}

// Also puts the secondary icon back to the default, so a custom one has to be set after this call.
// The background colour and any MainSprite stay as they were, and the signal goes out even if
// nothing differs.
void TabManager::SetTabImage(const std::string& tabId, const std::string& mainIcon) {
    TabItem& item = Registered(tabId, "SetTabImage");
    item.MainIcon = mainIcon;
    item.SecondaryIcon = DefaultSecondaryIcon();
    Announce(item);
}

// Passes opaque white, so a background colour set earlier does not survive this overload.
void TabManager::SetSecondaryImage(const std::string& tabId, const std::string& secondaryIcon) {
    SetSecondaryImage(tabId, secondaryIcon, Engine::Color{1, 1, 1, 1});
}

void TabManager::SetSecondaryImage(const std::string& tabId, const std::string& secondaryIcon,
                                   Engine::Color backgroundColor) {
    TabItem& item = Registered(tabId, "SetSecondaryImage");
    item.SecondaryIcon = secondaryIcon;
    item.SecondaryBackgroundColor = backgroundColor;
    Announce(item);
}

// The label shares TimeRemainingText with SetTimeRemaining, so whichever is called last is what
// the tab shows.
void TabManager::SetLabel(const std::string& tabId, const std::string& label) {
    TabItem& item = Registered(tabId, "SetLabel");
    if (item.TimeRemainingText == label) return;
    item.TimeRemainingText = label;
    Announce(item);
}

void TabManager::SetNotificationActive(const std::string& tabId, bool isActive) {
    TabItem& item = Registered(tabId, "SetNotificationActive");
    if (item.IsNotificationActive == isActive) return;
    item.IsNotificationActive = isActive;
    Announce(item);
}

void TabManager::RemoveTab(const std::string& tabId) {
    auto it = tabRegistry_.find(tabId);
    if (it == tabRegistry_.end()) return;
    // Fired before the erase because the side is read from the record. A tab registered later
    // under the same id responds to the stored action again.
    if (signals_) signals_->Fire(TabManagerView::RemoveTabSignal{tabId, it->second.Side});
    // Its click action stays stored.
    tabRegistry_.erase(it);
}

}  // namespace Pebblefen::Ui
