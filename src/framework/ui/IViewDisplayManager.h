#pragma once
// The one display queue of the user interface. Views ask it to be shown, hidden and closed; it
// keeps them ordered by priority and then by the order in which they asked, shows only the
// top one with the shared overlay behind it, and can hold back every view below a priority.
#include <memory>

#include "framework/ui/IAbstractView.h"
#include "framework/ui/IUserPromptDialogView.h"

namespace Pebblefen::Framework::Ui {

class IViewDisplayManager {
public:
    using View = std::shared_ptr<Framework::Ui::IAbstractView>;

    virtual ~IViewDisplayManager() = default;

    virtual void Show(const View& view) = 0;
    virtual void Hide(const View& view) = 0;
    virtual void Close(const View& view) = 0;
    // Takes the view out of the queue; nothing changes on screen.
    virtual void Remove(const View& view) = 0;
    // A new user prompt dialog, already shown (null when no prompt can be made).
    virtual std::shared_ptr<IUserPromptDialogView> NewUserPromptView() = 0;
    // No queued view is at or above the blocked priority.
    virtual bool NothingDisplayed() const = 0;
    virtual void CloseAllViews() = 0;
    virtual void HideCurrent() = 0;
    // Holds back every view whose priority is below `priority` (the tutorial highlight uses -50).
    virtual void BlockViews(int priority) = 0;
    virtual void UnblockViews() = 0;
    virtual bool IsBlocked(const View& view) const = 0;
};

}  // namespace Pebblefen::Framework::Ui
