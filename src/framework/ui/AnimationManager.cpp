/*
 * Keeps a list of tween handles for each owner, keyed by the owner's address, and kills them as a
 * group. Adding is also when the tidying happens: it first drops destroyed owners, then the ended
 * tweens of the owner at hand. Cancel, Clear and DropGone all end in KillAll.
 */
#include "framework/ui/AnimationManager.h"

#include <algorithm>

#include "platform/engine/Ref.h"

namespace Pebblefen::Framework::Ui {

void AnimationManager::AddAnimation(const Engine::Object* owner, const Engine::Tween& tween) {
    if (!owner || !tween.IsValid()) return;
    // This must come before the lookup: a new object can get the address of a destroyed one, and
    // would otherwise be joined to the old entry and lose its tweens when that entry is dropped.
    DropGone();
    auto [it, added] = animations_.try_emplace(owner);
    Entry& entry = it->second;
    if (added) {
        entry.alive = owner->weak_from_this();
        // An owner not held by a shared pointer gives an expired weak pointer from the start.
        // Without this flag it would look destroyed at the next add; with it, the entry stays
        // until Cancel or Clear.
        entry.tracked = !entry.alive.expired();
    }
    auto& tweens = entry.tweens;
    tweens.erase(std::remove_if(tweens.begin(), tweens.end(), [](const Engine::Tween& t) { return !t.IsActive(); }),
                 tweens.end());
    tweens.push_back(tween);
}

void AnimationManager::KillAll(Entry& entry) {
    // Taken out first: a kill never calls back, but the list must not change under the loop.
    auto tweens = std::move(entry.tweens);
    for (const auto& tween : tweens) tween.Kill(false);
}

void AnimationManager::Cancel(const Engine::Object* owner) {
    if (!owner) return;
    auto it = animations_.find(owner);
    if (it == animations_.end()) return;
    // The entry leaves the map before its tweens are killed, so the owner is already unknown by
    // then.
    Entry entry = std::move(it->second);
    animations_.erase(it);
    KillAll(entry);
}

void AnimationManager::Clear() {
    auto all = std::move(animations_);
    animations_.clear();
    for (auto& [owner, entry] : all) KillAll(entry);
}

void AnimationManager::DropGone() {
    for (auto it = animations_.begin(); it != animations_.end();) {
        if (it->second.tracked && it->second.alive.expired()) {
            KillAll(it->second);
            it = animations_.erase(it);
        } else {
            ++it;
        }
    }
}

std::size_t AnimationManager::ActiveCount(const Engine::Object* owner) const {
    auto it = animations_.find(owner);
    if (it == animations_.end()) return 0;
    // Ended tweens can still be in the list until the owner's next add, so they are filtered here
    // and not just counted by size.
    return static_cast<std::size_t>(std::count_if(it->second.tweens.begin(), it->second.tweens.end(),
                                                  [](const Engine::Tween& t) { return t.IsActive(); }));
}

}  // namespace Pebblefen::Framework::Ui
