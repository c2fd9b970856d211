#pragma once
// The area-completion camera as the screens that wait for a calm moment see it: whether its
// sequence is running (its object active in the scene). Served by the world's camera.
namespace Pebblefen::Ui {

class IAreaCompletionCamera {
public:
    virtual ~IAreaCompletionCamera() = default;
    virtual bool IsCameraActive() const = 0;
};

}  // namespace Pebblefen::Ui
