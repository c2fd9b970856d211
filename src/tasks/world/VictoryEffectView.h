#pragma once
// The window of the victory banner (VictoryEffect): full screen, it lets no tap through while it
// shows, and it grows its ribbon in and turns its rays slowly.
//
// Template fields: "Title" (Text, the place's name), "Ribbon" and "Rays" (objects it animates).
#include <any>
#include <string>

#include "platform/engine/Ref.h"
#include "ui/SignalView.h"

namespace Engine {
class Text;
}

namespace Pebblefen::Tasks {

class VictoryEffectView : public Ui::SignalView {
public:
    struct Data {
        std::string Text;
    };
    static constexpr double GrowSeconds = 0.35;
    static constexpr float RaysDegreesPerSecond = 20.f;

    Engine::Ref<Engine::Text> Title;
    Engine::Ref<Engine::GameObject> Ribbon, Rays;

    void Update() override;

protected:
    void SetData(const std::any& data) override;

private:
    double shownFor_ = 0;
};

}  // namespace Pebblefen::Tasks
