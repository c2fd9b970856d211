/*
 * Declares a command driven by the signal bus: once Initialize has subscribed it, firing
 * InvokeSignal with a friend's id starts Remove, so the sender needs no reference to the command.
 */
#pragma once
// Ends a friendship through the backend ("removeFriend"); on success the friend leaves the saved
// friends at once. A failed call is logged and the friend stays.
#include <memory>
#include <string>

#include "data/records/PlayerState.h"
#include "framework/data/ISaveManager.h"
#include "platform/async/Task.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"

namespace Async {
class Scheduler;
}
namespace Di {
class SignalBus;
}
namespace Pebblefen::Accounts {
class ServerFunctions;
}

namespace Pebblefen::Social {

class RemoveFriendCommand final : public Di::IInitializable {
public:
    static constexpr const char* RemoveFunction = "removeFriend";

    struct InvokeSignal {
        std::string FriendId;
    };

    using Deps = Di::Deps<Di::SignalBus, Async::Scheduler, Accounts::ServerFunctions,
                          Framework::Data::ISaveManager<Data::PlayerState>>;
    // Takes its services in the order listed in Deps; a change to one list needs the same change
    // in the other.
    RemoveFriendCommand(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Async::Scheduler> scheduler,
                        std::shared_ptr<Accounts::ServerFunctions> server,
                        std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> player);

    void Initialize() override;
    // A std::exception from the call is caught inside, so the task then finishes normally and its
    // result does not tell success from failure.
    Async::Task<void> Remove(InvokeSignal signal);

private:
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    std::shared_ptr<Accounts::ServerFunctions> server_;
    std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> player_;
    Di::Subscription subscription_;
    // Only its lifetime matters, not the number. Declared last, it is destroyed first, so weak
    // copies expire before the members Remove uses.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Pebblefen::Social
