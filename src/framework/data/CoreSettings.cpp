#include "framework/data/CoreSettings.h"

#include "framework/data/RecordType.h"
#include "framework/data/SaveJson.h"
#include "platform/base/Log.h"

namespace Tesk::Core::Data {
namespace {
// The record's files keep the name they were first saved under, wherever the type sits in the code.
const bool kNameRegistered = [] {
    Save::RegisterSaveTypeName(typeid(CoreSettings), "Tesk.Core.Data.CoreSettings");
    return true;
}();

using Save::ReadValue;
using Save::ToJsonValue;

// Prompt maps are keyed by the prompt type's name ({"Rating": 2}); a number as key is read too.
template <class V, class ToJson>
nlohmann::json WritePromptMap(const std::map<UserPromptType, V>& map, ToJson toJson) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [type, value] : map) out[ToString(type)] = toJson(value);
    return out;
}

template <class V, class ReadOne>
void ReadPromptMap(const nlohmann::json& in, std::string_view key, std::map<UserPromptType, V>& map, ReadOne readOne) {
    const auto it = in.find(key);
    if (it == in.end()) return;
    std::map<UserPromptType, V> items;
    if (!it->is_null()) {
        if (!it->is_object()) throw Save::SaveFormatError("Field '" + std::string(key) + "': expected a mapping");
        for (const auto& [name, value] : it->items()) {
            const auto type = ParseUserPromptType(name);
            if (!type)
                throw Save::SaveFormatError("Field '" + std::string(key) + "': '" + name + "' is not a prompt type");
            readOne(value, items[*type], key);
        }
    }
    map = std::move(items);
}

void ReadGuid(const nlohmann::json& value, Util::Guid& out, std::string_view where) {
    std::string text;
    ReadValue(value, text, where);
    const auto guid = Util::Guid::Parse(text);
    if (!guid) throw Save::SaveFormatError("Field '" + std::string(where) + "': expected an id");
    out = *guid;
}

nlohmann::json WritePromptStatus(const UserPromptStatus& status) {
    const auto plain = [](const auto& v) { return ToJsonValue(v); };
    return {{"ShownSystemPrompt", WritePromptMap(status.ShownSystemPrompt, plain)},
            {"AskCount", WritePromptMap(status.AskCount, plain)},
            {"AskThreshold", WritePromptMap(status.AskThreshold, plain)},
            {"AskSession", WritePromptMap(status.AskSession, [](const Util::Guid& g) { return g.ToString(); })}};
}

void ReadPromptStatus(const nlohmann::json& in, UserPromptStatus& status) {
    const auto it = in.find("PromptStatus");
    if (it == in.end()) return;
    UserPromptStatus read;
    if (!it->is_null()) {
        if (!it->is_object()) throw Save::SaveFormatError("Field 'PromptStatus': expected a mapping");
        const auto plain = [](const nlohmann::json& v, auto& out, std::string_view where) { ReadValue(v, out, where); };
        ReadPromptMap(*it, "ShownSystemPrompt", read.ShownSystemPrompt, plain);
        ReadPromptMap(*it, "AskCount", read.AskCount, plain);
        ReadPromptMap(*it, "AskThreshold", read.AskThreshold, plain);
        ReadPromptMap(*it, "AskSession", read.AskSession, ReadGuid);
    }
    status = std::move(read);
}

nlohmann::json WriteLinks(const std::vector<DynamicLinkData>& links) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& link : links)
        out.push_back(
            {{"url", link.url}, {"receivedAt", ToJsonValue(link.receivedAt)}, {"status", ToJsonValue(link.status)}});
    return out;
}

void ReadLinks(const nlohmann::json& in, std::vector<DynamicLinkData>& links) {
    const auto it = in.find("ReceivedLinks");
    if (it == in.end()) return;
    std::vector<DynamicLinkData> read;
    if (!it->is_null()) {
        if (!it->is_array()) throw Save::SaveFormatError("Field 'ReceivedLinks': expected a list");
        for (const auto& item : *it) {
            if (!item.is_object()) throw Save::SaveFormatError("Field 'ReceivedLinks': expected a mapping");
            DynamicLinkData link;
            Save::ReadField(item, "url", link.url);
            Save::ReadField(item, "receivedAt", link.receivedAt);
            Save::ReadField(item, "status", link.status);
            read.push_back(std::move(link));
        }
    }
    links = std::move(read);
}
}  // namespace

bool CoreSettings::AddLink(std::string_view uri, Save::SaveTime receivedAt) {
    for (auto& link : ReceivedLinks) {
        if (link.url != uri) continue;
        Engine::Log::Info("Link status " + ToString(link.status));
        link.status = LinkStatus::New;
        Engine::Log::Info("dynamic link already stored " + link.ToString());
        return true;
    }
    ReceivedLinks.push_back({std::string(uri), receivedAt, LinkStatus::New});
    return true;
}

void CoreSettings::WriteFields(nlohmann::json& out) const {
    Save::WriteField(out, "AgreedToPrivacyPolicy", AgreedToPrivacyPolicy);
    Save::WriteField(out, "LastInterstitialTime", LastInterstitialTime);
    Save::WriteField(out, "SoundsOn", SoundsOn);
    Save::WriteField(out, "MusicOn", MusicOn);
    Save::WriteField(out, "VibrationOn", VibrationOn);
    out["PromptStatus"] = WritePromptStatus(PromptStatus);
    Save::WriteField(out, "LatestFeedEntry", LatestFeedEntry);
    Save::WriteField(out, "IsFeedEnabled", IsFeedEnabled);
    Save::WriteField(out, "AllowPopups", AllowPopups);
    Save::WriteField(out, "FastPrompts", FastPrompts);
    out["ReceivedLinks"] = WriteLinks(ReceivedLinks);
}

void CoreSettings::ReadFields(const nlohmann::json& in) {
    Save::ReadField(in, "AgreedToPrivacyPolicy", AgreedToPrivacyPolicy);
    Save::ReadField(in, "LastInterstitialTime", LastInterstitialTime);
    Save::ReadField(in, "SoundsOn", SoundsOn);
    Save::ReadField(in, "MusicOn", MusicOn);
    Save::ReadField(in, "VibrationOn", VibrationOn);
    ReadPromptStatus(in, PromptStatus);
    Save::ReadField(in, "LatestFeedEntry", LatestFeedEntry);
    Save::ReadField(in, "IsFeedEnabled", IsFeedEnabled);
    Save::ReadField(in, "AllowPopups", AllowPopups);
    Save::ReadField(in, "FastPrompts", FastPrompts);
    ReadLinks(in, ReceivedLinks);
}

}  // namespace Tesk::Core::Data
