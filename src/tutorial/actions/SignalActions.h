#pragma once
// The actions that call or tell something and are done: a callback, a view asked for by signal,
// the board closed, the offer popups held, the task camera's focus, the shared overlay, and the
// wait (the one action made without the container).
#include <functional>
#include <memory>

#include "tutorial/engine/TutorialAction.h"
#include "ui/SignalView.h"

namespace Di {
class SignalBus;
}
namespace Engine {
class Runtime;
}
namespace Pebblefen::Framework::Ui {
class ISharedOverlayView;
}

namespace Pebblefen::Tutorial {

class IFocusFinder;
class TutorialHolds;

// Logs "TutorialAction Overlay True" (or False), then shows or hides the shared overlay.
class OverlayAction final : public TutorialAction {
public:
    OverlayAction(bool show, std::shared_ptr<Framework::Ui::ISharedOverlayView> overlay);
    Async::Task<void> Invoke() override;

private:
    bool show_;
    std::shared_ptr<Framework::Ui::ISharedOverlayView> overlay_;
};

class FunctionAction final : public TutorialAction {
public:
    explicit FunctionAction(std::function<void()> func) : func_(std::move(func)) {}
    Async::Task<void> Invoke() override;

private:
    std::function<void()> func_;
};

// Fires the signal its factory gives, each run; the view shows on its own time.
class ShowViewAction final : public TutorialAction {
public:
    using SignalFactory = std::function<Ui::SignalView::ShowViewSignal()>;
    ShowViewAction(SignalFactory factory, std::shared_ptr<Di::SignalBus> signals);
    Async::Task<void> Invoke() override;

private:
    SignalFactory factory_;
    std::shared_ptr<Di::SignalBus> signals_;
};

class HideMergeAreaAction final : public TutorialAction {
public:
    explicit HideMergeAreaAction(std::shared_ptr<Di::SignalBus> signals) : signals_(std::move(signals)) {}
    Async::Task<void> Invoke() override;

private:
    std::shared_ptr<Di::SignalBus> signals_;
};

class BlockOffersPopupAction final : public TutorialAction {
public:
    BlockOffersPopupAction(bool isBlocked, std::shared_ptr<TutorialHolds> holds)
        : isBlocked_(isBlocked), holds_(std::move(holds)) {}
    Async::Task<void> Invoke() override;

private:
    bool isBlocked_;
    std::shared_ptr<TutorialHolds> holds_;
};

// The UI's input, the island's touch map and (inverted) the camera lock, through the holds the
// runner gives back after a failed step.
class SetUIInputEnabledAction final : public TutorialAction {
public:
    SetUIInputEnabledAction(bool isEnabled, std::shared_ptr<TutorialHolds> holds)
        : isEnabled_(isEnabled), holds_(std::move(holds)) {}
    Async::Task<void> Invoke() override;

private:
    bool isEnabled_;
    std::shared_ptr<TutorialHolds> holds_;
};

// Focuses the finder's target (asked twice: once whether there is one, once what it is).
class FocusModeActivateAction final : public TutorialAction {
public:
    FocusModeActivateAction(std::shared_ptr<IFocusFinder> finder, std::shared_ptr<Di::SignalBus> signals)
        : finder_(std::move(finder)), signals_(std::move(signals)) {}
    Async::Task<void> Invoke() override;

private:
    std::shared_ptr<IFocusFinder> finder_;
    std::shared_ptr<Di::SignalBus> signals_;
};

class CancelFocusAction final : public TutorialAction {
public:
    explicit CancelFocusAction(std::shared_ptr<Di::SignalBus> signals) : signals_(std::move(signals)) {}
    Async::Task<void> Invoke() override;

private:
    std::shared_ptr<Di::SignalBus> signals_;
};

// Waits `seconds` of scaled game time (none or less: done at once).
class DelaySecondsAction final : public TutorialAction {
public:
    DelaySecondsAction(float seconds, std::shared_ptr<Engine::Runtime> runtime)
        : seconds_(seconds), runtime_(std::move(runtime)) {}
    Async::Task<void> Invoke() override;
    float Seconds() const { return seconds_; }

private:
    float seconds_;
    std::shared_ptr<Engine::Runtime> runtime_;
};

}  // namespace Pebblefen::Tutorial
