#pragma once
// The news window's scroll bar: its handle shows only while a finger is down on the bar.
//
// Template field: "handle".
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/PointerEvents.h"

namespace Pebblefen::Ui {

class FeedScrollBarView : public Engine::Component,
                          public Engine::IPointerDownHandler,
                          public Engine::IPointerUpHandler {
public:
    void Start() override;
    void OnPointerDown(Engine::PointerEventData& e) override;
    void OnPointerUp(Engine::PointerEventData& e) override;

    Engine::Ref<Engine::GameObject> handle;
};

}  // namespace Pebblefen::Ui
