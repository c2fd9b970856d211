/*
 * Turns a parsed settings document into the list of prompt entries that UserPromptBase::Initialize
 * searches. Read converts the entries one by one through ReadEntry, then has OnValidate look for
 * repeated types. Malformed values throw a DataError carrying their position and stop the whole
 * read, while a repeated type is only logged.
 */
#include "accounts/UserPromptSettings.h"

#include <set>
#include <utility>

#include "framework/ui/AssetTypeRegistry.h"
#include "platform/base/Log.h"
#include "platform/base/Value.h"

namespace Pebblefen::Accounts {

namespace {

using Framework::Core::UserPromptType;

// Takes the name or its number as text. The match is case-sensitive, so "android" throws.
UserPromptPlatform ReadPlatform(const Engine::Value& v) {
    const std::string& text = v.Text("platform");
    if (text == "All" || text == "0") return UserPromptPlatform::All;
    if (text == "Android" || text == "1") return UserPromptPlatform::Android;
    if (text == "iOS" || text == "2") return UserPromptPlatform::iOS;
    throw Engine::DataError(v.Mark(), "platform", "expected All, Android or iOS, not '" + text + "'");
}

// A missing field counts as 0. The range is checked before the cast, so 2147483648 throws and
// isn't narrowed to another number. The largest allowed value equals ThresholdUserPrompt::Never:
// an initialThreshold of 2147483647 makes a prompt that never asks.
int ReadCount(const Engine::Value& entry, std::string_view field) {
    const Engine::Value* v = entry.Find(field);
    if (!v) return 0;
    const auto n = v->AsInt(field);
    if (n < 0 || n > 2147483647) throw Engine::DataError(v->Mark(), field, "expected a count from 0 to 2147483647");
    return static_cast<int>(n);
}

UserPromptData ReadEntry(const Engine::Value& e) {
    if (!e.IsMap()) throw Engine::DataError(e.Mark(), "Prompts", "expected a mapping per prompt");
    UserPromptData d;
    const Engine::Value& type = e.At("promptType");
    const auto parsed = Framework::Core::ParseUserPromptType(type.Text("promptType"));
    if (!parsed) throw Engine::DataError(type.Mark(), "promptType", "unknown prompt type '" + type.Text() + "'");
    d.promptType = *parsed;
    // Without this field the platform keeps the default that UserPromptData gives it.
    if (const auto* p = e.Find("platform")) d.platform = ReadPlatform(*p);
    d.initialThreshold = ReadCount(e, "initialThreshold");
    d.repeatThreshold = ReadCount(e, "repeatThreshold");
    d.maxRepeatCount = ReadCount(e, "maxRepeatCount");
    d.icon = e.GetString("icon");
    d.MinSessionSecondsBeforePrompt = ReadCount(e, "MinSessionSecondsBeforePrompt");
    d.titleTextKey = e.GetString("titleTextKey");
    d.bodyTextKey = e.GetString("bodyTextKey");
    return d;
}

}  // namespace

UserPromptSettings::UserPromptSettings(std::vector<UserPromptData> prompts) : prompts_(std::move(prompts)) {}

// A document that is not a map, or has no "Prompts", gives settings with no entries, and so no
// prompt shows.
std::shared_ptr<UserPromptSettings> UserPromptSettings::Read(const Engine::Value& doc) {
    std::vector<UserPromptData> prompts;
    if (const auto* list = doc.IsMap() ? doc.Find("Prompts") : nullptr) {
        if (!list->IsList() && !list->IsNull()) throw Engine::DataError(list->Mark(), "Prompts", "expected a list");
        for (const auto& e : list->Items()) prompts.push_back(ReadEntry(e));
    }
    auto settings = std::make_shared<UserPromptSettings>(std::move(prompts));
    // The constructor doesn't validate, so settings built directly from a vector skip this check.
    settings->OnValidate();
    return settings;
}

// Logs once per extra entry: three entries of one type give two messages. The entries all stay in
// the list, and UserPromptBase::Initialize then uses the last one.
void UserPromptSettings::OnValidate() const {
    std::set<UserPromptType> seen;
    for (const auto& p : prompts_)
        if (!seen.insert(p.promptType).second)
            Engine::Log::Error("User Prompt Data misconfigured: type " + Framework::Core::ToString(p.promptType) +
                               " is used multiple times");
}

// Passes on Read as the function that builds this type from a document.
PF_DATA_ASSET(UserPromptSettings, "UserPromptSettings", &UserPromptSettings::Read);

}  // namespace Pebblefen::Accounts
