/*
 * Turns one story line and its tags into the step that the dialog box displays, and holds what
 * must outlast a line: the speaker, their side, the skip permission and the back stack. Show
 * parses the tags first, then settles speaker and side, and fills the step last. Push and Back
 * copy side, speaker and skip permission to and from history entries, beside the story's saved
 * state, so the next Show compares against the speaker of that earlier moment. Malformed speakers
 * and moods throw, while repeated keys are only logged.
 */
#include "tasks/dialog/DialogPresentation.h"

#include <charconv>
#include <optional>
#include <stdexcept>
#include <utility>

#include "data/GameData.h"
#include "data/records/PlayerState.h"
#include "platform/base/Log.h"

namespace Pebblefen::Tasks {

namespace {

// Only the end is trimmed: "Hi\r\n" becomes "Hi", while breaks inside the text stay.
std::string WithoutLineEnd(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

// A character by member name or number; anything else names no character.
std::optional<Data::DialogCharacter> ParseCharacterName(std::string_view text) {
    Data::DialogCharacter character;
    if (Data::TryParse(text, character)) return character;
    int number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text has to be digits: "12" passes, but "12a" stops at the letter and is refused.
    if (error == std::errc() && end == text.data() + text.size() && !text.empty()) {
        character = static_cast<Data::DialogCharacter>(number);
        // A number whose ToString is merely its own digits has no member behind it, so it counts
        // as no character.
        if (Data::ToString(character) != std::to_string(number)) return character;
    }
    return std::nullopt;
}

// Accepts the same two spellings as ParseCharacterName but throws instead of returning nothing.
// Accessories are parsed here too, so a bad accessory is also reported as a mood tag.
Data::DialogMood ParseMood(std::string_view text) {
    Data::DialogMood mood;
    if (Data::TryParse(text, mood)) return mood;
    int number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error == std::errc() && end == text.data() + text.size() && !text.empty()) {
        mood = static_cast<Data::DialogMood>(number);
        if (Data::ToString(mood) != std::to_string(number)) return mood;
    }
    throw std::invalid_argument("Error parsing mood tag " + std::string(text));
}

}  // namespace

DialogPresentation::DialogPresentation(Di::Optional<Data::GameData> gameData, Di::Optional<PlayerRecord> playerState)
    : gameData_(std::move(gameData)), playerState_(std::move(playerState)) {}

// Both values are copied into later steps, the closing one included. Skip permission, speaker,
// side and back stack stay as they were.
void DialogPresentation::SetMode(bool isCutscene, Data::RgbaColor overlayColor) {
    overlayColor_ = overlayColor;
    isCutsceneMode_ = isCutscene;
}

std::pair<std::string, std::string> DialogPresentation::SplitEntry(std::string_view entry) {
    const auto colon = entry.find(':');
    if (colon == std::string_view::npos) return {std::string(entry), {}};
    std::string_view value = entry.substr(colon + 1);
    // Without a second colon find gives npos and the whole value stays; "Mood:Sad:x" yields "Mood"
    // and "Sad". Spaces are not trimmed.
    value = value.substr(0, value.find(':'));
    return {std::string(entry.substr(0, colon)), std::string(value)};
}

std::map<std::string, std::string> DialogPresentation::ParseTags(const std::vector<std::string>& tags,
                                                                 const std::string& dialogName) const {
    std::map<std::string, std::string> parsed;
    for (const std::string& tag : tags) {
        auto [key, value] = SplitEntry(tag);
        // The first value of a repeated key wins, since emplace leaves an existing entry alone.
        if (!parsed.emplace(key, value).second)
            Engine::Log::Error("[DialogPlayer] The line of dialog '" + dialogName + "' has the tag " + key + " twice");
    }
    // Fills in only missing keys. A bare "Mood" tag keeps its empty value instead of becoming
    // Normal.
    parsed.emplace("Mood", "Normal");
    parsed.emplace("Accessory", "Normal");
    return parsed;
}

// The result points into the game data's own list, and Show passes it on in the step, so it must
// not outlive that list.
const Data::NpcData* DialogPresentation::FindNpc(Data::DialogCharacter character) const {
    if (!gameData_) return nullptr;
    for (const auto& npc : gameData_->NpcData)
        if (npc.NpcId == character) return &npc;
    return nullptr;
}

DialogStepSignal DialogPresentation::Show(std::string_view line, const std::vector<std::string>& tags,
                                          const Choices& choices, bool canContinue, bool isComplete,
                                          const std::string& dialogName) {
    const std::string text = WithoutLineEnd(std::string(line));
    tags_ = ParseTags(tags, dialogName);
    auto portrait = tags_.find("Portrait");
    const std::string portraitTag = portrait == tags_.end() ? std::string() : portrait->second;
    const auto character = ParseCharacterName(portraitTag);
    if (!character)
        throw std::invalid_argument("Error parsing character tag " + portraitTag +
                                    ". Did you add a character portrait to the GameData?");
    const Data::DialogCharacter newCharacter = *character;
    // ParseTags has made sure both keys exist. Parsing them before speaker, side and skip
    // permission change means a bad tag leaves those three untouched.
    mood_ = ParseMood(tags_["Mood"]);
    accessory_ = ParseMood(tags_["Accessory"]);

    const Data::NpcData* npc = FindNpc(newCharacter);
    if (!npc) character_ = Data::DialogCharacter::None;
    // The portrait changes sides whenever the speaker changes.
    if (character_ != newCharacter) {
        // Starting from Fox on the left, a first line by Fox stays left, another listed speaker
        // goes right, and Fox then returns to the left.
        alignment_ = alignment_ == DialogAlignment::Left ? DialogAlignment::Right : DialogAlignment::Left;
        character_ = newCharacter;
    }
    // Once granted, the permission lasts across lines until AllowSkip or Back overwrites it.
    canSkip_ = canSkip_ || tags_.count("CanSkip") != 0;
    // "Focus": the camera looks at the speaker (the player hears it after the step).
    focusRequested_ = tags_.count("Focus") != 0;

    DialogStepSignal step;
    step.IsTutorialActive = !isComplete;
    step.ActiveTutorialText = CleanText(text);
    // "End" hides the prompt for more text even when the story could go on.
    step.IsMoreTextAvailable = canContinue && tags_.count("End") == 0;
    step.Choices = choices ? choices() : std::vector<DialogOption>{};
    step.Portrait = DialogPortrait{character_, mood_, accessory_, alignment_};
    step.Name = npc ? npc->Name : std::string();
    step.PlayerCostume = playerState_ ? playerState_->Data().ActiveCostume : std::string("Default");
    step.IsCutsceneMode = isCutsceneMode_;
    step.IsPortraitsVisible = character_ != Data::DialogCharacter::None;
    step.OverlayColor = overlayColor_;
    // Permission alone is not enough: a line the story cannot continue from, such as one waiting
    // for a choice, offers no skip.
    step.IsSkipEnabled = canSkip_ && canContinue;
    step.IsBackEnabled = !history_.empty();
    step.Npc = npc;
    return step;
}

DialogStepSignal DialogPresentation::Closing() const {
    DialogStepSignal closing;
    closing.IsTutorialActive = false;
    closing.IsCutsceneMode = isCutsceneMode_;
    closing.OverlayColor = overlayColor_;
    return closing;
}

// Captures the staging as it is now, so call it before the next Show changes it. Mood and
// accessory are left out because Show reads them afresh from the tags.
void DialogPresentation::Push(std::string stateJson) {
    history_.push_back({std::move(stateJson), alignment_, character_, canSkip_});
}

// Needs a non-empty stack, which CanGoBack tells. The entry is moved out before pop_back destroys
// it.
std::string DialogPresentation::Back() {
    HistoryEntry entry = std::move(history_.back());
    history_.pop_back();
    alignment_ = entry.Alignment;
    character_ = entry.Character;
    canSkip_ = entry.CanSkip;
    return std::move(entry.StateJson);
}

std::string DialogPresentation::CleanText(std::string_view text) {
    // Every stretch between two consecutive dollar signs goes, so with two or more of them only
    // the text before the first and after the last stays.
    const std::size_t first = text.find('$');
    const std::size_t last = text.rfind('$');
    if (first == std::string_view::npos) return std::string(text);
    // A lone dollar sign encloses nothing, so just the sign goes: "5$ off" becomes "5 off".
    if (first == last) return std::string(text.substr(0, first)) + std::string(text.substr(first + 1));
    return std::string(text.substr(0, first)) + std::string(text.substr(last + 1));
}

std::map<std::string, std::string> DialogPresentation::GetMetadata(std::string_view choiceText) {
    std::map<std::string, std::string> metadata;
    std::size_t open = choiceText.find('$');
    while (open != std::string_view::npos) {
        const std::size_t close = choiceText.find('$', open + 1);
        if (close == std::string_view::npos) break;
        const std::string_view entry = choiceText.substr(open + 1, close - open - 1);
        if (!entry.empty()) {
            auto [key, value] = SplitEntry(entry);
            if (!metadata.emplace(key, value).second)
                Engine::Log::Error("[DialogPlayer] The choice '" + std::string(choiceText) + "' has the metadata " +
                                   key + " twice");
        }
        // The closing sign also opens the next stretch: "Hi$a:1$b$" gives a = "1", b empty and
        // text "Hi".
        open = close;
    }
    // Assigned last and by index, so the cleaned text replaces any metadata entry that used the
    // key "text".
    metadata["text"] = CleanText(choiceText);
    return metadata;
}

}  // namespace Pebblefen::Tasks
