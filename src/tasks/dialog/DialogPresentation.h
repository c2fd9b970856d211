#pragma once
// How the dialog box shows the running dialog, with no story and no box: who speaks, the side
// their portrait stands on (it changes whenever the speaker does), their mood and accessory from
// the line's tags, whether skip and back may show, the back stack, and the box's step for each
// line of the story. DialogPlayer steps the story and sends the steps.
//
//   presentation.AllowSkip(false);
//   presentation.SetMode(false, DialogPlayer::DefaultOverlayColor);
//   DialogStepSignal step = presentation.Show(line, {"Portrait:Fox", "Mood:Excited"}, choices, true, true, "Knot");
//
// A line's tags are "key" or "key:value"; "Portrait" names the speaker (a character's member name
// or number), "Mood" and "Accessory" their face (Normal when absent), "CanSkip" lets skip show
// for the rest of the dialog, "End" closes the box after the line.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "data/DataTypes.h"
#include "data/DialogCharacter.h"
#include "framework/data/ISaveManager.h"
#include "platform/di/Deps.h"
#include "tasks/dialog/DialogSignals.h"

namespace Pebblefen::Data {
class GameData;
struct NpcData;
class PlayerState;
}  // namespace Pebblefen::Data

namespace Pebblefen::Tasks {

class DialogPresentation {
public:
    // One step back: the story's state before the step and who stood where.
    struct HistoryEntry {
        std::string StateJson;
        DialogAlignment Alignment = DialogAlignment::Left;
        Data::DialogCharacter Character = Data::DialogCharacter::Fox;
        bool CanSkip = false;
    };
    using PlayerRecord = Framework::Data::ISaveManager<Data::PlayerState>;
    using Choices = std::function<std::vector<DialogOption>()>;

    DialogPresentation(Di::Optional<Data::GameData> gameData, Di::Optional<PlayerRecord> playerState);

    // A new dialog: whether skip may show from its start, then its mode.
    void AllowSkip(bool canSkip) { canSkip_ = canSkip; }
    void SetMode(bool isCutscene, Data::RgbaColor overlayColor);
    bool IsCutsceneMode() const { return isCutsceneMode_; }
    Data::RgbaColor OverlayColor() const { return overlayColor_; }
    bool CanSkip() const { return canSkip_; }
    DialogAlignment Alignment() const { return alignment_; }
    Data::DialogCharacter Character() const { return character_; }

    // The box's step for a line: its text cleaned of metadata, its speaker on their side, the
    // choices (asked for once the tags are read), more text, skip and back. `isComplete`: the
    // dialog has ended already (the step then shows no content). Throws for a line naming no
    // character or an unknown mood; a tag written twice is logged under `dialogName`.
    DialogStepSignal Show(std::string_view text, const std::vector<std::string>& tags, const Choices& choices,
                          bool canContinue, bool isComplete, const std::string& dialogName);
    // The closing step (its end-of-dialog action is the player's).
    DialogStepSignal Closing() const;
    // The last shown line has the tag "Focus": its speaker is to be looked at.
    bool FocusRequested() const { return focusRequested_; }

    // ---- The back stack ----
    void ClearHistory() { history_.clear(); }
    void Push(std::string stateJson);
    bool CanGoBack() const { return !history_.empty(); }
    // The last step back, its speaker and side restored; its story state.
    std::string Back();

    // A line's text without its metadata: every stretch between two consecutive dollar signs,
    // then every dollar sign, removed.
    static std::string CleanText(std::string_view text);
    // A choice's metadata: each stretch between two dollar signs is a key, or "key:value";
    // "text" is the cleaned text.
    static std::map<std::string, std::string> GetMetadata(std::string_view choiceText);
    // "key:value" (the value cut at a second colon), or a key alone with the empty value.
    static std::pair<std::string, std::string> SplitEntry(std::string_view entry);

private:
    std::map<std::string, std::string> ParseTags(const std::vector<std::string>& tags,
                                                 const std::string& dialogName) const;
    const Data::NpcData* FindNpc(Data::DialogCharacter character) const;

    Di::Optional<Data::GameData> gameData_;
    Di::Optional<PlayerRecord> playerState_;
    DialogAlignment alignment_ = DialogAlignment::Left;
    bool focusRequested_ = false;
    Data::DialogCharacter character_ = Data::DialogCharacter::Fox;
    Data::DialogMood mood_ = Data::DialogMood::Normal;
    Data::DialogMood accessory_ = Data::DialogMood::Normal;
    bool canSkip_ = false;
    bool isCutsceneMode_ = false;
    Data::RgbaColor overlayColor_{0, 0, 0, 0.5f};
    std::vector<HistoryEntry> history_;
    std::map<std::string, std::string> tags_;  // of the shown line
};

}  // namespace Pebblefen::Tasks
