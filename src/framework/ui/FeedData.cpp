/*
 * Turns the feed's JSON text into a JsonFeedData, with entries in document order and their
 * textures still null. A wrong structure throws, and one entry that is not an object fails the
 * whole parse. Single fields are lenient: Text and Date put a default in place of a missing or
 * mistyped value.
 */
#include "framework/ui/FeedData.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "framework/data/RoundTripTime.h"

namespace Pebblefen::Framework::Ui {

namespace {

// A value of another type counts as missing: "title": 5 gives an empty string.
std::string Text(const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

Framework::Data::SaveTime Date(const nlohmann::json& object) {
    const auto time = Framework::Data::RoundTripTime::Parse(Text(object, "date"));
    if (!time) return Framework::Data::SaveTime::min();
    return std::chrono::time_point_cast<std::chrono::milliseconds>(*time);
}

}  // namespace

std::shared_ptr<JsonFeedData> JsonFeedData::Parse(std::string_view json) {
    // With exceptions off, malformed text gives a discarded value, which is not an object either,
    // so the check below catches both cases.
    const nlohmann::json document = nlohmann::json::parse(json, nullptr, /*allow_exceptions*/ false);
    if (!document.is_object()) throw std::invalid_argument("The feed is not a JSON object");
    auto feed = std::make_shared<JsonFeedData>();
    feed->title = Text(document, "title");
    const auto entries = document.find("entries");
    // A missing or null "entries" is a valid feed with a title and no entries.
    if (entries == document.end() || entries->is_null()) return feed;
    if (!entries->is_array()) throw std::invalid_argument("The feed's \"entries\" is not an array");
    for (const auto& item : *entries) {
        if (!item.is_object()) throw std::invalid_argument("A feed entry is not a JSON object");
        auto entry = std::make_shared<JsonFeedEntryData>();
        entry->date = Date(item);
        entry->header = Text(item, "header");
        entry->bannerUrl = Text(item, "bannerUrl");
        entry->title = Text(item, "title");
        entry->titleBackgroundColor = Text(item, "titleBackgroundColor");
        entry->body = Text(item, "body");
        entry->imageUrl = Text(item, "imageUrl");
        entry->footer = Text(item, "footer");
        entry->tapUrl = Text(item, "tapUrl");
        feed->entries.push_back(std::move(entry));
    }
    return feed;
}

}  // namespace Pebblefen::Framework::Ui
