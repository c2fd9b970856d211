/*
 * Keeps a map from tag to object handle, filled and emptied by the bus signals that Initialize
 * subscribes to, and answers lookups from it. Nothing is received before Initialize has run.
 */
#include "tutorial/engine/TutorialTaggedObjects.h"

#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "ui/TutorialTag.h"

namespace Pebblefen::Tutorial {

TutorialTaggedObjects::TutorialTaggedObjects(std::shared_ptr<Di::SignalBus> signals) : signals_(std::move(signals)) {}

void TutorialTaggedObjects::Initialize() {
    taggedObjects_.clear();
    registered_ = signals_->Subscribe<Ui::TutorialTag::TaggedSignal>(
        [this](const Ui::TutorialTag::TaggedSignal& s) { RegisterTag(s.Tag, s.Object); });
    unregistered_ = signals_->Subscribe<Ui::TutorialTag::UntaggedSignal>(
        [this](const Ui::TutorialTag::UntaggedSignal& s) { UnregisterTag(s.Tag, s.Object); });
}

void TutorialTaggedObjects::RegisterTag(const std::string& tag, Engine::Ref<Engine::GameObject> object) {
    Engine::Log::Info("Tutorial Tag Registered " + tag);
    // Overwrites an existing entry; a plain insert would keep the earlier object.
    taggedObjects_.insert_or_assign(tag, std::move(object));
}

void TutorialTaggedObjects::UnregisterTag(const std::string& tag, const Engine::Ref<Engine::GameObject>& onlyIf) {
    auto it = taggedObjects_.find(tag);
    if (it == taggedObjects_.end()) return;
    // The entry stays when onlyIf is a live object other than the one registered, so an object
    // giving up a tag cannot remove its successor. An empty or expired handle puts no such
    // condition on the removal.
    if (onlyIf.Weak().lock() && !(it->second == onlyIf)) return;
    taggedObjects_.erase(it);
}

Engine::GameObject* TutorialTaggedObjects::FindWithTag(std::string_view tag) const {
    // The map's transparent comparison lets the string_view be looked up without building a
    // string.
    auto it = taggedObjects_.find(tag);
    return it == taggedObjects_.end() ? nullptr : it->second.Get();
}

}  // namespace Pebblefen::Tutorial
