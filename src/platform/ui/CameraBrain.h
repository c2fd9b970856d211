#pragma once
// Drives the camera on its object from virtual cameras (VirtualCamera.h): every frame, after
// the updates, it steps each listed virtual camera, then puts the camera where the live one
// with the highest priority stands, at its orthographic size. With none live the camera stays.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Engine {

class VirtualCamera;

class CameraBrain : public Component {
public:
    std::vector<Ref<VirtualCamera>> cameras;

    void LateUpdate() override;
    // The virtual camera the camera took last, if any.
    VirtualCamera* Live() const;
};

}  // namespace Engine
