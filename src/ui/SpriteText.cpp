/*
 * Copies the two template fields to the object's canvas at start; later changes to them need
 * another Apply().
 */
#include "ui/SpriteText.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"

namespace Pebblefen::Ui {

void SpriteText::Apply() {
    auto* object = Owner();
    if (!object) return;
    auto* canvas = object->GetComponent<Engine::Canvas>();
    // A canvas that exists is reused, so repeated calls do not add more.
    if (!canvas) canvas = &object->AddComponent<Engine::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingLayerName = LayerName;
    canvas->sortingOrder = OrderInLayer;
}

PF_COMPONENT(SpriteText, "SpriteText",
             .Field("LayerName", &SpriteText::LayerName).Field("OrderInLayer", &SpriteText::OrderInLayer));

}  // namespace Pebblefen::Ui
