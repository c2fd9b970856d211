#pragma once
// The owner of one saved record and slot, as features see it: change Data() in place, then ask
// for a write.
//   RequestSave()         written on a later tick, once strictly more than 30 s have passed
//                         since the last write (many requests, one write)
//   RequestSave(seconds)  written that many seconds from now, whatever the last write
//   ForceSave()           written now (purchases, new producers, currency)
// Main thread only.
#include <cstdint>
#include <functional>

namespace Pebblefen::Framework::Data {

template <class T>
class ISaveManager {
public:
    using ListenerId = std::uint64_t;

    virtual ~ISaveManager() = default;

    virtual void RequestSave() = 0;
    virtual void RequestSave(int timeoutSeconds) = 0;
    // Raised with the record each time a requested or forced save is taken up. Ids are never 0.
    virtual ListenerId AddOnDataChanged(std::function<void(T&)> callback) = 0;
    virtual void RemoveOnDataChanged(ListenerId id) = 0;
    // The live record. Throws std::logic_error when the record was unreadable and the game is
    // restarting (see RestartRequest.h): no service of that container runs until the reload.
    virtual T& Data() = 0;
    virtual int SaveSlot() const = 0;
    virtual void ForceSave() = 0;
};

}  // namespace Pebblefen::Framework::Data
