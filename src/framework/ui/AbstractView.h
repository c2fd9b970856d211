#pragma once
// The base of every view that goes through the display queue. A view never switches itself on
// for good: Show switches its object on and asks the manager, which switches it off again
// while something above it has the screen.
//
// Template fields: "supportsPromo" (bool).
#include <memory>
#include <string>

#include "framework/ui/DeclarativeView.h"
#include "framework/ui/IAbstractView.h"
#include "framework/ui/IViewDisplayManager.h"

namespace Pebblefen::Framework::Ui {

class AbstractView : public Framework::Ui::DeclarativeView, public virtual IAbstractView {
public:
    void Construct(std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager);

    void Show() override;
    void Hide() override;
    void Close() override;
    void SetActive(bool active) override;

    bool SupportsPromo() const override { return supportsPromo; }
    int Priority() const override { return priority_; }
    void SetPriority(int priority) { priority_ = priority; }
    std::string ViewName() const override;
    bool IsViewClosedOnOverlayClick() const override { return closedOnOverlayClick_; }
    void SetViewClosedOnOverlayClick(bool closes) { closedOnOverlayClick_ = closes; }
    int InsertionOrder() const override { return insertionOrder_; }
    void SetInsertionOrder(int order) override { insertionOrder_ = order; }

    bool supportsPromo = false;

protected:
    // This view as the manager holds it.
    std::shared_ptr<IAbstractView> Self();
    // The injected manager; null (with an error logged) when the view was never injected.
    Framework::Ui::IViewDisplayManager* Manager();
    const std::shared_ptr<Framework::Ui::IViewDisplayManager>& ViewDisplayManager() const {
        return viewDisplayManager_;
    }

private:
    std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager_;
    int priority_ = 1;
    bool closedOnOverlayClick_ = true;
    int insertionOrder_ = 0;
    bool warnedUninjected_ = false;
};

}  // namespace Pebblefen::Framework::Ui
