#pragma once
// The tap listeners of an object, added by code (SettingsView::AddClickHandler): each hears the
// pointer clicks the object receives.
#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/ui/PointerEvents.h"

namespace Pebblefen::Ui {

class EventTrigger final : public Engine::Component, public Engine::IPointerClickHandler {
public:
    void OnPointerClick(Engine::PointerEventData& e) override;
    std::vector<std::function<void(Engine::PointerEventData&)>> PointerClick;
};

}  // namespace Pebblefen::Ui
