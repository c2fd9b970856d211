/*
 * Overrides the base SetText, which Start runs, to turn on rich text before assigning the string
 * fetched for StringToken().
 */
#include "core/AbstractLocalizedRichText.h"

#include "core/LocalizedTextProvider.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

namespace Pebblefen::Core {

void AbstractLocalizedRichText::SetText() {
    if (!textProvider) return;
    auto* text = GetComponent<Engine::Text>();
    if (!text) return;
    text->richText = true;
    text->text = textProvider->GetLocalString(StringToken());
}

}  // namespace Pebblefen::Core
