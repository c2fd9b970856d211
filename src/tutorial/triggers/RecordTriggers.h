#pragma once
// The triggers that read a saved record on every evaluation (through its save manager's current
// data; none of them writes one). A record that is not there, or an entry it lacks, answers
// false, never an error.
#include <memory>
#include <string>

#include "data/TileType.h"
#include "tutorial/engine/Trigger.h"

namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}
namespace Pebblefen::Data {
class MergeGridState;
class OrderState;
class PlayerState;
class ResearchState;
class StickerBookState;
class TaskState;
}  // namespace Pebblefen::Data

namespace Pebblefen::Tutorial {

class IAvatarPosition;
class TutorialState;

template <class Record>
using RecordPtr = std::shared_ptr<Framework::Data::ISaveManager<Record>>;

// PlayerState.DistanceTravelled is above 2.5 (strictly).
class PlayerMovedTrigger final : public Trigger {
public:
    explicit PlayerMovedTrigger(RecordPtr<Data::PlayerState> player) : player_(std::move(player)) {}
    bool IsTriggered() override;

private:
    RecordPtr<Data::PlayerState> player_;
};

class IntroCompletedTrigger final : public Trigger {
public:
    explicit IntroCompletedTrigger(RecordPtr<Data::PlayerState> player) : player_(std::move(player)) {}
    bool IsTriggered() override;

private:
    RecordPtr<Data::PlayerState> player_;
};

class HasPlacedDecorationTrigger final : public Trigger {
public:
    explicit HasPlacedDecorationTrigger(RecordPtr<Data::PlayerState> player) : player_(std::move(player)) {}
    bool IsTriggered() override;

private:
    RecordPtr<Data::PlayerState> player_;
};

// The player's level is exactly Level (a higher one is false).
class PlayerLevelTrigger final : public Trigger {
public:
    PlayerLevelTrigger(RecordPtr<Data::PlayerState> player, int level) : Level(level), player_(std::move(player)) {}
    bool IsTriggered() override;
    int Level;

private:
    RecordPtr<Data::PlayerState> player_;
};

// The avatar stands at least Distance (x and y only) from where it stood when the previous step
// completed.
class MoveDistanceTrigger final : public Trigger {
public:
    MoveDistanceTrigger(RecordPtr<TutorialState> tutorial, std::shared_ptr<IAvatarPosition> avatar, float distance)
        : Distance(distance), tutorial_(std::move(tutorial)), avatar_(std::move(avatar)) {}
    bool IsTriggered() override;
    float Distance;

private:
    RecordPtr<TutorialState> tutorial_;
    std::shared_ptr<IAvatarPosition> avatar_;
};

class TaskCompletedTrigger final : public Trigger {
public:
    TaskCompletedTrigger(RecordPtr<Data::TaskState> tasks, std::string taskId)
        : TaskId(std::move(taskId)), tasks_(std::move(tasks)) {}
    bool IsTriggered() override;
    std::string TaskId;

private:
    RecordPtr<Data::TaskState> tasks_;
};

class TaskActiveTrigger final : public Trigger {
public:
    TaskActiveTrigger(RecordPtr<Data::TaskState> tasks, std::string taskId)
        : TaskId(std::move(taskId)), tasks_(std::move(tasks)) {}
    bool IsTriggered() override;
    std::string TaskId;

private:
    RecordPtr<Data::TaskState> tasks_;
};

class AreaCompletedTrigger final : public Trigger {
public:
    AreaCompletedTrigger(RecordPtr<Data::TaskState> tasks, std::string areaName)
        : AreaName(std::move(areaName)), tasks_(std::move(tasks)) {}
    bool IsTriggered() override;
    std::string AreaName;

private:
    RecordPtr<Data::TaskState> tasks_;
};

// Whether the order is active equals IsActive.
class OrderActiveTrigger final : public Trigger {
public:
    OrderActiveTrigger(RecordPtr<Data::OrderState> orders, std::string id, bool isActive)
        : Id(std::move(id)), IsActive(isActive), orders_(std::move(orders)) {}
    bool IsTriggered() override;
    std::string Id;
    bool IsActive;

private:
    RecordPtr<Data::OrderState> orders_;
};

// The order record is set up and the order is neither active nor queued (an id that never was an
// order counts as served).
class QueuedOrderCompletedTrigger final : public Trigger {
public:
    QueuedOrderCompletedTrigger(RecordPtr<Data::OrderState> orders, std::string id)
        : Id(std::move(id)), orders_(std::move(orders)) {}
    bool IsTriggered() override;
    std::string Id;

private:
    RecordPtr<Data::OrderState> orders_;
};

// The main board's reward queue holds an item of this kind and level; false without the board's
// record.
class QueueContainsTrigger final : public Trigger {
public:
    QueueContainsTrigger(RecordPtr<Data::MergeGridState> grids, Data::TileType type, int level)
        : Type(type), Level(level), grids_(std::move(grids)) {}
    bool IsTriggered() override;
    Data::TileType Type;
    int Level;

private:
    RecordPtr<Data::MergeGridState> grids_;
};

class ResearchCompletedTrigger final : public Trigger {
public:
    ResearchCompletedTrigger(RecordPtr<Data::ResearchState> research, std::string researchId)
        : ResearchId(std::move(researchId)), research_(std::move(research)) {}
    bool IsTriggered() override;
    std::string ResearchId;

private:
    RecordPtr<Data::ResearchState> research_;
};

// The sticker book has claimed at least one sticker; false while the book is not there.
class StickerClaimedTrigger final : public Trigger {
public:
    explicit StickerClaimedTrigger(RecordPtr<Data::StickerBookState> stickers) : stickers_(std::move(stickers)) {}
    bool IsTriggered() override;

private:
    RecordPtr<Data::StickerBookState> stickers_;
};

}  // namespace Pebblefen::Tutorial
