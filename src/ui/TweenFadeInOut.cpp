/*
 * Starts one endless alpha tween on its own object. Start needs the injected tweener and does
 * nothing without it; the tween is kept so that it can be killed when the component is destroyed.
 */
#include "ui/TweenFadeInOut.h"

#include "platform/di/InjectorRegistry.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace Pebblefen::Ui {

void TweenFadeInOut::Start() {
    auto* object = Owner();
    if (!object || !tweener_) return;
    // The tween's functions hold a reference instead of a raw pointer, so once the object is gone
    // they read 1 and write nothing.
    auto ref = object->SelfRef();
    auto get = [ref]() -> float {
        if (auto* o = ref.Get()) {
            if (auto* group = o->GetComponent<Engine::CanvasGroup>()) return group->alpha;
            if (auto* graphic = o->GetComponent<Engine::Graphic>()) return graphic->color.a;
        }
        return 1;
    };
    // Looks for the canvas group first, as the getter does; the tween must write the same alpha it
    // reads.
    auto set = [ref](float a) {
        if (auto* o = ref.Get()) {
            if (auto* group = o->GetComponent<Engine::CanvasGroup>())
                group->alpha = a;
            else if (auto* graphic = o->GetComponent<Engine::Graphic>())
                graphic->color.a = a;
        }
    };
    // From an alpha of 0.2 with AlphaTo 1, one loop rises to 1 and the next returns to 0.2.
    tween_ = tweener_->To(get, set, AlphaTo, Duration, *object).SetLoops(-1, Engine::LoopType::Yoyo);
}

PF_INJECTABLE_COMPONENT(TweenFadeInOut, "TweenFadeInOut",
                        .Field("AlphaFrom", &TweenFadeInOut::AlphaFrom)
                            .Field("AlphaTo", &TweenFadeInOut::AlphaTo)
                            .Field("Duration", &TweenFadeInOut::Duration));

}  // namespace Pebblefen::Ui
