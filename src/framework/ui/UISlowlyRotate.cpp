/*
 * Adds a fixed step per update: at 0.1 degrees, 60 updates turn the element 6 degrees, 30 only 3.
 */
#include "framework/ui/UISlowlyRotate.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

namespace Pebblefen::Framework::Ui {

void UISlowlyRotate::Update() { GetTransform().localRotation += rateInDegrees; }

PF_COMPONENT(UISlowlyRotate, "UISlowlyRotate", .Field("rateInDegrees", &UISlowlyRotate::rateInDegrees));

}  // namespace Pebblefen::Framework::Ui
