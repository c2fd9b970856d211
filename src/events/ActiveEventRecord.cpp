/*
 * Reads a feed reply in one pass and stops at the first thing it cannot use: one bad record throws
 * FeedReplyError and the whole reply is given up. Text is parsed first and then takes the same
 * path as ready JSON, where members are found by one case-blind search.
 */
#include "events/ActiveEventRecord.h"

#include <nlohmann/json.hpp>

#include <cctype>

#include "framework/data/RoundTripTime.h"

namespace Pebblefen::Events {

namespace {

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // tolower is undefined for negative values, so each char goes through unsigned char first.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The member of that name, any case; null when the object has none.
const nlohmann::json* Member(const nlohmann::json& object, std::string_view name) {
    // The first match in iteration order wins: the library's default object sorts its keys, so
    // "ID" is found before "Id". The pointer looks into the object and lasts no longer than it.
    for (auto it = object.begin(); it != object.end(); ++it)
        if (SameName(it.key(), name)) return &*it;
    return nullptr;
}

Engine::UtcTime Date(const nlohmann::json& record, std::string_view name, const std::string& id) {
    const nlohmann::json* value = Member(record, name);
    if (!value || !value->is_string()) throw FeedReplyError("Event record '" + id + "' has no " + std::string(name));
    auto time = Framework::Data::RoundTripTime::Parse(value->get<std::string>());
    if (!time)
        throw FeedReplyError("Event record '" + id + "': " + std::string(name) + " '" + value->get<std::string>() +
                             "' is not an ISO 8601 date-time");
    return *time;
}

}  // namespace

ActiveEvents ActiveEvents::Parse(std::string_view jsonText) {
    // With exceptions off, bad text yields a discarded value, which is then reported as
    // FeedReplyError.
    const auto root = nlohmann::json::parse(jsonText, nullptr, false);
    if (root.is_discarded()) throw FeedReplyError("The event feed reply is not JSON");
    return FromJson(root);
}

ActiveEvents ActiveEvents::FromJson(const nlohmann::json& root) {
    const nlohmann::json* events = root.is_object() ? Member(root, "Events") : nullptr;
    if (!events || !events->is_array()) throw FeedReplyError("The event feed reply has no Events list");
    ActiveEvents out;
    for (const auto& record : *events) {
        if (!record.is_object()) throw FeedReplyError("An event record is not an object");
        const nlohmann::json* id = Member(record, "Id");
        if (!id || !id->is_string()) throw FeedReplyError("An event record has no Id");
        ActiveEventRecord r;
        r.Id = id->get<std::string>();
        r.StartDate = Date(record, "StartDate", r.Id);
        r.EndDate = Date(record, "EndDate", r.Id);
        // When the tag is null, absent or not a string it stays empty and the record still counts.
        if (const nlohmann::json* tag = Member(record, "GrandOpening"); tag && tag->is_string())
            r.GrandOpening = tag->get<std::string>();
        out.Events.push_back(std::move(r));
    }
    return out;
}

}  // namespace Pebblefen::Events
