/*
 * Keeps a table of the latest request per target and lets a load's answer through only if its id
 * still matches. The public overloads forward to two templates, one for a bind and one for an
 * immediate set, so images and sprite renderers follow the same rules. Answers hold the table
 * weakly, which is how they notice that the binder has gone.
 */
#include "framework/ui/SpriteTargetBinder.h"

#include <utility>

#include "platform/engine/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteRenderer.h"

namespace Pebblefen::Framework::Ui {

namespace {

using Requests = SpriteTargetBinder::Requests;

template <class T>
void BindTo(const std::shared_ptr<Requests>& requests, const Engine::Ref<T>& target, const std::string& placeholder,
            const SpriteTargetBinder::Load& load, const SpriteTargetBinder::Applied& applied) {
    T* shown = target.Get();
    if (!shown) return;
    // The map orders these keys by ownership, so an entry can still be found and erased after its
    // target has expired.
    const std::weak_ptr<Engine::Object> key = target.Weak();
    const int id = ++requests->lastId;
    // Recorded before `load` runs, because a load may answer at once, inside the call. Two binds
    // on one target might get ids 1 and 2; the entry then holds 2, and answer 1 returns without
    // touching it.
    requests->latest[key] = id;
    shown->sprite = placeholder;
    if (applied) applied(placeholder);
    if (!load) return;
    std::weak_ptr<Requests> alive = requests;
    load([alive, key, id, target, placeholder, applied](const std::string& sprite) {
        auto state = alive.lock();
        if (!state) return;
        auto it = state->latest.find(key);
        if (it == state->latest.end() || it->second != id) return;  // a newer request, a Set or a Cancel
        // Erased before the remaining checks, so an empty answer also ends the request and a
        // repeated answer finds no entry.
        state->latest.erase(it);
        T* now = target.Get();
        // A sprite that differs from the placeholder was put there by other code, and it is kept.
        if (!now || sprite.empty() || now->sprite != placeholder) return;
        now->sprite = sprite;
        if (applied) applied(sprite);
    });
}

template <class T>
void SetOn(Requests& requests, const Engine::Ref<T>& target, const std::string& sprite,
           const SpriteTargetBinder::Applied& applied) {
    T* shown = target.Get();
    if (!shown) return;
    // Erased before `applied` runs, so a new Bind made from that callback keeps its own entry.
    requests.latest.erase(std::weak_ptr<Engine::Object>(target.Weak()));
    shown->sprite = sprite;
    if (applied) applied(sprite);
}

}  // namespace

SpriteTargetBinder::SpriteTargetBinder() : requests_(std::make_shared<Requests>()) {}

void SpriteTargetBinder::Bind(const Engine::Ref<Engine::Image>& target, const std::string& placeholder,
                              const Load& load, const Applied& applied) {
    BindTo(requests_, target, placeholder, load, applied);
}

void SpriteTargetBinder::Bind(const Engine::Ref<Engine::SpriteRenderer>& target, const std::string& placeholder,
                              const Load& load, const Applied& applied) {
    BindTo(requests_, target, placeholder, load, applied);
}

void SpriteTargetBinder::Set(const Engine::Ref<Engine::Image>& target, const std::string& sprite,
                             const Applied& applied) {
    SetOn(*requests_, target, sprite, applied);
}

void SpriteTargetBinder::Set(const Engine::Ref<Engine::SpriteRenderer>& target, const std::string& sprite,
                             const Applied& applied) {
    SetOn(*requests_, target, sprite, applied);
}

void SpriteTargetBinder::Cancel(const Engine::Ref<Engine::Component>& target) {
    requests_->latest.erase(std::weak_ptr<Engine::Object>(target.Weak()));
}

}  // namespace Pebblefen::Framework::Ui
