#pragma once
// The display queue. Every view that wants the screen is listed once, sorted ascending by
// priority and, for equal priorities, by the order in which it joined; the last one is the top
// and the only one that may be on. While a block is set, views below its priority are held
// back: a blocked top goes off together with the overlay.
//
// The manager holds views weakly: a view whose scene object was destroyed counts as a null
// entry, is logged as "Null view in ViewDisplayManager" and dropped the next time the views
// are switched off. It throws nothing of its own.
//
// Binding: Container.Bind<IViewDisplayManager>().To<ViewDisplayManager>().AsSingle();
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/IAnalyticsProvider.h"
#include "framework/core/ICoreServerSettings.h"
#include "framework/ui/ISharedOverlayView.h"
#include "framework/ui/IUserPromptDialogView.h"
#include "framework/ui/IViewDisplayManager.h"
#include "platform/di/Deps.h"
#include "platform/di/Factory.h"

namespace Pebblefen::Framework::Ui {

class ViewDisplayManager final : public IViewDisplayManager {
public:
    using UserPromptFactory = Di::Factory<IUserPromptDialogView>;
    using Deps =
        Di::Deps<ISharedOverlayView, Di::Optional<UserPromptFactory>, Di::Optional<Framework::Core::IAnalyticsProvider>,
                 Di::Optional<Framework::Core::ICoreServerSettings>>;
    using Interfaces = Di::Interfaces<IViewDisplayManager>;

    static constexpr int NothingBlocked = INT_MIN;
    static constexpr const char* DefaultScreen = "Default";

    ViewDisplayManager(std::shared_ptr<ISharedOverlayView> overlayView,
                       Di::Optional<UserPromptFactory> userPromptFactory,
                       Di::Optional<Framework::Core::IAnalyticsProvider> analytics,
                       Di::Optional<Framework::Core::ICoreServerSettings> serverSettings);

    void Show(const View& view) override;
    void Hide(const View& view) override;
    void Close(const View& view) override;
    void Remove(const View& view) override;
    // Ignores an index outside the queue.
    void Remove(int index);
    std::shared_ptr<IUserPromptDialogView> NewUserPromptView() override;
    bool NothingDisplayed() const override;
    void CloseAllViews() override;
    void HideCurrent() override;
    void BlockViews(int priority) override;
    void UnblockViews() override;
    bool IsBlocked(const View& view) const override;

    // The queue bottom to top, null entries left out.
    std::vector<View> Queue() const;
    int BlockedPriority() const { return blockedPriority_; }

private:
    using Entry = std::weak_ptr<Framework::Ui::IAbstractView>;

    static View Live(const Entry& entry);
    int IndexOf(const View& view) const;
    View Top() const;
    bool IsTop(const View& view) const;
    void AddToList(const View& view);
    void HideAllViews();
    void Sort();
    void Display();
    void DisplayNext();
    void SetCurrentScreen(const std::string& name);

    std::vector<Entry> viewList_;
    std::shared_ptr<ISharedOverlayView> overlayView_;
    Di::Optional<UserPromptFactory> userPromptFactory_;
    Di::Optional<Framework::Core::IAnalyticsProvider> analytics_;
    Di::Optional<Framework::Core::ICoreServerSettings> serverSettings_;
    int insertionIndex_ = 0;
    int blockedPriority_ = NothingBlocked;
};

}  // namespace Pebblefen::Framework::Ui
