#pragma once
// The island's story dialogs, each a tutorial of one or two steps that plays a character's knot
// when a task completes (or the player reaches an island). A two-step one stays current between
// its dialogs, possibly for long: the second plays only when its own task is complete.
#include <string>

#include "tutorial/definitions/island/IslandTutorial.h"

namespace Pebblefen::Tutorial::Island {

class StoryDialogTutorial : public IslandTutorial {
public:
    using IslandTutorial::IslandTutorial;

protected:
    // A step that plays `knot` once `taskId` is complete.
    TutorialStep& DialogAfter(TutorialPhase& phase, const std::string& step, const std::string& taskId,
                              const std::string& knot) const;
};

// The fox's house, explained on the first visit home unless a decoration is already placed.
class HouseExplainTutorial final : public StoryDialogTutorial {
public:
    using StoryDialogTutorial::StoryDialogTutorial;

protected:
    TutorialPhase Build() override;
};

class HouseIntroTutorial final : public StoryDialogTutorial {
public:
    using StoryDialogTutorial::StoryDialogTutorial;

protected:
    TutorialPhase Build() override;
};

class RepairBakeryTutorial final : public StoryDialogTutorial {
public:
    using StoryDialogTutorial::StoryDialogTutorial;

protected:
    TutorialPhase Build() override;
};

class RepairBlacksmithTutorial final : public StoryDialogTutorial {
public:
    using StoryDialogTutorial::StoryDialogTutorial;

protected:
    TutorialPhase Build() override;
};

class RepairSorcererTutorial final : public StoryDialogTutorial {
public:
    using StoryDialogTutorial::StoryDialogTutorial;

protected:
    TutorialPhase Build() override;
};

class RepairTailorTutorial final : public StoryDialogTutorial {
public:
    using StoryDialogTutorial::StoryDialogTutorial;

protected:
    TutorialPhase Build() override;
};

// The deer's and the sprite's rescues are skipped once the second island's shrine is done.
class RescueDeerTutorial final : public StoryDialogTutorial {
public:
    using StoryDialogTutorial::StoryDialogTutorial;

protected:
    TutorialPhase Build() override;
};

class SpriteRescueTutorial final : public StoryDialogTutorial {
public:
    using StoryDialogTutorial::StoryDialogTutorial;

protected:
    TutorialPhase Build() override;
};

class UpgradeGeneralStoreTutorial final : public StoryDialogTutorial {
public:
    using StoryDialogTutorial::StoryDialogTutorial;

protected:
    TutorialPhase Build() override;
};

}  // namespace Pebblefen::Tutorial::Island
