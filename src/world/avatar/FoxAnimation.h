#pragma once
// The fox's animated sprite, on the body under the fox: the walk cycle of its facing while it
// moves (four frames, a footstep as each foot lands), its idle frame of that facing when it
// stands, both from the worn costume's library. The fox sets the two parameters every frame:
// Speed (how hard it is moving, 0 standing) and Facing. Once a second the body is put back where
// it sits under the fox, whatever the animation moved it by.
#include <memory>

#include "platform/di/Deps.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace Engine {
class Timer;
class Timers;
}  // namespace Engine
namespace Pebblefen::Ui {
class AudioClips;
}

namespace Pebblefen::World {

class FoxCostume;

class FoxAnimation : public Engine::Component {
public:
    static constexpr float kFrameSeconds = 0.15f;
    static constexpr double kDriftSeconds = 1.0;
    static constexpr int kIdle = 0;
    static constexpr int kWalkFrames = 4;

    // Scene value: the costume whose library the frames come from.
    Engine::Ref<FoxCostume> Costume;

    // The animator's parameters. Facing: 0 Down, 1 Up, 2 Left, 3 Right.
    float Speed = 0;
    int Facing = 0;

    void Construct(Di::Optional<Ui::AudioClips> audioClips, Di::Optional<Engine::Timers> timers);
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // A foot landed: one of the footstep clips, picked at random, on the footstep source.
    void FootStep();
    // Back to where the body sits under the fox.
    void FixDrift();

    // The pose shown: kIdle, or 1..4 for the walk's frames.
    int Pose() const { return pose_; }

private:
    void KeepDriftTimer();

    std::shared_ptr<Ui::AudioClips> audioClips_;
    std::shared_ptr<Engine::Timers> timers_;
    std::shared_ptr<Engine::Timer> drift_;
    Engine::Vec2 startingLocalPosition_;
    double walkClock_ = 0;
    int pose_ = kIdle;
};

}  // namespace Pebblefen::World
