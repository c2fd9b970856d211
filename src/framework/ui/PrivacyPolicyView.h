#pragma once
// The privacy consent panel, shown at the first start until the player confirms their age and
// accepts the privacy policy. Nothing that needs consent starts before the core settings record
// holds AgreedToPrivacyPolicy, which OK sets and saves; a player who agreed never sees the panel
// again.
//
// The layout's children, found by name: the check boxes "AgeToggle" and "PolicyToggle", the OK
// button "btnOk" (interactable only while both boxes are ticked) and the policy link
// "btnPolicy". The container finds the panel in its scene, injects it and runs Initialize.
#include <memory>

#include "framework/ui/DeclarativeView.h"
#include "framework/ui/ViewField.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"

namespace Engine {
class IUrlOpener;
}  // namespace Engine
namespace Pebblefen::Framework::Data {
class CoreSettings;
template <class T>
class ISaveManager;
}  // namespace Pebblefen::Framework::Data
namespace Pebblefen::Framework::Core {
class ICoreGameData;
}  // namespace Pebblefen::Framework::Core

namespace Pebblefen::Framework::Ui {

class PrivacyPolicyView : public Framework::Ui::DeclarativeView, public Di::IInitializable {
public:
    using CoreSettingsSave = Framework::Data::ISaveManager<Framework::Data::CoreSettings>;

    void Construct(std::shared_ptr<CoreSettingsSave> coreSettingsSave,
                   std::shared_ptr<Framework::Core::ICoreGameData> gameData,
                   Di::Optional<Engine::IUrlOpener> urlOpener);

    // Shows the panel exactly while consent is missing. Runs once, however often it is called
    // (the container and a layout root above the panel may both ask).
    void Initialize() override;
    void Start() override;

    void OnAgeToggle();
    void OnPrivacyPolicyToggle();
    // Records the consent and hides the panel; does nothing while the OK button is disabled.
    void OkButton();
    // Opens the privacy policy in the system browser.
    void PolicyLink();

    Framework::Ui::ViewField<bool> AgeToggle;
    Framework::Ui::ViewField<bool> PolicyToggle;
    Framework::Ui::ViewField<bool> IsButtonDisabled{true};

protected:
    // The panel is about to show because consent is missing.
    virtual void OnConsentMissing() {}
    // The player accepted; the record is already changed and its save requested.
    virtual void OnConsentGiven() {}

private:
    void UpdateButtonState();
    void SetPanelActive(bool active);

    std::shared_ptr<CoreSettingsSave> coreSettingsSave_;
    std::shared_ptr<Framework::Core::ICoreGameData> gameData_;
    Di::Optional<Engine::IUrlOpener> urlOpener_;
    bool started_ = false;
};

}  // namespace Pebblefen::Framework::Ui
