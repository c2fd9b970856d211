#pragma once
// The card strip's set bars, from the task sets' counts: the orders' set reads the orders' entry,
// an area's set its area's entry when the area pays rewards once finished; other sets, and a set
// counted with no task at all, show none.
#include <memory>
#include <optional>
#include <string>

#include "orders/cards/ICardSetProgress.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Data {
class AreaData;
}  // namespace Pebblefen::Data

namespace Pebblefen::Tasks {

class TaskProgressionTracker;

class CardSetProgress final : public Orders::ICardSetProgress {
public:
    using Interfaces = Di::Interfaces<Orders::ICardSetProgress>;
    using Deps = Di::Deps<TaskProgressionTracker, Di::Optional<Data::AreaData>>;

    CardSetProgress(std::shared_ptr<TaskProgressionTracker> tracker, Di::Optional<Data::AreaData> areas);

    std::optional<Progress> SetProgress(const std::string& setName) const override;

private:
    std::shared_ptr<TaskProgressionTracker> tracker_;
    std::shared_ptr<Data::AreaData> areas_;
};

}  // namespace Pebblefen::Tasks
