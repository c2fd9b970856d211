/*
 * Fetches the string for StringToken() on each SetText call and writes it to the Text found
 * through GetComponent.
 */
#include "core/AbstractLocalizedText.h"

#include "core/LocalizedTextProvider.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

namespace Pebblefen::Core {

void AbstractLocalizedText::SetText() {
    if (!textProvider) return;
    if (auto* text = GetComponent<Engine::Text>()) text->text = textProvider->GetLocalString(StringToken());
}

}  // namespace Pebblefen::Core
