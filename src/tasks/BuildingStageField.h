/*
 * Converts building stages both ways between enum values and text, with a hand-written list of ten
 * names for each direction. The two lists must stay in step, so that a name printed in a log is
 * also one a scene file can use.
 */
#pragma once
// A building stage in scene files, by its name ("Damage1"), and its name for logs.
#include <string>

#include "data/records/BuildingStage.h"
#include "platform/base/Value.h"
#include "platform/ui/EnumField.h"

namespace Pebblefen::Tasks {

inline std::string BuildingStageName(Data::BuildingStage stage) {
    switch (stage) {
        case Data::BuildingStage::Construction0: return "Construction0";
        case Data::BuildingStage::Construction1: return "Construction1";
        case Data::BuildingStage::Construction2: return "Construction2";
        case Data::BuildingStage::Damage1: return "Damage1";
        case Data::BuildingStage::Damage2: return "Damage2";
        case Data::BuildingStage::Completed: return "Completed";
        case Data::BuildingStage::Swap1: return "Swap1";
        case Data::BuildingStage::Swap2: return "Swap2";
        case Data::BuildingStage::Swap3: return "Swap3";
        case Data::BuildingStage::Swap4: return "Swap4";
    }
    // Reached only by a value that matches no case, such as one cast from an integer; an unnamed
    // 42 would give "42". The switch has no default label, so a compiler can warn when a newly
    // added stage lacks a case.
    return std::to_string(static_cast<int>(stage));
}

// The stage a scene file names (a component's custom field reader calls it).
inline Data::BuildingStage ReadBuildingStage(const Engine::Value& v, std::string_view field) {
    using S = Data::BuildingStage;
    return Engine::ReadEnum<S>(v, field,
                               {{"Construction0", S::Construction0},
                                {"Construction1", S::Construction1},
                                {"Construction2", S::Construction2},
                                {"Damage1", S::Damage1},
                                {"Damage2", S::Damage2},
                                {"Completed", S::Completed},
                                {"Swap1", S::Swap1},
                                {"Swap2", S::Swap2},
                                {"Swap3", S::Swap3},
                                {"Swap4", S::Swap4}});
}

}  // namespace Pebblefen::Tasks
