/*
 * Runs the display queue. Show adds a view, switches all queued views off, re-sorts, and then
 * shows the last entry unless a block holds it back. Hide and Close of the top go through
 * DisplayNext, which pops that entry and lets Display decide again what is on. Blocking and
 * unblocking take the same last two steps without popping. The overlay and the reported screen
 * name follow what Display or Show puts on.
 */
#include "framework/ui/ViewDisplayManager.h"

#include <algorithm>
#include <utility>

#include "framework/ui/AbstractQueuedView.h"
#include "framework/ui/DeclarativeView.h"
#include "framework/ui/TaggedObjects.h"
#include "platform/base/Log.h"
#include "platform/di/Factory.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"

namespace Pebblefen::Framework::Ui {

using Framework::Ui::IAbstractView;

ViewDisplayManager::ViewDisplayManager(std::shared_ptr<ISharedOverlayView> overlayView,
                                       Di::Optional<UserPromptFactory> userPromptFactory,
                                       Di::Optional<Framework::Core::IAnalyticsProvider> analytics,
                                       Di::Optional<Framework::Core::ICoreServerSettings> serverSettings)
    : overlayView_(std::move(overlayView)),
      userPromptFactory_(std::move(userPromptFactory)),
      analytics_(std::move(analytics)),
      serverSettings_(std::move(serverSettings)) {}

// A view whose scene object is destroyed is as gone as one whose memory is.
ViewDisplayManager::View ViewDisplayManager::Live(const Entry& entry) {
    // The lock keeps the view's memory alive for the caller, but the scene object can be destroyed
    // while others still hold that memory, so both are asked. A view that is no Engine::Object
    // counts as live as long as its memory is.
    auto view = entry.lock();
    if (!view) return nullptr;
    if (auto* object = dynamic_cast<const Engine::Object*>(view.get()); object && object->IsDestroyed()) return nullptr;
    return view;
}

int ViewDisplayManager::IndexOf(const View& view) const {
    if (!view) return -1;
    // Entries are compared by lock and not by Live, so a view whose scene object is destroyed can
    // still be found and removed while the caller holds it.
    for (std::size_t i = 0; i < viewList_.size(); ++i)
        if (viewList_[i].lock() == view) return static_cast<int>(i);
    return -1;
}

ViewDisplayManager::View ViewDisplayManager::Top() const {
    return viewList_.empty() ? nullptr : Live(viewList_.back());
}

bool ViewDisplayManager::IsTop(const View& view) const {
    return view && !viewList_.empty() && viewList_.back().lock() == view;
}

void ViewDisplayManager::Show(const View& view) {
    if (!view) return;
    Engine::Log::Info("ViewDisplayManager show " + view->ViewName());
    // Queued already: nothing moves. The top view's own Show comes back here this way. A view
    // that waits (below the top, or held back by a block) has just switched itself on in its
    // Show; it goes off again, so that only the top is ever on screen.
    if (IndexOf(view) >= 0) {
        if (!IsTop(view) || IsBlocked(view)) view->SetActive(false);
        return;
    }
    // The view must be in the list before top->Show() below runs, because that call comes back
    // into this method and has to end in the early return above.
    AddToList(view);
    HideAllViews();
    Sort();
    auto top = Top();
    if (!top) return;
    // The list is sorted by priority, so a blocked top means that the views under it are blocked
    // too and nothing is left to show.
    if (IsBlocked(top)) {
        overlayView_->SetActive(false);
        return;
    }
    top->Show();
    overlayView_->SetActive(true);
    overlayView_->SetCurrentView(top);
    SetCurrentScreen(top->ViewName());
    if (top->SupportsPromo())
        overlayView_->ShowPromo();
    else
        overlayView_->HidePromo();
}

void ViewDisplayManager::AddToList(const View& view) {
    // The number only grows, so a view that leaves and joins again gets a higher one and lands
    // above waiting views of the same priority.
    view->SetInsertionOrder(insertionIndex_++);
    viewList_.push_back(view);
}

void ViewDisplayManager::HideAllViews() {
    // A copy: switching a view off runs its hooks, which may reach back into the queue.
    auto entries = viewList_;
    for (auto& entry : entries) {
        if (auto view = Live(entry)) {
            view->SetActive(false);
            continue;
        }
        Engine::Log::Error("Null view in ViewDisplayManager");
        // A dead entry can't be found through its pointer. Two weak pointers of which neither
        // comes before the other share one owner, so this drops just the entries of that view.
        std::erase_if(viewList_, [&](const Entry& e) { return !e.owner_before(entry) && !entry.owner_before(e); });
    }
}

void ViewDisplayManager::Sort() {
    // Views that joined as A (priority 1), B (priority 5) and C (priority 1) end as A, C, B, with
    // B on top.
    std::stable_sort(viewList_.begin(), viewList_.end(), [](const Entry& a, const Entry& b) {
        auto va = Live(a), vb = Live(b);
        if (!va || !vb) return static_cast<bool>(vb) && !va;  // null entries sink to the bottom
        if (va->Priority() != vb->Priority()) return va->Priority() < vb->Priority();
        return va->InsertionOrder() < vb->InsertionOrder();
    });
}

void ViewDisplayManager::Display() {
    auto top = Top();
    // With NothingBlocked, the lowest int, any priority passes. With a block of 10, a top of
    // priority 12 is shown, while a top of priority 5 leads to no view, no overlay and the default
    // screen name.
    if (top && top->Priority() >= blockedPriority_) {
        top->Show();
        overlayView_->SetCurrentView(top);
        overlayView_->SetActive(top->WantsOverlay());
        SetCurrentScreen(top->ViewName());
        return;
    }
    overlayView_->SetCurrentView(nullptr);
    overlayView_->SetActive(false);
    SetCurrentScreen(DefaultScreen);
}

void ViewDisplayManager::DisplayNext() {
    if (!viewList_.empty()) viewList_.pop_back();
    // Switching off also drops dead entries, so it has to come before Display asks for the top.
    HideAllViews();
    Display();
}

void ViewDisplayManager::Hide(const View& view) {
    if (!view) return;
    Engine::Log::Info("ViewDisplayManager Hide " + view->ViewName());
    view->SetActive(false);
    // The top is asked for after the switch-off: if a hook has taken the view out of the queue by
    // then, no second entry is popped. A view below the top is only switched off and keeps its
    // place.
    if (IsTop(view)) DisplayNext();
}

void ViewDisplayManager::Close(const View& view) {
    if (!view) return;
    Engine::Log::Info("ViewDisplayManager Close " + view->ViewName());
    if (IsTop(view))
        Hide(view);
    else
        Remove(view);
}

// IndexOf gives -1 for a view that isn't queued, which the index overload ignores.
void ViewDisplayManager::Remove(const View& view) { Remove(IndexOf(view)); }

void ViewDisplayManager::Remove(int index) {
    if (index < 0 || index >= static_cast<int>(viewList_.size())) return;
    viewList_.erase(viewList_.begin() + index);
}

void ViewDisplayManager::HideCurrent() {
    if (viewList_.empty()) return;
    if (auto top = Top()) {
        Hide(top);
        return;
    }
    // A top whose object is gone leaves the screen all the same.
    DisplayNext();
}

void ViewDisplayManager::CloseAllViews() {
    while (!viewList_.empty()) HideCurrent();
}

bool ViewDisplayManager::IsBlocked(const View& view) const { return view && view->Priority() < blockedPriority_; }

void ViewDisplayManager::BlockViews(int priority) {
    // Setting the same block again would switch the shown view off and on for nothing.
    if (priority == blockedPriority_) return;
    blockedPriority_ = priority;
    HideAllViews();
    Display();
}

void ViewDisplayManager::UnblockViews() {
    if (blockedPriority_ == NothingBlocked) return;
    blockedPriority_ = NothingBlocked;
    HideAllViews();
    Display();
}

bool ViewDisplayManager::NothingDisplayed() const {
    return std::none_of(viewList_.begin(), viewList_.end(), [this](const Entry& e) {
        auto view = Live(e);
        return view && view->Priority() >= blockedPriority_;
    });
}

std::shared_ptr<IUserPromptDialogView> ViewDisplayManager::NewUserPromptView() {
    if (!userPromptFactory_) {
        Engine::Log::Error("ViewDisplayManager: no user prompt dialog factory is bound");
        return nullptr;
    }
    auto prompt = userPromptFactory_->Create();
    if (!prompt) return nullptr;
    if (auto* queued = dynamic_cast<Framework::Ui::AbstractQueuedView*>(prompt.get())) queued->SetDestroyOnClose(true);
    // Parenting and initialising come before the prompt is centred and shown. Without a tagged
    // canvas it keeps the parent it was made with, but is still initialised.
    if (auto* component = dynamic_cast<Engine::Component*>(prompt.get()); component && component->Owner()) {
        auto* canvas = FindTaggedObject(component->GetRuntime().Scenes(), "Canvas");
        if (canvas) component->Owner()->SetParent(canvas);
        // A view made now is initialised by its maker (its children bound, its buttons wired).
        DeclarativeView::InitializeTree(*component->Owner());
    }
    prompt->CenterInScreen();
    prompt->Show();
    return prompt;
}

std::vector<ViewDisplayManager::View> ViewDisplayManager::Queue() const {
    std::vector<View> out;
    for (auto& e : viewList_)
        if (auto v = Live(e)) out.push_back(v);
    return out;
}

void ViewDisplayManager::SetCurrentScreen(const std::string& name) {
    // Screen names are sent only when the settings are bound and switch them on; missing settings
    // count as off.
    if (!serverSettings_ || !serverSettings_->EnableFirebaseScreenNameEvents() || !analytics_) return;
    analytics_->SetCurrentScreen(name);
}

}  // namespace Pebblefen::Framework::Ui
