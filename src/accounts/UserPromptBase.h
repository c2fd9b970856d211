#pragma once
// A user prompt: it shows when the remote setting "EnabledPrompts" names its type and its own
// conditions hold. Showing it logs "Prompt user for <type>", opens its dialog, counts the ask and
// saves the core settings at once; the dialog's yes runs the prompt's action and marks the
// prompt done (saved at once), so it never shows again. A prompt without a settings entry for its
// type never shows.
//
// The dialog's actions may run after the prompt is gone (the dialogs live in the user-interface
// scene, the prompts in the game scene): they then do nothing.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "accounts/IUserPromptAction.h"
#include "accounts/UserPromptSettings.h"

namespace Engine {
class Sprite;
class SpriteLibrary;
}  // namespace Engine
namespace Pebblefen::Core {
class ILocalizedTextProvider;
}
namespace Pebblefen::Framework::Core {
class ICoreServerSettings;
}
namespace Pebblefen::Framework::Ui {
class IViewDisplayManager;
}
namespace Pebblefen::Framework::Data {
class CoreSettings;
template <class T>
class ISaveManager;
}  // namespace Pebblefen::Framework::Data

namespace Pebblefen::Accounts {

using CoreSettingsSave = Framework::Data::ISaveManager<Framework::Data::CoreSettings>;

struct UserPromptServices {
    std::shared_ptr<Framework::Core::ICoreServerSettings> serverSettings;
    std::shared_ptr<IUserPromptSettings> promptSettings;
    std::shared_ptr<Framework::Ui::IViewDisplayManager> viewManager;
    std::shared_ptr<Core::ILocalizedTextProvider> texts;
    std::shared_ptr<CoreSettingsSave> coreSettings;
    std::shared_ptr<Engine::SpriteLibrary> sprites;  // may be null: dialogs without icons
};

class UserPromptBase : public IUserPromptAction {
public:
    explicit UserPromptBase(UserPromptServices services);
    ~UserPromptBase() override;
    UserPromptBase(const UserPromptBase&) = delete;
    UserPromptBase& operator=(const UserPromptBase&) = delete;

    void ShowPromptIfNeeded() override;
    // Takes the last settings entry of this prompt's type.
    void Initialize() override;

    virtual Framework::Core::UserPromptType PromptType() const = 0;
    virtual bool EvaluateConditions(const UserPromptData& promptData) = 0;
    virtual void DoAction() = 0;
    // The general prompt dialog with the entry's title, body and icon.
    virtual void DisplayPromptView(const UserPromptData& promptData, std::function<void()> okAction);

    const std::optional<UserPromptData>& PromptData() const { return promptData_; }

protected:
    void ShowPrompt(std::function<void()> okAction);
    void PerformActionAndMarkComplete();
    void MarkActionCompleted();
    // The sprite at the address; null without one.
    std::shared_ptr<Engine::Sprite> Icon(const std::string& address) const;
    // `action` as a callback that does nothing once this prompt is gone.
    std::function<void()> Guarded(std::function<void()> action) const;

    UserPromptServices base_;
    std::optional<UserPromptData> promptData_;

private:
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace Pebblefen::Accounts
