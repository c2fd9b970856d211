/*
 * Handles are thin: copies point at one shared State, and that is where status, result, error and
 * callbacks live. A single load is moved on by Succeed, Fail or Release, while a group has no
 * loader and is moved on by callbacks it places on its members. All of these paths meet in Finish,
 * which runs the callbacks. The status leaves InProgress once and does not change again.
 */
#include "framework/ui/AssetOperation.h"

#include <stdexcept>
#include <utility>

#include "platform/base/Guarded.h"

namespace Pebblefen::Framework::Ui {

namespace {
// Stands for "no object" in ResultType. It is local to this code, so no caller's type can equal it
// and ResultAs gives null.
struct NoResult {};
}  // namespace

struct AssetOperation::State {
    std::string address;
    Status status = Status::InProgress;
    bool released = false;
    std::shared_ptr<void> result;
    std::type_index resultType = std::type_index(typeid(NoResult));
    std::exception_ptr error;
    std::vector<Callback> callbacks;
    // Groups only.
    bool isGroup = false;
    std::vector<AssetOperation> members;
    // Members the group still waits for; the one that brings it to 0 finishes the group.
    std::size_t pending = 0;
};

AssetOperation AssetOperation::Start(std::string address) {
    auto state = std::make_shared<State>();
    state->address = std::move(address);
    return AssetOperation(std::move(state));
}

AssetOperation AssetOperation::Completed(std::string address) {
    auto op = Start(std::move(address));
    op.state_->status = Status::Succeeded;
    return op;
}

AssetOperation AssetOperation::Group(std::vector<AssetOperation> members, std::string name) {
    auto state = std::make_shared<State>();
    state->address = std::move(name);
    state->isGroup = true;
    state->members = std::move(members);
    // Handles to no load and finished members are not waited for: of three members with one done,
    // pending starts at 2. A load listed twice is counted twice and also gets two callbacks, so
    // the count still comes out even.
    for (const auto& m : state->members)
        if (m.state_ && !m.IsDone()) ++state->pending;
    AssetOperation group(state);
    // Covers an empty group, which succeeds at once, and one whose members are all done, which may
    // come out failed.
    if (state->pending == 0) {
        Finish(state);
        return group;
    }
    // Members hold the group weakly: a group nobody keeps is simply never reported.
    std::weak_ptr<State> weak = state;
    for (const auto& m : state->members) {
        if (!m.state_ || m.IsDone()) continue;
        m.OnCompleted([weak](const AssetOperation&) {
            auto s = weak.lock();
            if (!s || s->status != Status::InProgress) return;
            if (--s->pending == 0) Finish(s);
        });
    }
    return group;
}

// Expects a single load to have its status and result set already; a group gets its status here,
// from its members.
void AssetOperation::Finish(const std::shared_ptr<State>& state) {
    if (state->isGroup && state->status == Status::InProgress) {
        state->status = Status::Succeeded;
        // Goes by member order and not by time: if the second member fails first and the first
        // member later, the group reports the first member's error.
        for (const auto& m : state->members) {
            if (m.Failed()) {
                state->status = Status::Failed;
                state->error = m.Exception();
                break;
            }
        }
    }
    // Taken out so that the list cannot change under the loop. A callback added from within a
    // callback is not queued, as the status is already final, and runs at once.
    auto callbacks = std::exchange(state->callbacks, {});
    AssetOperation self(state);
    for (auto& cb : callbacks) {
        Engine::Guarded("asset load completion of '" + state->address + "'", [&] { cb(self); });
    }
}

bool AssetOperation::IsValid() const { return state_ && !state_->released; }

const std::string& AssetOperation::Address() const {
    static const std::string none;
    return state_ ? state_->address : none;
}

AssetOperation::Status AssetOperation::GetStatus() const {
    // A handle to no load counts as done, so a group over it is not held up.
    return state_ ? state_->status : Status::Succeeded;
}

bool AssetOperation::WasReleased() const { return state_ && state_->released; }

// A failed load counts as 1, like a loaded one, since this measures completion and not success. A
// group of four single loads with one done gives 0.25; a group inside a group counts as one member
// with its own mean.
float AssetOperation::PercentComplete() const {
    if (!state_) return 1.0f;
    if (state_->status != Status::InProgress) return 1.0f;
    if (!state_->isGroup || state_->members.empty()) return 0.0f;
    float sum = 0;
    for (const auto& m : state_->members) sum += m.PercentComplete();
    return sum / static_cast<float>(state_->members.size());
}

bool AssetOperation::IsGroup() const { return state_ && state_->isGroup; }

const std::vector<AssetOperation>& AssetOperation::Members() const {
    static const std::vector<AssetOperation> none;
    return state_ ? state_->members : none;
}

std::exception_ptr AssetOperation::Exception() const { return state_ ? state_->error : nullptr; }

std::string AssetOperation::ErrorMessage() const {
    if (!state_ || !state_->error) return {};
    // An exception pointer gives no direct access to its message, so it is thrown again and caught
    // here.
    try {
        std::rethrow_exception(state_->error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

const std::shared_ptr<void>& AssetOperation::Result() const {
    static const std::shared_ptr<void> none;
    return state_ ? state_->result : none;
}

std::type_index AssetOperation::ResultType() const {
    // The result is tested too, so after a release, or a success with a null object, the stored
    // type is no longer reported.
    return state_ && state_->result ? state_->resultType : std::type_index(typeid(NoResult));
}

void AssetOperation::OnCompleted(Callback callback) const {
    if (!callback) return;
    // A handle to no load counts as done and returns here, which is why state_ can be used
    // unchecked below.
    if (IsDone()) {
        Engine::Guarded("asset load completion of '" + Address() + "'", [&] { callback(*this); });
        return;
    }
    state_->callbacks.push_back(std::move(callback));
}

void AssetOperation::Succeed(std::type_index type, std::shared_ptr<void> result) const {
    // A group is refused because only its members may complete it. Status, result and type are all
    // set before Finish, so the callbacks see the finished load.
    if (!state_ || state_->isGroup || state_->status != Status::InProgress) return;
    state_->status = Status::Succeeded;
    state_->result = std::move(result);
    state_->resultType = type;
    Finish(state_);
}

void AssetOperation::Fail(std::exception_ptr error) const {
    if (!state_ || state_->isGroup || state_->status != Status::InProgress) return;
    state_->status = Status::Failed;
    // A null error is replaced, so a failed load has a message to show.
    state_->error =
        error ? error : std::make_exception_ptr(std::runtime_error("Load of '" + state_->address + "' failed"));
    Finish(state_);
}

void AssetOperation::Release() const {
    if (!state_ || state_->released) return;
    // Set before anything else, so a callback that releases the same load again returns at once.
    state_->released = true;
    // This empties the result for all copies of the handle, but an object someone already holds
    // through its own shared pointer lives on. A load that had succeeded keeps that status, now
    // with a null result.
    state_->result.reset();
    if (state_->isGroup) {
        // With one member loaded and one waiting, the waiting one fails here, its callback takes
        // pending from 1 to 0, and the group ends as failed with that member's error. Other groups
        // sharing these members lose them too.
        for (const auto& m : state_->members) m.Release();
        return;  // the members' completions finish the group
    }
    if (state_->status == Status::InProgress) {
        state_->status = Status::Failed;
        state_->error = std::make_exception_ptr(
            std::runtime_error("Load of '" + state_->address + "' was released before it finished"));
        Finish(state_);
    }
}

}  // namespace Pebblefen::Framework::Ui
