/*
 * Counts the completed tasks among a shop's linked markers and passes the result to the shop
 * controller. The first pass runs when the component starts, and later ones follow each task
 * completion signal. Every pass recounts from the markers, so no running total has to be kept in
 * step.
 */
#include "shop/UpgradableShop.h"

#include <stdexcept>
#include <string>

#include "platform/base/Log.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "shop/ShopController.h"
#include "tasks/TaskMarker.h"

namespace Pebblefen::Shop {

PF_INJECTABLE_COMPONENT(UpgradableShop, "UpgradableShop",
                        .Custom("Id", [](UpgradableShop& s, const Engine::Value& v, Engine::BuildContext&) {
                            const std::string name = v.Text("Id");
                            // An unknown shop name throws instead of leaving Id at its default,
                            // None.
                            if (!Data::TryParse(name, s.Id))
                                throw std::invalid_argument("UpgradableShop: unknown Id '" + name + "'");
                        }).Field("UpgradeTasks", &UpgradableShop::UpgradeTasks));

void UpgradableShop::Construct(std::shared_ptr<Di::SignalBus> signals, Di::Optional<ShopController> controller) {
    signals_ = std::move(signals);
    controller_ = controller;
}

void UpgradableShop::Start() {
    Validate();
    // Where the signal is not declared, the check in Start is the only one this component makes by
    // itself.
    if (signals_ && signals_->IsDeclared<Tasks::TaskMarker::TaskCompletedSignal>())
        completed_ = signals_->Subscribe<Tasks::TaskMarker::TaskCompletedSignal>([this] { Validate(); }, *this);
}

// One entry without a marker voids the whole count rather than being skipped. An empty list gives
// 0, not none; three markers with two completed give 2.
std::optional<int> UpgradableShop::CompletedUpgradeTasks() const {
    int completed = 0;
    for (const auto& ref : UpgradeTasks) {
        const auto* object = ref.Get();
        const auto* marker = object ? object->GetComponent<Tasks::TaskMarker>() : nullptr;
        if (!marker) {
            Engine::Log::Warning("UpgradableShop: an upgrade task is no task marker");
            return std::nullopt;
        }
        completed += marker->IsCompleted();
    }
    return completed;
}

// Exceptions end here as a log line, so they reach neither Start nor the code that fired the
// signal.
void UpgradableShop::Validate() {
    if (!controller_) return;
    try {
        controller_->ValidateState(Id, CompletedUpgradeTasks());
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("UpgradableShop: ") + e.what());
    }
}

}  // namespace Pebblefen::Shop
