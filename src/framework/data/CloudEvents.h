#pragma once
// The analytics events of the cloud backup; an event's name is the member's name.
namespace Pebblefen::Framework::Data {

enum class CloudEvents { CloudSave = 0, CloudRestoreCustom = 1, CloudRestoreLatest = 2, CloudRestoreInvalid = 3 };

const char* ToString(CloudEvents event);

}  // namespace Pebblefen::Framework::Data
