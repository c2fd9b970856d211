#pragma once
// The onboarding switches of the remote setting "OnboardingImprovements" ("Name:true,..."): a
// switch is on only when its entry reads as true. A text that does not parse is logged and
// counts as empty (every switch off) until the text changes. The early-game hints also ask how far
// the player has come: the first three areas of the café, by the areas the task record completed.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/di/Deps.h"
#include "producers/effects/IOnboardingSwitches.h"

namespace Pebblefen::Core {
class IServerSettings;
}  // namespace Pebblefen::Core
namespace Pebblefen::Data {
class TaskState;
}  // namespace Pebblefen::Data
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}  // namespace Pebblefen::Framework::Data

namespace Pebblefen::Board {

class OnboardingSwitches final : public Producers::IOnboardingSwitches {
public:
    static constexpr const char* ReturnToMergeGridHint = "ReturnToMergeGridHint";
    static constexpr const char* ProducerMergeHint = "ProducerMergeHint";
    static constexpr const char* LevelUpOnMenuOpen = "LevelUpOnMenuOpen";
    static constexpr const char* ProducerDequeueHint = "ProducerDequeueHint";
    static constexpr const char* BlockProducerStorage = "BlockProducerStorage";
    static constexpr const char* MergeInfoHints = "MergeInfoHints";
    static constexpr const char* FirstAreaId = "Cafe-Zone01-01Cafe_AreaName";
    static constexpr const char* SecondAreaId = "Cafe-Zone01-02CafePatio_AreaName";
    static constexpr const char* ThirdAreaId = "Cafe-Zone01-03CafeKitchen_AreaName";

    using TaskRecord = Framework::Data::ISaveManager<Data::TaskState>;
    using Deps = Di::Deps<Core::IServerSettings, Di::Optional<TaskRecord>>;
    explicit OnboardingSwitches(std::shared_ptr<Core::IServerSettings> settings,
                                Di::Optional<TaskRecord> taskState = {});

    bool IsEnabled(std::string_view id) override;
    // Until the first, second or third area is completed (without a task record: always).
    bool IsInFirstArea() const;
    bool IsInFirstTwoAreas() const;
    bool IsInFirstThreeAreas() const;

private:
    bool AreaCompleted(std::string_view area) const;

    std::shared_ptr<Core::IServerSettings> settings_;
    std::shared_ptr<TaskRecord> taskState_;
    std::string parsedText_;
    bool parsed_ = false;
    std::map<std::string, std::string> switches_;
};

}  // namespace Pebblefen::Board
