#pragma once
// What the tip jar's crash tests share: a start that turns the social features on and opens the
// board with the jar over it, followed by the test's own steps; and the jar's record of a first
// run's folder put at the start of its period (at the first run's moment) with a fresh producer;
// and the claims of its first level.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "data/records/TipJarState.h"
#include "startup/ChildGame.h"
#include "support/SavedRecords.h"

namespace KillTest {

inline std::string TipJarSession(const char* steps) {
    return std::string(R"(wait-scene Preloader 60
command tutorials-off
wait-scene GameHub 60
advance 1
command social-unlock
click Canvas/MainCanvas/BottomBar/BoardButton
wait-object MergeArea/BoardCanvas/TipJarView 5
)") + steps;
}

// Null when the folder holds no jar.
inline std::unique_ptr<Pebblefen::Data::TipJarState> JarAtPeriodStart(const std::filesystem::path& first) {
    auto jar = TestSupport::ReadRecord<Pebblefen::Data::TipJarState>(first);
    if (!jar) return jar;
    jar->LastRefresh = Pebblefen::Framework::Data::SaveTime(std::chrono::milliseconds(kFirstRunClock * 1000));
    jar->ProducerState.emplace();
    return jar;
}

// The ledger's claims of the jar's first level (of any period).
inline int FirstLevelClaims(const std::filesystem::path& data) {
    return TestSupport::SavedClaimKeys(
        data, [](const std::string& key) { return key.rfind("tipjar:", 0) == 0 && key.ends_with(":0"); });
}

}  // namespace KillTest
