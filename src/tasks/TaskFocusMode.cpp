/*
 * Keeps at most one focused target and moves the camera to it. Once Initialize has subscribed,
 * OnFocusTask turns each FocusTaskSignal into setting a focus, clearing one target's focus or
 * clearing whichever is held. The target is kept as a raw pointer beside a weak pointer to its
 * engine object, and ActiveMarker consults both before handing it out.
 */
#include "tasks/TaskFocusMode.h"

#include <exception>
#include <string>

#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Math.h"
#include "tasks/IFocusTarget.h"
#include "tasks/ITaskCamera.h"
#include "tasks/world/MiniMapFinderArrow.h"

namespace Pebblefen::Tasks {

namespace {
std::string Point(Engine::Vec2 p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", 0)"; }
}  // namespace

TaskFocusMode::TaskFocusMode(std::shared_ptr<Di::SignalBus> signals, Di::Optional<ITaskCamera> camera)
    : signals_(std::move(signals)), camera_(std::move(camera)) {}

void TaskFocusMode::Initialize() {
    subscription_ = signals_->Subscribe<FocusTaskSignal>([this](const FocusTaskSignal& s) { OnFocusTask(s); });
}

void TaskFocusMode::SetMiniMap(Engine::Ref<MiniMapFinderArrow> miniMap) {
    miniMap_ = std::move(miniMap);
    if (auto* arrow = miniMap_.Get()) arrow->SetIsActive(false);
}

MiniMapFinderArrow* TaskFocusMode::MiniMap() const { return miniMap_.Get(); }

void TaskFocusMode::Dispose() {
    subscription_ = {};
    ClearAnyFocus();
}

void TaskFocusMode::OnFocusTask(const FocusTaskSignal& s) {
    // Focus wins over ClearAny, and a focus request without a target changes nothing.
    if (s.Focus) {
        if (s.ActiveTask) SetFocus(*s.ActiveTask, false);
        return;
    }
    if (s.ClearAny) {
        ClearAnyFocus();
        return;
    }
    ClearFocus(s.ActiveTask);
}

void TaskFocusMode::SetFocus(IFocusTarget& target, bool) {
    try {
        const Engine::Vec2 p = target.FocusPosition();
        const Engine::Vec2 nav{p.x, p.y - kCameraBelowTarget};
        Engine::Log::Info("Task: " + Point(p));
        Engine::Log::Info("Nav: " + Point(nav));
        // Stored only after FocusPosition has returned: a throw there leaves the earlier focus in
        // place, while a throw from MoveTo leaves the new one.
        active_ = &target;
        auto* object = dynamic_cast<Engine::Object*>(&target);
        activeObject_ = object ? object->weak_from_this() : std::weak_ptr<Engine::Object>{};
        // Tells a target that was never a scene object from one whose object is gone. Both have an
        // expired weak pointer, but only the second must read as null in ActiveMarker.
        activeIsObject_ = !activeObject_.expired();
        if (camera_) camera_->MoveTo(nav, kCameraSeconds, kCameraReason);
    } catch (const std::exception& e) {
        Engine::Log::Exception(e);
        std::string id;
        try {
            id = target.Identifier();
        } catch (...) {
        }
        Engine::Log::Error("Exception focusing on " + id);
    }
}

void TaskFocusMode::ClearFocus(const IFocusTarget* target) {
    if (target && active_ == target) ClearAnyFocus();
}

void TaskFocusMode::ClearAnyFocus() {
    active_ = nullptr;
    activeObject_.reset();
    activeIsObject_ = false;
}

IFocusTarget* TaskFocusMode::ActiveMarker() const {
    if (!active_) return nullptr;
    if (activeIsObject_) {
        auto alive = activeObject_.lock();
        if (!alive || alive->IsDestroyed()) return nullptr;
    }
    return active_;
}

}  // namespace Pebblefen::Tasks
