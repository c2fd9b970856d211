/*
 * Small view components that push values into the images, texts and objects their template fields
 * refer to. Except for the bubble's per-frame turn, they act only when called. The field
 * references are looked up at each use, and a missing one skips just its own part, so a template
 * may leave fields out. The registrations at the end tie the field names used in templates to the
 * members.
 */
#include "ui/widgets/SharedWidgets.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Animator.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/AudioClips.h"

namespace Pebblefen::Ui {

void ProgressDial::SetProgress(float p) {
    if (auto* image = progress.Get()) image->fillAmount = std::clamp(p, 0.0f, 1.0f);
}

// Sets a sprite object directly, unlike CurrencyItemView, which sets a sprite address.
void SpeechBubble::OnSpawned(const std::shared_ptr<Engine::Sprite>& icon) {
    if (auto* image = Icon.Get()) image->SetSprite(icon);
}

// Rotations add up down the hierarchy, so the icon takes the negated sum of its ancestors' turns:
// parents at 30 and -10 give 20, the icon gets -20 and stands at 0. It is redone each frame
// because a parent may turn at any time.
void SpeechBubble::LateUpdate() {
    auto* image = Icon.Get();
    if (!image || !image->Owner()) return;
    // Whatever turns the bubble's parents, the icon's own turn undoes it.
    float turned = 0;
    for (auto* o = image->Owner()->Parent(); o; o = o->Parent()) turned += o->GetTransform().localRotation;
    image->Owner()->GetTransform().localRotation = -turned;
}

// Removes the whole owning object, icon included, not just this component.
void SpeechBubble::Destroy() {
    if (Owner()) GetRuntime().Destroy(*Owner());
}

// The text does not depend on the canvas: with no canvas it is still shown and only the animations
// are left out.
void VictoryEffect::Begin() {
    if (auto* group = Text.Get(); group && group->Owner()) group->Owner()->SetActive(true);
    auto* canvas = Canvas.Get();
    if (!canvas) return;
    // The canvas is activated before its animators get the trigger.
    canvas->SetActive(true);
    // Every animation under the canvas, also of hidden objects, starts over.
    for (auto* animator : canvas->GetComponentsInChildren<Engine::Animator>(true)) animator->SetTrigger(RestartTrigger);
}

void VictoryEffect::Clear() {
    if (auto* group = Text.Get(); group && group->Owner()) group->Owner()->SetActive(false);
    if (auto* canvas = Canvas.Get()) canvas->SetActive(false);
}

// Changes the wording only; Begin and Clear decide whether it is seen.
void VictoryEffect::ShowText(const std::string& text) {
    if (auto* mesh = TextMesh.Get()) mesh->text = text;
}

void DailyChallengeInfoButton::OnInfoClicked() {
    if (!audioClips_) return;
    if (auto* swish = audioClips_->Swish.Get()) swish->Play();
}

// The quantity is written as plain digits, so 1500 shows as "1500" without grouping.
void CurrencyItemView::SetData(const std::string& iconSprite, int quantity) {
    if (auto* image = Icon.Get()) image->sprite = iconSprite;
    if (auto* text = Quantity.Get()) text->text = std::to_string(quantity);
}

void PawProgress::SetFillAmount(float fill) {
    fill_ = std::clamp(fill, 0.0f, 1.0f);
    if (auto* image = Fill.Get()) image->fillAmount = fill_;
}

PF_COMPONENT(ProgressDial, "ProgressDial", .Field("progress", &ProgressDial::progress));
PF_COMPONENT(SpeechBubble, "SpeechBubble", .Field("Icon", &SpeechBubble::Icon));
PF_COMPONENT(VictoryEffect, "VictoryEffect",
             .Field("Canvas", &VictoryEffect::Canvas)
                 .Field("Text", &VictoryEffect::Text)
                 .Field("TextMesh", &VictoryEffect::TextMesh));
PF_INJECTABLE_COMPONENT(DailyChallengeInfoButton, "DailyChallengeInfoButton");
PF_COMPONENT(InteractionPointIcon, "InteractionPointIcon", .Field("Icon", &InteractionPointIcon::Icon));
PF_COMPONENT(NewBadge, "NewBadge",
             .Field("BadgeImage", &NewBadge::BadgeImage).Field("NewPaletteImage", &NewBadge::NewPaletteImage));
PF_COMPONENT(CurrencyItemView, "CurrencyItemView",
             .Field("Icon", &CurrencyItemView::Icon).Field("Quantity", &CurrencyItemView::Quantity));
PF_COMPONENT(PawProgress, "PawProgress", .Field("Fill", &PawProgress::Fill));

}  // namespace Pebblefen::Ui
