#pragma once
// The side tabs of the home screen as features reach them: one tab per id, with an icon, a
// visibility, a click action and a line of text (usually the time remaining).
#include <functional>
#include <string>

#include "framework/core/INumberFormatter.h"

namespace Pebblefen::Framework::Ui {

class ITabManager {
public:
    virtual ~ITabManager() = default;
    // Creates or replaces the tab on the right-hand side.
    virtual void RegisterNewTab(const std::string& id, const std::string& icon, bool isVisible) = 0;
    // Sets or replaces the action run when the tab is tapped.
    virtual void AddClickHandler(const std::string& tabId, std::function<void()> clickAction) = 0;
    // Needs a registered tab (throws std::out_of_range naming the id).
    virtual void ShowTab(const std::string& tabId) = 0;
    // Ignores an id without a tab.
    virtual void HideTab(const std::string& tabId) = 0;
    // Removes the tab; ignores an id without a tab. Without removal, the tab is hidden.
    virtual void RemoveTab(const std::string& tabId) { HideTab(tabId); }
    // The span in the number formatter's duration format; ignores an id without a tab.
    virtual void SetTimeRemaining(const std::string& tabId, Framework::Core::TimeSpan span) = 0;
};

}  // namespace Pebblefen::Framework::Ui
