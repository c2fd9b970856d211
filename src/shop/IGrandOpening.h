#pragma once
// Whether the new player's grand-opening schedule runs, as the offer targeting asks it. The
// event schedule answers it (ScheduleGrandOpening).
namespace Pebblefen::Shop {

class IGrandOpening {
public:
    virtual ~IGrandOpening() = default;
    virtual bool IsGrandOpeningActive() const = 0;
};

}  // namespace Pebblefen::Shop
