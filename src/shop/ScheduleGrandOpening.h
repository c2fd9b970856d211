#pragma once
// Whether the grand opening runs, as the event schedule's last refresh found it. Without a
// schedule it never runs.
#include <memory>

#include "platform/di/Deps.h"
#include "shop/IGrandOpening.h"
#include "ui/IEventSchedule.h"

namespace Pebblefen::Shop {

class ScheduleGrandOpening final : public IGrandOpening {
public:
    using Interfaces = Di::Interfaces<IGrandOpening>;
    using Deps = Di::Deps<Di::Optional<Ui::IEventSchedule>>;
    explicit ScheduleGrandOpening(Di::Optional<Ui::IEventSchedule> schedule) : schedule_(std::move(schedule)) {}
    bool IsGrandOpeningActive() const override { return schedule_ && schedule_->IsGrandOpeningActive(); }

private:
    Di::Optional<Ui::IEventSchedule> schedule_;
};

}  // namespace Pebblefen::Shop
