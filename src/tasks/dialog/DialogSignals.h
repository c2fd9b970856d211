#pragma once
// The messages of the dialogs: each state of the dialog box (DialogStepSignal), the player's
// answers from the box (advance, a choice, skip; going back is DialogPlayer::GoBackSignal), and
// the dialog player's start and end of a dialog, which the HUD and, when they come, the offer
// popups hear.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/DataTypes.h"
#include "data/DialogCharacter.h"

namespace Pebblefen::Data {
struct NpcData;
}  // namespace Pebblefen::Data

namespace Pebblefen::Tasks {

// The side the speaker's portrait stands on.
enum class DialogAlignment : std::int32_t { Left = 0, Right = 1 };
// Where the text box sits, in the view framework's alignment values.
enum class DialogBoxAlignment : std::int32_t {
    Center = 0,
    Left = 1,
    Top = 2,
    TopLeft = 3,
    Right = 4,
    TopRight = 6,
    Bottom = 8,
    BottomLeft = 9,
    BottomRight = 12
};

// What the box shows of the speaker: who, the expression, the accessory layer (a mood value)
// and the side.
struct DialogPortrait {
    Data::DialogCharacter Character = Data::DialogCharacter::None;
    Data::DialogMood Mood = Data::DialogMood::Normal;
    Data::DialogMood Accessory = Data::DialogMood::Normal;
    DialogAlignment Alignment = DialogAlignment::Left;
    bool operator==(const DialogPortrait&) const = default;
};

// One choice the player may pick.
struct DialogOption {
    bool IsNew = false;  // a "notify" choice whose path was never taken
    std::string Text;
    int Index = 0;  // its index among the story's current choices
    std::string Path;
    bool operator==(const DialogOption&) const = default;
};

// One state of the dialog box; a new signal per step.
struct DialogStepSignal {
    bool IsTutorialActive = false;  // content is shown; false: the box closes
    std::string ActiveTutorialText;
    bool IsMoreTextAvailable = false;
    std::vector<DialogOption> Choices;
    std::optional<DialogPortrait> Portrait;
    std::string Name;  // the speaker's display name
    std::string PlayerCostume;
    // The closing step's end-of-dialog action; the box runs it when it has closed.
    std::function<void()> OnComplete;
    bool IsCutsceneMode = false;
    bool IsPortraitsVisible = true;
    Data::RgbaColor OverlayColor{0, 0, 0, 0.33f};
    DialogBoxAlignment TextBoxAlignment = DialogBoxAlignment::Bottom;
    bool IsSkipEnabled = false;
    bool IsBackEnabled = false;
    const Data::NpcData* Npc = nullptr;  // the speaker's game-data entry, or none
};

struct DialogChoiceSignal {
    DialogOption Choice;
};

struct DialogSkipSignal {};

// The player asks the box's text to go on (a tap on the box).
struct DialogAdvanceSignal {
    bool IsCutsceneMode = false;
};

// A dialog starts playing (the HUD hides for a cutscene; the offer popups, when they come, wait
// until its end).
struct DialogStartedSignal {
    bool IsCutscene = false;
};

// A dialog has ended and its box has closed.
struct DialogEndedSignal {};

// A dialog line asks the camera to look at its speaker (its "Focus" tag); the storyteller moves it.
struct DialogFocusSignal {
    Data::DialogCharacter Character = Data::DialogCharacter::None;
};

}  // namespace Pebblefen::Tasks
