#pragma once
// A view that goes on screen only through the view display manager: popups, dialogs, unlock
// splashes and full-screen panels. The manager keeps every view that wants the screen in one
// queue and shows only the top one.
#include <string>

namespace Pebblefen::Framework::Ui {

class IAbstractView {
public:
    virtual ~IAbstractView() = default;

    // Asks to be displayed.
    virtual void Show() = 0;
    // Leaves the screen; a view that is not on top stays queued.
    virtual void Hide() = 0;
    // Whether the overlay may show its cross-promotion panel while this view is on top.
    virtual bool SupportsPromo() const = 0;
    // Switches the view's scene object on or off.
    virtual void SetActive(bool active) = 0;
    // Leaves the screen and the queue.
    virtual void Close() = 0;
    // Higher values go on top.
    virtual int Priority() const = 0;
    // The view's scene object's name: log lines and the analytics screen name.
    virtual std::string ViewName() const = 0;
    virtual bool IsViewClosedOnOverlayClick() const = 0;
    // Whether the dim overlay goes behind this view while it is on top (a view that leaves the
    // island in sight, such as an editor bar, wants none).
    virtual bool WantsOverlay() const { return true; }
    // Stamped by the manager when the view joins the queue.
    virtual int InsertionOrder() const = 0;
    virtual void SetInsertionOrder(int order) = 0;
};

}  // namespace Pebblefen::Framework::Ui
