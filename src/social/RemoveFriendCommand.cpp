/*
 * Turns each InvokeSignal into a coroutine of its own, which waits for the backend's reply and
 * touches the player's save only when the call did not throw.
 */
#include "social/RemoveFriendCommand.h"

#include "accounts/ServerFunctions.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "social/CallPayload.h"

namespace Pebblefen::Social {

RemoveFriendCommand::RemoveFriendCommand(std::shared_ptr<Di::SignalBus> signals,
                                         std::shared_ptr<Async::Scheduler> scheduler,
                                         std::shared_ptr<Accounts::ServerFunctions> server,
                                         std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> player)
    : signals_(std::move(signals)),
      scheduler_(std::move(scheduler)),
      server_(std::move(server)),
      player_(std::move(player)) {}

void RemoveFriendCommand::Initialize() {
    subscription_ = signals_->Subscribe<InvokeSignal>([this](const InvokeSignal& s) {
        // Remove uses `this` after a suspension, so the scheduler gets a weak token that expires
        // with the command and does not keep it alive.
        scheduler_->Start(Remove(s), std::weak_ptr<int>(alive_), "RemoveFriendCommand");
    });
}

// The signal is taken by value: the coroutine frame owns FriendId, which is read again after the
// co_await, when the handler's reference may no longer be valid.
Async::Task<void> RemoveFriendCommand::Remove(InvokeSignal signal) {
    try {
        co_await server_->Call<nlohmann::json>(RemoveFunction, CallPayload::OneField("friendId", signal.FriendId));
    } catch (const std::exception& e) {
        Engine::Log::Warning(std::string("[RemoveFriend] The friend could not be removed: ") + e.what());
        co_return;
    }
    player_->Data().SavedFriends.erase(signal.FriendId);
    player_->ForceSave();
}

}  // namespace Pebblefen::Social
