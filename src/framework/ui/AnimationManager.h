#pragma once
// The running tweens of each owner (a view, a component), so that the owner can stop all of them
// at once when it closes, goes back to a pool or is destroyed:
//
//   animations.AddAnimation(this, tweener.To(getAlpha, setAlpha, 1.0f, 0.3));
//   ...
//   animations.Cancel(this);   // in OnDestroy: nothing of it keeps running
//
// Cancelling kills the tweens without callbacks, in the order they were added. Tweens that have
// ended are dropped as new ones come, and so are owners that were destroyed without cancelling
// (their tweens are killed then), so a long-lived owner that keeps adding tweens stays small.
#include <cstddef>
#include <map>
#include <memory>
#include <vector>

#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/tween/Tween.h"

namespace Engine {
class Object;
}

namespace Pebblefen::Framework::Ui {

class AnimationManager final : public Di::IDisposable {
public:
    using Deps = Di::Deps<>;

    AnimationManager() = default;
    ~AnimationManager() override { Clear(); }
    AnimationManager(const AnimationManager&) = delete;
    AnimationManager& operator=(const AnimationManager&) = delete;

    // Ignored without an owner or with a handle to no tween.
    void AddAnimation(const Engine::Object* owner, const Engine::Tween& tween);
    // Kills every tween added for the owner, in order, and forgets the owner. An unknown or
    // missing owner is ignored; a tween that already ended stays as it ended.
    void Cancel(const Engine::Object* owner);
    // Cancel for every owner.
    void Clear();
    void Dispose() override { Clear(); }

    bool IsKnown(const Engine::Object* owner) const { return animations_.count(owner) != 0; }
    std::size_t OwnerCount() const { return animations_.size(); }
    // Tweens of the owner still playing or waiting to start.
    std::size_t ActiveCount(const Engine::Object* owner) const;

private:
    struct Entry {
        std::weak_ptr<const Engine::Object> alive;
        bool tracked = false;  // the owner is held by a shared pointer: its expiry can be seen
        std::vector<Engine::Tween> tweens;
    };
    static void KillAll(Entry& entry);
    void DropGone();

    std::map<const Engine::Object*, Entry> animations_;
};

}  // namespace Pebblefen::Framework::Ui
