/*
 * Adds speed times frame time to angles the component keeps itself, then writes the z angle to the
 * transform. The angles start at zero and the transform is never read back, so a local rotation
 * set elsewhere is overwritten on the next enabled Update.
 */
#include "ui/AnimateRotate.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"

namespace Pebblefen::Ui {

namespace {

void ReadVector(float (&out)[3], const Engine::Value& v, std::string_view field) {
    if (!v.IsList() || v.Items().size() != 3) v.Fail(field, "expected [x, y, z]");
    for (int i = 0; i < 3; ++i) out[i] = v.Items()[static_cast<std::size_t>(i)].AsFloat(field);
}

}  // namespace

void AnimateRotate::Update() {
    if (!RotationEnabled) return;
    const auto dt = static_cast<float>(GetRuntime().GetTime().deltaTime);
    // At 90 degrees per second a frame of 0.5 seconds adds 45. Disabling stops the sum but keeps
    // it, so turning resumes from the same angle.
    for (int i = 0; i < 3; ++i) rotation[i] += RotationSpeed[i] * dt;
    GetTransform().localRotation = rotation[2];
}

PF_COMPONENT(AnimateRotate, "AnimateRotate",
             .Custom("RotationSpeed", [](AnimateRotate& a, const Engine::Value& v, Engine::BuildContext&) {
                 ReadVector(a.RotationSpeed, v, "RotationSpeed");
             }).Field("RotationEnabled", &AnimateRotate::RotationEnabled));

}  // namespace Pebblefen::Ui
