/*
 * Builds the story object from the text asset of the current language and feeds it the JSON held
 * in the player's record. Initialize comes first: until it has set story_, SaveState and
 * ReloadState return without doing anything. From then on lastJsonState_ is the text ReloadState
 * goes back to, and SaveState refreshes it together with the record. When the saved JSON is
 * refused, RecoverState replaces the story object and ends in SaveState, so that story, copy and
 * record agree again.
 */
#include "tasks/dialog/DialogStoryLoader.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "core/LocalizedTextLoader.h"
#include "core/LocalizedTextProvider.h"
#include "data/records/DialogState.h"
#include "framework/ui/TextAsset.h"
#include "platform/base/Log.h"
#include "platform/story/BoundedJson.h"
#include "platform/story/InkStory.h"

namespace Pebblefen::Tasks {

namespace {
using Json = nlohmann::ordered_json;
constexpr int kMaxStateDepth = 256;

// The array at a dotted path of objects, or null.
Json* ArrayAt(Json& root, const char* first, const char* second) {
    // Looking up with find adds no member for a missing key, so probing for a layout leaves the
    // state as it was.
    auto outer = root.find(first);
    if (outer == root.end() || !outer->is_object()) return nullptr;
    auto inner = outer->find(second);
    if (inner == outer->end() || !inner->is_array()) return nullptr;
    return &*inner;
}

void StripFlow(Json& flow) {
    Json* threads = ArrayAt(flow, "callstack", "threads");
    // The thread list may sit under either name; the second is tried only when the first holds no
    // array.
    if (!threads) threads = ArrayAt(flow, "callstackThreads", "threads");
    if (threads)
        for (Json& thread : *threads) {
            if (!thread.is_object()) continue;
            thread.erase("previousContentObject");
            auto stack = thread.find("callstack");
            if (stack == thread.end() || !stack->is_array()) continue;
            for (Json& element : *stack)
                if (element.is_object()) {
                    element.erase("cPath");
                    element.erase("idx");
                }
        }
    // Both arrays are emptied rather than removed, and created when absent, so a stripped flow has
    // them in either case.
    flow["outputStream"] = Json::array();
    flow["currentChoices"] = Json::array();
    flow.erase("choiceThreads");
}
}  // namespace

DialogStoryLoader::DialogStoryLoader(std::shared_ptr<DialogRecord> dialogState,
                                     Di::Optional<Core::LocalizedTextLoader> textLoader,
                                     Di::Optional<Core::LocalizedTextProvider> texts)
    : dialogState_(std::move(dialogState)), textLoader_(std::move(textLoader)), texts_(std::move(texts)) {}

DialogStoryLoader::~DialogStoryLoader() = default;

std::shared_ptr<const Framework::Ui::TextAsset> DialogStoryLoader::LoadDialogResource() const {
    const Core::Language language = texts_ ? texts_->CurrentLanguage() : Core::Language::en;
    Core::LanguageAssets assets;
    if (textLoader_) assets = textLoader_->GetText(Label);
    auto it = assets.find(language);
    // A language without an entry and an entry holding a null asset end the same way, logged and
    // null.
    if (it == assets.end() || !it->second) {
        Engine::Log::Error("Could not load dialog resource at Dialog/" + ToString(language));
        return nullptr;
    }
    return it->second;
}

void DialogStoryLoader::Initialize() {
    auto asset = LoadDialogResource();
    if (!asset) return;
    try {
        // If the constructor throws, the assignment never happens and story_ stays null.
        story_ = std::make_shared<::Story::InkStory>(asset->text);
    } catch (const std::exception& e) {
        Engine::Log::Error("[DialogStoryLoader] The dialog story of " + asset->name + " does not read: " + e.what());
        return;
    }
    const auto& saved = dialogState_->Data().Story;
    if (!saved || saved->empty()) return;
    // Kept before the load is tried, so ReloadState has a text to return to ahead of the first
    // SaveState; after a failed load RecoverState overwrites it.
    lastJsonState_ = *saved;
    try {
        story_->LoadStateJson(*saved);
    } catch (const std::exception& e) {
        Engine::Log::Error(
            std::string("[DialogStoryLoader] Saved dialog state did not load, dropping its story position: ") +
            e.what());
        RecoverState(asset->text);
    }
}

void DialogStoryLoader::RecoverState(std::string_view storyText) {
    try {
        // The load that threw may have changed the old object partway, so the repair starts on a
        // new one. The same reasoning applies in the handler below.
        story_ = std::make_shared<::Story::InkStory>(storyText);
        story_->LoadStateJson(StripStoryPosition(dialogState_->Data().Story.value_or("")));
    } catch (const std::exception& e) {
        Engine::Log::Error(
            std::string("[DialogStoryLoader] Dialog state unrecoverable, starting a fresh story state: ") + e.what());
        story_ = std::make_shared<::Story::InkStory>(storyText);
    }
    SaveState();
}

std::string DialogStoryLoader::StripStoryPosition(std::string_view json) {
    Json root;
    try {
        root = ::Story::ParseBoundedJson<Json>(json, kMaxStateDepth, "Dialog state");
    } catch (const ::Story::StoryError& e) {
        throw std::invalid_argument(e.what());
    }
    if (!root.is_object()) throw std::invalid_argument("Dialog state: not a JSON object");
    auto flows = root.find("flows");
    // A state with a "flows" object has each flow in it stripped; without one, the root itself is
    // taken as the single flow.
    if (flows != root.end() && flows->is_object()) {
        for (auto& [name, flow] : flows->items())
            if (flow.is_object()) StripFlow(flow);
    } else {
        StripFlow(root);
    }
    return root.dump();
}

void DialogStoryLoader::SaveState() {
    if (!story_) return;
    // The story is written out first: if that throws, lastJsonState_ and the record still hold the
    // previous state.
    lastJsonState_ = story_->StateToJson();
    dialogState_->Data().Story = lastJsonState_;
    dialogState_->ForceSave();
}

void DialogStoryLoader::ReloadState() {
    if (!story_ || lastJsonState_.empty()) return;
    story_->LoadStateJson(lastJsonState_);
}

}  // namespace Pebblefen::Tasks
