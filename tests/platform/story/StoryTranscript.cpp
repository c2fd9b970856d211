/*
 * Plays one configured story and returns what happened as text, one event per line. A Player reads
 * the story text, builds the story through Make and walks each run: it drains the lines that can
 * continue, prints the choices and answers them from the script. The error and external-call
 * handlers write to the same out_ list as the play loop, so events stand in the order they occur.
 * RoundTrip swaps the story for a new one loaded from saved state, while out_ carries on. Visit
 * counts, turn index and variables close the transcript.
 */
#include "platform/story/StoryTranscript.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/story/InkStory.h"
#include "support/Files.h"

namespace StoryTest {

namespace {

using Json = nlohmann::json;

// JSON escapes line breaks and quotes, so a text with a newline in it still takes one transcript
// line.
std::string Quoted(const std::string& s) { return Json(s).dump(); }

// Text is quoted while numbers and booleans are not, so the string "1" and the integer 1 print
// differently.
std::string Format(const Story::InkValue& v) {
    switch (v.GetKind()) {
        case Story::InkValue::Kind::String:
        case Story::InkValue::Kind::DivertTarget:
        case Story::InkValue::Kind::VariablePointer: return Quoted(v.Text());
        case Story::InkValue::Kind::Bool:
        case Story::InkValue::Kind::Int:
        case Story::InkValue::Kind::Float: return v.ToText();
        default: return Quoted(v.ToText());
    }
}

std::string List(const std::vector<std::string>& items) { return Json(items).dump(); }

class Player {
public:
    // Holds config by reference, so it must outlive the player. A config without "story" throws
    // here, because at() has no default.
    explicit Player(const Json& config)
        : config_(config), storyText_(TestSupport::ReadText(config.at("story").get<std::string>())) {}

    std::string Play() {
        if (config_.contains("stateIn")) {
            std::string state = TestSupport::ReadText(config_["stateIn"].get<std::string>());
            story_ = Make(&state);
        } else {
            story_ = Make(nullptr);
        }
        // The runs share one story, so a later run starts from the state the earlier ones left.
        const Json runs = config_.value("runs", Json::array());
        for (const Json& run : runs) {
            if (run.contains("path")) {
                out_.push_back("> path " + run["path"].get<std::string>());
                story_->ChoosePathString(run["path"].get<std::string>());
            }
            std::vector<Json> script;
            const Json steps = run.value("script", Json::array());
            for (const Json& step : steps) script.push_back(step);
            std::size_t next = 0;
            // A round uses at most one script step, so the cap also limits how many steps a run
            // can take.
            for (int guard = 0; guard < 10000; ++guard) {
                while (story_->CanContinue()) {
                    std::string text = story_->Continue();
                    out_.push_back("line " + Quoted(text));
                    if (!story_->CurrentTags().empty()) out_.push_back("tags " + List(story_->CurrentTags()));
                    // Tags are read above, before the story is replaced. The loop condition then
                    // asks the new story whether it can continue, so state lost in saving shows up
                    // in the following lines.
                    if (config_.value("saveEveryLine", false)) RoundTrip();
                }
                auto choices = story_->CurrentChoices();
                if (choices.empty()) {
                    out_.push_back("end");
                    break;
                }
                for (const Story::Choice& c : choices) {
                    std::string line =
                        "choice " + std::to_string(c.index) + " " + Quoted(c.text) + " -> " + c.pathStringOnChoice;
                    if (!c.tags.empty()) line += " tags " + List(c.tags);
                    out_.push_back(line);
                }
                // Choices remain but the script is used up. "stop" tells this apart from "end",
                // where no choices were left.
                if (next >= script.size()) {
                    out_.push_back("stop");
                    break;
                }
                const Json& step = script[next++];
                // Saving answers no choice, so the next round lists the choices again, this time
                // from the reloaded story.
                if (step.is_string() && step.get<std::string>() == "save") {
                    out_.push_back("> save");
                    RoundTrip();
                    continue;
                }
                // Wraps a step beyond the last choice: step 5 with 3 choices picks 2.
                int index = step.get<int>() % static_cast<int>(choices.size());
                out_.push_back("> choose " + std::to_string(index));
                story_->ChooseChoiceIndex(index);
            }
        }
        if (config_.contains("stateOut"))
            TestSupport::WriteText(config_["stateOut"].get<std::string>(), story_->StateToJson());
        std::string visits = "visits";
        for (const auto& [path, count] : story_->VisitCounts()) visits += " " + path + "=" + std::to_string(count);
        out_.push_back(visits);
        out_.push_back("turn " + std::to_string(story_->TurnIndex()));
        auto globals = story_->Globals();
        // Sorting by name keeps the line independent of the order in which the story returns its
        // globals.
        std::sort(globals.begin(), globals.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::string vars = "variables";
        for (const auto& [name, value] : globals) vars += " " + name + "=" + Format(value);
        out_.push_back(vars);
        std::string all;
        for (const std::string& line : out_) all += line + "\n";
        return all;
    }

private:
    // A null state gives a story at its beginning. Handlers are set before the state is loaded, so
    // an error reported while loading is recorded too. They capture this, so the player must stay
    // in place while the story lives.
    std::unique_ptr<Story::InkStory> Make(const std::string* state) {
        auto story = std::make_unique<Story::InkStory>(storyText_, config_.value("seed", 0));
        story->SetAllowExternalFunctionFallbacks(config_.value("fallbacks", false));
        story->SetErrorHandler([this](const std::string&, Story::ErrorType type) {
            out_.push_back(std::string("error ") + Story::ToString(type));
        });
        const Json externals = config_.value("externals", Json::object());
        for (const auto& [name, result] : externals.items()) {
            // name and result are copied into the handler, because externals is destroyed when
            // Make returns and the handler runs later.
            story->BindExternalFunction(name,
                                        [this, name = name, result = result](
                                            std::span<const Story::InkValue> args) -> std::optional<Story::InkValue> {
                                            std::string call = "call " + name + "(";
                                            for (std::size_t i = 0; i < args.size(); ++i)
                                                call += (i ? ", " : "") + Format(args[i]);
                                            out_.push_back(call + ")");
                                            if (result.is_boolean()) return Story::InkValue::Bool(result.get<bool>());
                                            if (result.is_number())
                                                return Story::InkValue::Number(result.get<double>());
                                            if (result.is_string())
                                                return Story::InkValue::String(result.get<std::string>());
                                            // A null, array or object in the config means the
                                            // function returns no value.
                                            return std::nullopt;
                                        });
        }
        if (state) story->LoadStateJson(*state);
        return story;
    }

    // Takes the state from the old story first, since the assignment then destroys it. References
    // into the old story end here; Play keeps its own copy of the choices.
    void RoundTrip() {
        std::string state = story_->StateToJson();
        story_ = Make(&state);
    }

    const Json& config_;
    std::string storyText_;
    std::unique_ptr<Story::InkStory> story_;
    std::vector<std::string> out_;
};

}  // namespace

std::string PlayTranscript(const Json& config) { return Player(config).Play(); }

}  // namespace StoryTest
