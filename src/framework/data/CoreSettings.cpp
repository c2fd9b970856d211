/*
 * Converts the core settings to and from JSON and keeps the list of received links. WriteFields
 * and ReadFields use the same keys and hand the nested values, prompt status and links, to paired
 * helpers. The helpers that look up a key share one rule: an absent key leaves the current value,
 * null resets it, and anything else is parsed into a temporary that replaces the value only once
 * all of it was read. A wrong shape or an unknown prompt type throws SaveFormatError.
 */
#include "framework/data/CoreSettings.h"

#include "framework/data/RecordType.h"
#include "framework/data/SaveJson.h"
#include "platform/base/Log.h"

namespace Pebblefen::Framework::Data {
namespace {
// The record's files keep the name they were first saved under, wherever the type sits in the code.
const bool kNameRegistered = [] {
    // Initializing the constant runs the registration during static initialization, so no explicit
    // call is needed.
    Framework::Data::RegisterSaveTypeName(typeid(CoreSettings), "Tesk.Core.Data.CoreSettings");
    return true;
}();

using Framework::Data::ReadValue;
using Framework::Data::ToJsonValue;

// Prompt maps are keyed by the prompt type's name ({"Rating": 2}); a number as key is read too.
template <class V, class ToJson>
nlohmann::json WritePromptMap(const std::map<Framework::Core::UserPromptType, V>& map, ToJson toJson) {
    // Made an object explicitly, because a default json value is null and an empty map would then
    // be written as null.
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [type, value] : map) out[ToString(type)] = toJson(value);
    return out;
}

template <class V, class ReadOne>
void ReadPromptMap(const nlohmann::json& in, std::string_view key, std::map<Framework::Core::UserPromptType, V>& map,
                   ReadOne readOne) {
    const auto it = in.find(key);
    if (it == in.end()) return;
    std::map<Framework::Core::UserPromptType, V> items;
    if (!it->is_null()) {
        if (!it->is_object())
            throw Framework::Data::SaveFormatError("Field '" + std::string(key) + "': expected a mapping");
        for (const auto& [name, value] : it->items()) {
            const auto type = Framework::Core::ParseUserPromptType(name);
            if (!type)
                throw Framework::Data::SaveFormatError("Field '" + std::string(key) + "': '" + name +
                                                       "' is not a prompt type");
            // Two keys that parse to the same prompt type share one entry, so the later one is
            // read over the earlier.
            readOne(value, items[*type], key);
        }
    }
    map = std::move(items);
}

// Takes its parameters in the order ReadPromptMap expects of readOne. out is assigned last, so
// text that is no id leaves it unchanged.
void ReadGuid(const nlohmann::json& value, Framework::Core::Guid& out, std::string_view where) {
    std::string text;
    ReadValue(value, text, where);
    const auto guid = Framework::Core::Guid::Parse(text);
    if (!guid) throw Framework::Data::SaveFormatError("Field '" + std::string(where) + "': expected an id");
    out = *guid;
}

// The json library turns a braced list of pairs that each begin with a string into an object, so
// this gives a mapping of four mappings. The ids in AskSession have their own converter to text.
nlohmann::json WritePromptStatus(const Framework::Core::UserPromptStatus& status) {
    const auto plain = [](const auto& v) { return ToJsonValue(v); };
    return {
        {"ShownSystemPrompt", WritePromptMap(status.ShownSystemPrompt, plain)},
        {"AskCount", WritePromptMap(status.AskCount, plain)},
        {"AskThreshold", WritePromptMap(status.AskThreshold, plain)},
        {"AskSession", WritePromptMap(status.AskSession, [](const Framework::Core::Guid& g) { return g.ToString(); })}};
}

void ReadPromptStatus(const nlohmann::json& in, Framework::Core::UserPromptStatus& status) {
    const auto it = in.find("PromptStatus");
    if (it == in.end()) return;
    // Starts from defaults, not from the current status: a stored mapping with only AskCount
    // resets the other three maps to their defaults.
    Framework::Core::UserPromptStatus read;
    if (!it->is_null()) {
        if (!it->is_object()) throw Framework::Data::SaveFormatError("Field 'PromptStatus': expected a mapping");
        // Generic in out, so one lambda serves maps with different value types.
        const auto plain = [](const nlohmann::json& v, auto& out, std::string_view where) { ReadValue(v, out, where); };
        ReadPromptMap(*it, "ShownSystemPrompt", read.ShownSystemPrompt, plain);
        ReadPromptMap(*it, "AskCount", read.AskCount, plain);
        ReadPromptMap(*it, "AskThreshold", read.AskThreshold, plain);
        ReadPromptMap(*it, "AskSession", read.AskSession, ReadGuid);
    }
    status = std::move(read);
}

nlohmann::json WriteLinks(const std::vector<Framework::Core::DynamicLinkData>& links) {
    nlohmann::json out = nlohmann::json::array();
    // Three name and value pairs make one object per link, in the order of the list.
    for (const auto& link : links)
        out.push_back(
            {{"url", link.url}, {"receivedAt", ToJsonValue(link.receivedAt)}, {"status", ToJsonValue(link.status)}});
    return out;
}

void ReadLinks(const nlohmann::json& in, std::vector<Framework::Core::DynamicLinkData>& links) {
    const auto it = in.find("ReceivedLinks");
    if (it == in.end()) return;
    std::vector<Framework::Core::DynamicLinkData> read;
    if (!it->is_null()) {
        if (!it->is_array()) throw Framework::Data::SaveFormatError("Field 'ReceivedLinks': expected a list");
        for (const auto& item : *it) {
            if (!item.is_object()) throw Framework::Data::SaveFormatError("Field 'ReceivedLinks': expected a mapping");
            // A fresh link for each item, so a field absent from one item can't carry over from
            // the item before.
            Framework::Core::DynamicLinkData link;
            Framework::Data::ReadField(item, "url", link.url);
            Framework::Data::ReadField(item, "receivedAt", link.receivedAt);
            Framework::Data::ReadField(item, "status", link.status);
            read.push_back(std::move(link));
        }
    }
    // With five items and a bad third one, the throw comes before this line and the two already
    // read are discarded.
    links = std::move(read);
}
}  // namespace

