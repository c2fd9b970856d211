/*
 * Asks for consent to the privacy policy and records the answer. Initialize reads the saved record
 * and decides whether the panel is active, while Start connects the check boxes and buttons. The
 * boxes feed two view fields, from which UpdateButtonState derives IsButtonDisabled, and a
 * listener carries that to the OK button. OkButton checks the same field before it writes the
 * record, requests the save, calls the hook and hides the panel.
 */
#include "framework/ui/PrivacyPolicyView.h"

#include "framework/core/ICoreGameData.h"
#include "framework/data/CoreSettings.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/Log.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/UrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"

namespace Pebblefen::Framework::Ui {

PF_INJECTABLE_COMPONENT(PrivacyPolicyView, "PrivacyPolicyView");

void PrivacyPolicyView::Construct(std::shared_ptr<CoreSettingsSave> coreSettingsSave,
                                  std::shared_ptr<Framework::Core::ICoreGameData> gameData,
                                  Di::Optional<Engine::IUrlOpener> urlOpener) {
    coreSettingsSave_ = std::move(coreSettingsSave);
    gameData_ = std::move(gameData);
    urlOpener_ = std::move(urlOpener);
}

void PrivacyPolicyView::Initialize() {
    if (started_) return;
    // A layout root above the panel may get here before the container injected it; the
    // container's own call then does the work.
    if (!coreSettingsSave_) return;
    // Set only once the settings are present, so a call that came too early does not use up the
    // single run.
    started_ = true;
    bool agreed = coreSettingsSave_->Data().AgreedToPrivacyPolicy;
    // The hook runs before the panel is activated, so a subclass can prepare its content first.
    if (!agreed) OnConsentMissing();
    SetPanelActive(!agreed);
}

void PrivacyPolicyView::Start() {
    auto* owner = Owner();
    if (!owner) return;
    // Connects one check box to its view field and to the handler that follows a change. The
    // listener keeps a reference to the field, which is a member of this view, and is bound to the
    // view's lifetime.
    auto toggle = [&](const char* name, Framework::Ui::ViewField<bool>& field, void (PrivacyPolicyView::*changed)()) {
        auto* object = owner->Find(name);
        auto* box = object ? object->GetComponent<Engine::Toggle>() : nullptr;
        if (!box) {
            Engine::Log::Error("PrivacyPolicyView: " + owner->Name() + " has no check box " + name);
            return;
        }
        // Takes over the state the layout gave the box, since the listener reports only later
        // changes.
        field.Set(box->isOn);
        box->onValueChanged.AddListener(
            [this, &field, changed](bool on) {
                // The field must change before the handler runs, because UpdateButtonState reads
                // the fields and not the boxes.
                field.Set(on);
                (this->*changed)();
            },
            Lifetime());
    };
    toggle("AgeToggle", AgeToggle, &PrivacyPolicyView::OnAgeToggle);
    toggle("PolicyToggle", PolicyToggle, &PrivacyPolicyView::OnPrivacyPolicyToggle);

    auto button = [&](const char* name) -> Engine::Button* {
        auto* object = owner->Find(name);
        auto* b = object ? object->GetComponent<Engine::Button>() : nullptr;
        if (!b) Engine::Log::Error("PrivacyPolicyView: " + owner->Name() + " has no button " + name);
        return b;
    };
    if (auto* ok = button("btnOk")) {
        ok->onClick.AddListener([this] { OkButton(); }, Lifetime());
        // The listener holds a reference that can be tested, so a change of the field after the
        // button is gone does nothing.
        Engine::Ref<Engine::Button> okRef = ok->SelfRef<Engine::Button>();
        IsButtonDisabled.Changed().AddListener(
            [okRef](bool disabled) {
                if (okRef) okRef->interactable = !disabled;
            },
            Lifetime());
        // Applies the current value directly, as the listener above hears only of changes.
        ok->interactable = !IsButtonDisabled.Get();
    }
    if (auto* link = button("btnPolicy")) link->onClick.AddListener([this] { PolicyLink(); }, Lifetime());
    // Works out the state from the boxes' starting values: a layout with both already ticked
    // enables OK without a click.
    UpdateButtonState();
}

void PrivacyPolicyView::OnAgeToggle() { UpdateButtonState(); }

void PrivacyPolicyView::OnPrivacyPolicyToggle() { UpdateButtonState(); }

// With the age box ticked and the policy box not, true && false is false, so the button is
// disabled; only two ticks enable it.
void PrivacyPolicyView::UpdateButtonState() { IsButtonDisabled.Set(!(AgeToggle.Get() && PolicyToggle.Get())); }

void PrivacyPolicyView::OkButton() {
    // The button is disabled until both boxes are ticked; a press from code is held to the same.
    if (IsButtonDisabled.Get()) return;
    // Without the settings the panel stays open and OnConsentGiven is not called, so consent is
    // not reported without a record of it.
    if (!coreSettingsSave_) {
        Engine::Log::Error("PrivacyPolicyView has no core settings: the consent cannot be recorded");
        return;
    }
    coreSettingsSave_->Data().AgreedToPrivacyPolicy = true;
    coreSettingsSave_->RequestSave();
    OnConsentGiven();
    SetPanelActive(false);
}

void PrivacyPolicyView::PolicyLink() {
    if (!gameData_) return;
    const std::string& url = gameData_->PrivacyPolicyUrl();
    // A missing opener and a failed attempt end in the same warning; the panel stays as it was.
    if (!urlOpener_ || !urlOpener_->Open(url)) Engine::Log::Warning("PrivacyPolicyView: could not open " + url);
}

void PrivacyPolicyView::SetPanelActive(bool active) {
    // The owner is looked up afresh because both callers may have just run a subclass hook.
    if (auto* owner = Owner(); owner && !owner->IsDestroyed()) owner->SetActive(active);
}

}  // namespace Pebblefen::Framework::Ui
