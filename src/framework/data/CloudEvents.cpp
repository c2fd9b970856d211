/*
 * Gives each cloud backup event the text it is reported under.
 */
#include "framework/data/CloudEvents.h"

namespace Pebblefen::Framework::Data {

const char* ToString(CloudEvents event) {
    switch (event) {
        case CloudEvents::CloudSave: return "CloudSave";
        case CloudEvents::CloudRestoreCustom: return "CloudRestoreCustom";
        case CloudEvents::CloudRestoreLatest: return "CloudRestoreLatest";
        case CloudEvents::CloudRestoreInvalid: return "CloudRestoreInvalid";
    }
    // Reached only by a value outside the enumerators; the caller gets a valid string in that case
    // too.
    return "CloudSave";
}

}  // namespace Pebblefen::Framework::Data