// The whole address is compared, query included, so links that differ only in their query are
// stored apart. A known link is not added again: it goes back to New and keeps its first
// receivedAt.
bool CoreSettings::AddLink(std::string_view uri, Framework::Data::SaveTime receivedAt) {
    for (auto& link : ReceivedLinks) {
        if (link.url != uri) continue;
        // Logged first, because the next line overwrites the old status.
        Engine::Log::Info("Link status " + ToString(link.status));
        link.status = Framework::Core::LinkStatus::New;
        // Without its query and fragment: a link may carry a sign-in code or a reward token.
        const auto end = link.url.find_first_of("?#");
        // find_first_of stops at the earlier of the two marks, so "a/b?c=1#d" is logged as "a/b".
        // With neither mark it gives npos, and substr(0, npos) is the whole address.
        Engine::Log::Info("dynamic link already stored " + link.url.substr(0, end) +
                          (end == std::string::npos ? "" : " (its query left out)"));
        return true;
    }
    ReceivedLinks.push_back({std::string(uri), receivedAt, Framework::Core::LinkStatus::New});
    return true;
}

// The quoted names are the stored format. A member can be renamed without touching them, but a key
// changed here must change in ReadFields too, and files already saved still carry the old one.
void CoreSettings::WriteFields(nlohmann::json& out) const {
    Framework::Data::WriteField(out, "AgreedToPrivacyPolicy", AgreedToPrivacyPolicy);
    Framework::Data::WriteField(out, "LastInterstitialTime", LastInterstitialTime);
    Framework::Data::WriteField(out, "SoundsOn", SoundsOn);
    Framework::Data::WriteField(out, "MusicOn", MusicOn);
    Framework::Data::WriteField(out, "VibrationOn", VibrationOn);
    out["PromptStatus"] = WritePromptStatus(PromptStatus);
    Framework::Data::WriteField(out, "LatestFeedEntry", LatestFeedEntry);
    Framework::Data::WriteField(out, "IsFeedEnabled", IsFeedEnabled);
    Framework::Data::WriteField(out, "AllowPopups", AllowPopups);
    Framework::Data::WriteField(out, "FastPrompts", FastPrompts);
    out["ReceivedLinks"] = WriteLinks(ReceivedLinks);
}

// Members are read one after another into this object, with no rollback: when ReadLinks throws, a
// stored PromptStatus has already replaced the current one.
void CoreSettings::ReadFields(const nlohmann::json& in) {
    Framework::Data::ReadField(in, "AgreedToPrivacyPolicy", AgreedToPrivacyPolicy);
    Framework::Data::ReadField(in, "LastInterstitialTime", LastInterstitialTime);
    Framework::Data::ReadField(in, "SoundsOn", SoundsOn);
    Framework::Data::ReadField(in, "MusicOn", MusicOn);
    Framework::Data::ReadField(in, "VibrationOn", VibrationOn);
    ReadPromptStatus(in, PromptStatus);
    Framework::Data::ReadField(in, "LatestFeedEntry", LatestFeedEntry);
    Framework::Data::ReadField(in, "IsFeedEnabled", IsFeedEnabled);
    Framework::Data::ReadField(in, "AllowPopups", AllowPopups);
    Framework::Data::ReadField(in, "FastPrompts", FastPrompts);
    ReadLinks(in, ReceivedLinks);
}

}  // namespace Pebblefen::Framework::Data
