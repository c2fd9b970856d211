#pragma once
// A view that waits in the display queue for its turn: dialogs fill in their content and then
// QueueForDisplay. One marked DestroyOnClose is destroyed when it is hidden, also while it
// waits behind another view.
#include <memory>

#include "framework/ui/AbstractView.h"
#include "framework/ui/IAbstractQueuedView.h"
#include "platform/di/SignalBus.h"

namespace Pebblefen::Framework::Ui {

class AbstractQueuedView : public AbstractView, public virtual IAbstractQueuedView {
public:
    void Construct(std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                   std::shared_ptr<Di::SignalBus> signals);

    virtual void QueueForDisplay();
    void Hide() override;

    bool DestroyOnClose() const { return destroyOnClose_; }
    void SetDestroyOnClose(bool destroy) { destroyOnClose_ = destroy; }
    // Destroys the view's scene object (a pooled view goes back to its pool instead).
    virtual void Destroy();

protected:
    Di::SignalBus* Signals() const { return signals_.get(); }

private:
    std::shared_ptr<Di::SignalBus> signals_;
    bool destroyOnClose_ = false;
};

}  // namespace Pebblefen::Framework::Ui
