/*
 * Runs the life of a prompt from its settings entry to the player's yes. Initialize has to come
 * first, as ShowPromptIfNeeded does nothing without an entry; that method then checks the remote
 * setting and the subclass's conditions before it opens the dialog. Ask count and completion are
 * kept in the core settings, where subclasses read them to decide on later asks.
 */
#include "accounts/UserPromptBase.h"

#include <algorithm>
#include <utility>

#include "core/ILocalizedTextProvider.h"
#include "framework/core/ICoreServerSettings.h"
#include "framework/data/CoreSettings.h"
#include "framework/data/ISaveManager.h"
#include "framework/ui/IViewDisplayManager.h"
#include "platform/base/Log.h"
#include "platform/ui/SpriteLibrary.h"

namespace Pebblefen::Accounts {

UserPromptBase::UserPromptBase(UserPromptServices services) : base_(std::move(services)) {}

UserPromptBase::~UserPromptBase() = default;

void UserPromptBase::Initialize() {
    // Cleared first, so a repeated call can't keep an entry that the settings no longer hold.
    promptData_.reset();
    for (const auto& entry : base_.promptSettings->Prompts())
        if (entry.promptType == PromptType()) promptData_ = entry;
}

void UserPromptBase::ShowPromptIfNeeded() {
    if (!promptData_) return;
    const auto enabled = base_.serverSettings->EnabledPrompts();
    const std::string name = Framework::Core::ToString(PromptType());
    if (std::find(enabled.begin(), enabled.end(), name) == enabled.end()) return;
    // Kept last because an override may record the ask, as ThresholdUserPrompt does; run earlier,
    // it would use up the session's ask for a prompt that is not enabled.
    if (!EvaluateConditions(*promptData_)) return;
    ShowPrompt(Guarded([this] { PerformActionAndMarkComplete(); }));
}

// Needs promptData_ to be set, since it is dereferenced without a test.
void UserPromptBase::ShowPrompt(std::function<void()> okAction) {
    Engine::Log::Info("Prompt user for " + Framework::Core::ToString(PromptType()));
    DisplayPromptView(*promptData_, std::move(okAction));
    // Counted as soon as it shows, whatever the player answers.
    auto& status = base_.coreSettings->Data().PromptStatus;
    status.AskCount[PromptType()] = status.AskCount[PromptType()] + 1;
    base_.coreSettings->ForceSave();
}

void UserPromptBase::DisplayPromptView(const UserPromptData& promptData, std::function<void()> okAction) {
    auto view = base_.viewManager->NewUserPromptView();
    if (!view) return;
    view->SetParams(base_.texts->GetLocalString(promptData.titleTextKey),
                    base_.texts->GetLocalString(promptData.bodyTextKey), Icon(promptData.icon), std::move(okAction));
}

// The action runs first: if DoAction throws, the prompt isn't marked done and may ask again.
void UserPromptBase::PerformActionAndMarkComplete() {
    DoAction();
    MarkActionCompleted();
}

// This class only writes the flag; ThresholdUserPrompt::RequiredValue reads it and answers Never.
void UserPromptBase::MarkActionCompleted() {
    base_.coreSettings->Data().PromptStatus.ShownSystemPrompt[PromptType()] = true;
    base_.coreSettings->ForceSave();
}

std::shared_ptr<Engine::Sprite> UserPromptBase::Icon(const std::string& address) const {
    if (!base_.sprites || address.empty()) return nullptr;
    return base_.sprites->Get(address);
}

// The weak pointer watches alive_, a token that dies with the prompt, so the `this` inside an
// action is not touched afterwards. The callback doesn't keep the prompt alive.
std::function<void()> UserPromptBase::Guarded(std::function<void()> action) const {
    return [alive = std::weak_ptr<char>(alive_), action = std::move(action)] {
        if (alive.lock()) action();
    };
}

}  // namespace Pebblefen::Accounts
