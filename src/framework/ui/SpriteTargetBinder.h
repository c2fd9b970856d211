#pragma once
// Puts a sprite that loads later on an image or a world sprite: the placeholder at once, then the
// loaded sprite only when that load is still the latest one asked for the target and nobody else
// changed the target's sprite meanwhile.
//
//   binder.Bind(icon, loadingIcon, [&](auto done) { atlases.Load(key, done); });
//   binder.Bind(icon, loadingIcon, loadOther);   // the first load's answer is ignored now
//
// A newer Bind, a Set or a Cancel for the target forgets its earlier load. A load must answer
// once, with the sprite's address or an empty text when there is none; an empty answer or one
// for a target destroyed meanwhile leaves the placeholder. `applied` hears each sprite put on the
// target (the placeholder first). Answers after the binder has gone do nothing. Main thread only.
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/engine/Ref.h"

namespace Engine {
class Component;
class Image;
class SpriteRenderer;
}  // namespace Engine

namespace Pebblefen::Framework::Ui {

class SpriteTargetBinder {
public:
    using Applied = std::function<void(const std::string& sprite)>;
    using Answer = std::function<void(const std::string& sprite)>;
    using Load = std::function<void(Answer answer)>;

    SpriteTargetBinder();

    void Bind(const Engine::Ref<Engine::Image>& target, const std::string& placeholder, const Load& load,
              const Applied& applied = {});
    void Bind(const Engine::Ref<Engine::SpriteRenderer>& target, const std::string& placeholder, const Load& load,
              const Applied& applied = {});
    // Forgets the target's pending load and puts `sprite` on it now.
    void Set(const Engine::Ref<Engine::Image>& target, const std::string& sprite, const Applied& applied = {});
    void Set(const Engine::Ref<Engine::SpriteRenderer>& target, const std::string& sprite, const Applied& applied = {});
    // Forgets the target's pending load; its sprite stays as it is.
    void Cancel(const Engine::Ref<Engine::Component>& target);

    // Targets whose latest load has not answered yet.
    std::size_t PendingCount() const { return requests_->latest.size(); }

    // The latest request for each target that is waiting for its load.
    struct Requests {
        std::map<std::weak_ptr<Engine::Object>, int, std::owner_less<std::weak_ptr<Engine::Object>>> latest;
        int lastId = 0;
    };

private:
    std::shared_ptr<Requests> requests_;
};

}  // namespace Pebblefen::Framework::Ui
