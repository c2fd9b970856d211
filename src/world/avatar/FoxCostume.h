#pragma once
// The fox's look: the costume library its body is drawn from. The body's pictures are the frames
// "<Library>_<Facing>_Idle" and "<Library>_<Facing>_Walk0".."Walk3" of the atlas "Atlas/Fox"
// (Facing Down, Up, Left or Right); a library with no picture for the body hides it. Without
// the atlas's frames the body is hidden and that is logged once.
#include <memory>
#include <string>
#include <string_view>

#include "platform/di/Deps.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Engine {
class SpriteRenderer;
class UiSystem;
}  // namespace Engine
namespace Pebblefen::Data {
struct CostumeData;
class PlayerState;
}  // namespace Pebblefen::Data
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}

namespace Pebblefen::World {

class FoxCostume : public Engine::Component {
public:
    static constexpr const char* kAtlas = "Atlas/Fox";

    // The body's sprite (the avatar's sprite resolver).
    Engine::Ref<Engine::SpriteRenderer> Body;

    void Construct(std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> playerState,
                   std::shared_ptr<Data::CostumeData> costumes, Di::Optional<Engine::UiSystem> ui);
    void Start() override;

    // The library named `label`; none leaves the look as it is.
    void EnableCostume(const std::string& label);
    // No library: the body is hidden.
    void DisableCostume();
    // The library worn, empty when none.
    const std::string& Library() const { return library_; }
    // The frame's address in the worn library ("Atlas/Fox/Gardener_Left_Walk2"), empty when none.
    std::string Frame(std::string_view facing, std::string_view pose) const;
    // The same, made once per library: facing 0 Down, 1 Up, 2 Left, 3 Right; pose 0 Idle, 1..4
    // Walk0..Walk3.
    const std::string& FrameFor(int facing, int pose) const;
    // Whether the body is drawn (the library has its pictures).
    bool IsDrawn() const { return drawn_; }

private:
    bool HasFrame(const std::string& address) const;
    void Show(bool shown);

    std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> playerState_;
    std::shared_ptr<Data::CostumeData> costumes_;
    std::shared_ptr<Engine::UiSystem> ui_;
    std::string library_;
    std::string frames_[4][5];
    bool drawn_ = false;
    bool loggedMissing_ = false;
};

}  // namespace Pebblefen::World
