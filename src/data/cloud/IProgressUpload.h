#pragma once
// Uploading this device's progress as the account's latest cloud save, at once (the settings'
// sign-out saves first, so nothing played since the last cloud save is lost). Throws what the
// upload throws.
#include "platform/async/Task.h"

namespace Pebblefen::Data {

class IProgressUpload {
public:
    virtual ~IProgressUpload() = default;
    virtual Async::Task<void> SaveNow() = 0;
};

}  // namespace Pebblefen::Data
