#pragma once
// The base of a command that runs when its signal is fired: the derived class says what to do
// in Invoke, and declares its signal on the bus; the game fires the signal to run it.
//
//   class RemoveFriendCommand final : public SignalCommand<RemoveFriendCommand::InvokeSignal> {
//   public:
//       struct InvokeSignal { std::string friendId; };
//       using SignalCommand::SignalCommand;
//       void Invoke(const InvokeSignal& signal) override;
//   };
//
// The subscription lasts as long as the command, so a command that is gone is never called.
#include <memory>
#include <stdexcept>
#include <utility>

#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/SignalBus.h"
#include "platform/di/Subscription.h"

namespace Pebblefen::Core {

template <class TSignal>
class SignalCommand : public Di::IInitializable {
public:
    using Deps = Di::Deps<Di::SignalBus>;
    explicit SignalCommand(std::shared_ptr<Di::SignalBus> bus) : signalBus(std::move(bus)) {
        if (!this->signalBus) throw std::invalid_argument("SignalCommand needs the signal bus");
    }

    void Initialize() override {
        subscription_ = signalBus->Subscribe<TSignal>([this](const TSignal& signal) { Invoke(signal); });
    }

    virtual void Invoke(const TSignal& signal) = 0;

protected:
    std::shared_ptr<Di::SignalBus> signalBus;

private:
    Di::Subscription subscription_;
};

}  // namespace Pebblefen::Core
