#pragma once
// Uploading this device's progress as the account's latest cloud save, at once (the settings'
// sign-out saves first, so nothing played since the last cloud save is lost). Throws what the
// upload throws. While disabled, the automatic cloud saves and their conflict check do nothing
// (the settings' account switch holds them until the player has chosen); SaveNow still uploads.
#include "platform/async/Task.h"

namespace Pebblefen::Data {

class IProgressUpload {
public:
    virtual ~IProgressUpload() = default;
    virtual Async::Task<void> SaveNow() = 0;
    // Brings the session's description of this device's progress (its metadata) up to date.
    virtual void UpdateMetadata() = 0;
    virtual void SetDisabled(bool disabled) = 0;
};

}  // namespace Pebblefen::Data
