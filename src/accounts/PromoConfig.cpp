/*
 * Turns the promotion file's text into a map of promotions, working down the JSON one level at a
 * time. The entry point checks the outer object, each member becomes one promotion, and small
 * helpers read its maps and texts. A field that is absent or null keeps its default, while a wrong
 * type, an unknown store or an unknown language throws. The first such error ends the whole parse,
 * so a caller gets all the promotions or none.
 */
#include "accounts/PromoConfig.h"

#include <nlohmann/json.hpp>

namespace Pebblefen::Accounts {

namespace {

using nlohmann::json;

// Brings names and numbers to one form, so that 1 and "1" both reach the comparison as "1"; a
// fraction such as 1.5 throws.
std::string KeyText(const json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_integer()) return std::to_string(v.get<long long>());
    throw PromoConfigError("expected a name or a number, not " + v.dump());
}

// The match is exact, so "google" throws.
PromoPlatform ReadPlatform(const std::string& text) {
    if (text == "Google" || text == "0") return PromoPlatform::Google;
    if (text == "Apple" || text == "1") return PromoPlatform::Apple;
    throw PromoConfigError("unknown store '" + text + "'");
}

std::map<PromoPlatform, std::string> ReadPlatformMap(const json& o, const char* field) {
    std::map<PromoPlatform, std::string> out;
    const auto it = o.find(field);
    if (it == o.end() || it->is_null()) return out;
    if (!it->is_object()) throw PromoConfigError(std::string(field) + ": expected an object");
    // Items come in key order: if both "0" and "Google" are given, "Google" is read last and its
    // value stays.
    for (const auto& [key, value] : it->items()) {
        if (!value.is_string()) throw PromoConfigError(std::string(field) + "." + key + ": expected text");
        out[ReadPlatform(key)] = value.get<std::string>();
    }
    return out;
}

Core::LocalizedString ReadText(const json& o, const char* field) {
    Core::LocalizedString out;
    const auto it = o.find(field);
    if (it == o.end() || it->is_null()) return out;
    if (!it->is_object()) throw PromoConfigError(std::string(field) + ": expected an object of languages");
    for (const auto& [key, value] : it->items()) {
        Core::Language language{};
        if (!Core::TryParse(key, language))
            throw PromoConfigError(std::string(field) + ": unknown language '" + key + "'");
        if (!value.is_string()) throw PromoConfigError(std::string(field) + "." + key + ": expected text");
        out.Texts[language] = value.get<std::string>();
    }
    return out;
}

PromoConfig ReadPromo(const std::string& id, const json& o) {
    if (!o.is_object()) throw PromoConfigError("promotion '" + id + "': expected an object");
    PromoConfig p;
    if (const auto it = o.find("Type"); it != o.end() && !it->is_null()) {
        const std::string t = KeyText(*it);
        if (t == "Video" || t == "0")
            p.Type = PromoContentType::Video;
        else if (t == "Image" || t == "1")
            p.Type = PromoContentType::Image;
        else
            throw PromoConfigError("promotion '" + id + "': unknown Type '" + t + "'");
    }
    if (const auto it = o.find("ContentUrl"); it != o.end() && !it->is_null()) {
        if (!it->is_string()) throw PromoConfigError("promotion '" + id + "': ContentUrl: expected text");
        p.ContentUrl = it->get<std::string>();
    }
    // The helpers know only the field, so the id is added here: a number as the Google link ends
    // as "promotion 'garden': ActionUrls.Google: expected text".
    try {
        p.ActionUrls = ReadPlatformMap(o, "ActionUrls");
        p.AppIdentifier = ReadPlatformMap(o, "AppIdentifier");
        p.Title = ReadText(o, "Title");
        p.Caption = ReadText(o, "Caption");
    } catch (const PromoConfigError& e) {
        throw PromoConfigError("promotion '" + id + "': " + e.what());
    }
    return p;
}

// A store without an entry and one with an empty text look the same to the caller.
std::string Find(const std::map<PromoPlatform, std::string>& map, PromoPlatform platform) {
    const auto it = map.find(platform);
    return it == map.end() ? std::string() : it->second;
}

}  // namespace

std::string PromoConfig::ActionUrl(PromoPlatform platform) const { return Find(ActionUrls, platform); }
std::string PromoConfig::App(PromoPlatform platform) const { return Find(AppIdentifier, platform); }

PromoConfigs ParsePromoConfigs(std::string_view text) {
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::exception& e) {
        // Library exceptions become PromoConfigError, the one type GetConfig catches; empty text
        // ends here too.
        throw PromoConfigError(std::string("not JSON: ") + e.what());
    }
    if (!doc.is_object()) throw PromoConfigError("expected an object of promotions");
    PromoConfigs out;
    // An empty object gives an empty map, which counts as a good file.
    for (const auto& [id, value] : doc.items()) out[id] = ReadPromo(id, value);
    return out;
}

}  // namespace Pebblefen::Accounts
