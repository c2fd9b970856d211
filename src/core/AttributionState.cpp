#include "core/AttributionState.h"

#include <cmath>

#include "framework/data/RecordType.h"
#include "framework/data/SaveJson.h"
#include "platform/base/Log.h"

namespace Pebblefen::Core {

namespace {
// The record's files keep the name they were first saved under, wherever the type sits in the code.
const bool kNameRegistered = [] {
    Framework::Data::RegisterSaveTypeName(typeid(AttributionState), "Pebblefen.External.Singular.SingularState");
    return true;
}();
}  // namespace

void AttributionState::WriteFields(nlohmann::json& out) const {
    Framework::Data::WriteField(out, "AccumulatedAdRevenue", AccumulatedAdRevenue);
}

void AttributionState::ReadFields(const nlohmann::json& in) {
    double sum = AccumulatedAdRevenue;
    Framework::Data::ReadField(in, "AccumulatedAdRevenue", sum);
    // A stored sum that is no amount would hold back every later report; it starts again at 0.
    if (!std::isfinite(sum) || sum < 0) {
        Engine::Log::Warning("[Singular] The saved ad revenue is not an amount; starting again from 0");
        sum = 0;
    }
    AccumulatedAdRevenue = sum;
}

}  // namespace Pebblefen::Core
