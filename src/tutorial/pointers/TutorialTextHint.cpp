/*
 * Passes the message and the opacity on to the linked label and canvas group, either of which may
 * be missing.
 */
#include "tutorial/pointers/TutorialTextHint.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace Pebblefen::Tutorial {

PF_COMPONENT(TutorialTextHint, "TutorialTextHint",
             .Field("Text", &TutorialTextHint::Text).Field("Group", &TutorialTextHint::Group));

void TutorialTextHint::SetText(const std::string& message) {
    if (auto* text = Text.Get()) text->text = message;
}

std::string TutorialTextHint::CurrentText() const {
    auto* text = Text.Get();
    return text ? text->text : std::string();
}

// Without a group the box reads as fully opaque, whatever SetAlpha was given.
float TutorialTextHint::Alpha() const {
    auto* group = Group.Get();
    return group ? group->alpha : 1.0f;
}

// The value is handed on as given, with no clamping here.
void TutorialTextHint::SetAlpha(float alpha) {
    if (auto* group = Group.Get()) group->alpha = alpha;
}

}  // namespace Pebblefen::Tutorial
