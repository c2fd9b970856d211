/*
 * Runs one repeating timer over the bound prompts: Initialize starts it, CheckPrompts handles its
 * ticks, and Dispose, which the destructor calls too, cancels it so that no tick reaches a
 * destroyed object.
 */
#include "accounts/UserPrompts.h"

#include <utility>

#include "framework/ui/ISharedOverlayView.h"
#include "platform/tween/Timers.h"

namespace Pebblefen::Accounts {

UserPrompts::UserPrompts(std::shared_ptr<Framework::Ui::ISharedOverlayView> overlay, Di::All<IUserPromptAction> prompts,
                         std::shared_ptr<Engine::Timers> timers)
    : overlay_(std::move(overlay)), prompts_(std::move(prompts)), timers_(std::move(timers)) {}

UserPrompts::~UserPrompts() { Dispose(); }

void UserPrompts::Initialize() {
    for (auto& prompt : prompts_) prompt->Initialize();
    timer_ = timers_->Register(
        CheckSeconds, [this] { CheckPrompts(); }, {}, true);
}

void UserPrompts::Dispose() {
    if (timer_ && timers_) timers_->Cancel(timer_);
    // With the handle gone, the destructor's Dispose after an earlier one cancels nothing.
    timer_.reset();
}

void UserPrompts::CheckPrompts() {
    if (overlay_ && overlay_->IsActive()) return;
    for (auto& prompt : prompts_) prompt->ShowPromptIfNeeded();
}

}  // namespace Pebblefen::Accounts
