/*
 * Turns event records into JSON text and back. Writing builds a tree through the ToJson overloads
 * and then dumps it; reading parses the text, checks the shape level by level and fills
 * default-constructed records. The two directions depend on each other: what the writer leaves out
 * as a default, the reader restores by leaving the member alone. A key changed on one side must be
 * changed on the other.
 */
#include "core/EventPayload.h"

#include <nlohmann/json.hpp>

namespace Pebblefen::Core {
namespace {
using Json = nlohmann::ordered_json;

// A text is written whenever it is set, even an empty one, so "" and unset stay distinct after a
// round trip, while an integer 0 and no value at all both become {}.
Json ToJson(const EventParameterValue& v) {
    Json j = Json::object();
    if (v.string_value) j["string_value"] = *v.string_value;
    if (v.int_value != 0) j["int_value"] = v.int_value;
    // The tree holds the float as a double, so 0.1f is written with more digits
    // (0.10000000149011612) yet reads back as the same float.
    if (v.float_value != 0.0f) j["float_value"] = v.float_value;
    if (v.double_value != 0.0) j["double_value"] = v.double_value;
    return j;
}

Json ToJson(const std::vector<EventParameter>& list) {
    Json j = Json::array();
    for (const auto& p : list) j.push_back(Json{{"key", p.key}, {"value", ToJson(p.value)}});
    return j;
}

// Keys come out in the order they are assigned, as ordered_json keeps insertion order. A zero
// timestamp, an unset pseudo id and a zero time zone offset are left out; the plain texts are
// written even when empty.
Json ToJson(const EventPayload& e) {
    Json j = Json::object();
    if (e.event_timestamp != 0) j["event_timestamp"] = e.event_timestamp;
    j["event_name"] = e.event_name;
    j["event_params"] = ToJson(e.event_params);
    j["user_properties"] = ToJson(e.user_properties);
    j["platform"] = e.platform;
    if (e.user_pseudo_id) j["user_pseudo_id"] = *e.user_pseudo_id;
    j["firebase_id"] = e.firebase_id;
    Json device{{"mobile_model_name", e.device.mobile_model_name},
                {"operating_system", e.device.operating_system},
                {"language", e.device.language}};
    if (e.device.time_zone_offset_seconds != 0) device["time_zone_offset_seconds"] = e.device.time_zone_offset_seconds;
    j["device"] = std::move(device);
    j["app_info"] = Json{{"version", e.app_info.version}, {"id", e.app_info.id}};
    return j;
}

Json ToJson(const std::vector<EventPayload>& events) {
    Json j = Json::array();
    for (const auto& e : events) j.push_back(ToJson(e));
    return j;
}

// Compact output. Bytes that are not valid UTF-8 are replaced; the library's default is to throw,
// and one bad text would then stop the whole list from being written.
std::string Dump(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

// Reading: a member that is absent or null keeps its default; one of another kind is an error.
template <class T>
void Read(const Json& object, const char* key, T& out) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return;
    out = it->get<T>();
}

// find on a JSON value that is not an object returns end(), so without this check a number or a
// list would pass as a record of defaults.
const Json& RequireObject(const Json& j, const char* what) {
    if (!j.is_object()) throw EventDataError(std::string(what) + " is not an object");
    return j;
}

std::vector<EventParameter> ReadParameters(const Json& object, const char* key) {
    std::vector<EventParameter> out;
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return out;
    if (!it->is_array()) throw EventDataError(std::string(key) + " is not a list");
    for (const auto& item : *it) {
        RequireObject(item, key);
        EventParameter p;
        Read(item, "key", p.key);
        if (auto v = item.find("value"); v != item.end() && !v->is_null()) {
            RequireObject(*v, "value");
            // Handled apart from Read because the member is optional: absent or null leaves it
            // unset, while "" sets it.
            if (auto s = v->find("string_value"); s != v->end() && !s->is_null())
                p.value.string_value = s->get<std::string>();
            Read(*v, "int_value", p.value.int_value);
            Read(*v, "float_value", p.value.float_value);
            Read(*v, "double_value", p.value.double_value);
        }
        out.push_back(std::move(p));
    }
    return out;
}

EventPayload ReadPayload(const Json& j) {
    RequireObject(j, "an event");
    EventPayload e;
    Read(j, "event_timestamp", e.event_timestamp);
    Read(j, "event_name", e.event_name);
    e.event_params = ReadParameters(j, "event_params");
    e.user_properties = ReadParameters(j, "user_properties");
    Read(j, "platform", e.platform);
    if (auto it = j.find("user_pseudo_id"); it != j.end() && !it->is_null()) e.user_pseudo_id = it->get<std::string>();
    Read(j, "firebase_id", e.firebase_id);
    if (auto d = j.find("device"); d != j.end() && !d->is_null()) {
        RequireObject(*d, "device");
        Read(*d, "mobile_model_name", e.device.mobile_model_name);
        Read(*d, "operating_system", e.device.operating_system);
        Read(*d, "language", e.device.language);
        Read(*d, "time_zone_offset_seconds", e.device.time_zone_offset_seconds);
    }
    if (auto a = j.find("app_info"); a != j.end() && !a->is_null()) {
        RequireObject(*a, "app_info");
        Read(*a, "version", e.app_info.version);
        Read(*a, "id", e.app_info.id);
    }
    return e;
}
}  // namespace

// Sets at most one member; std::monostate matches no branch and gives a value equal to one made
// from integer 0.
EventParameterValue EventParameterValue::From(const RawValue& value) {
    EventParameterValue v;
    if (auto* s = std::get_if<std::string>(&value))
        v.string_value = *s;
    else if (auto* i = std::get_if<std::int32_t>(&value))
        v.int_value = *i;
    else if (auto* f = std::get_if<float>(&value))
        v.float_value = *f;
    else if (auto* d = std::get_if<double>(&value))
        v.double_value = *d;
    return v;
}

std::string SerializeEvents(const std::vector<EventPayload>& events) { return Dump(ToJson(events)); }

std::string SerializeEventData(const std::vector<EventPayload>& events) {
    return Dump(Json{{"Events", ToJson(events)}});
}

std::vector<EventPayload> ParseEventData(std::string_view text) {
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) throw EventDataError("not JSON");
    RequireObject(doc, "the pending file");
    std::vector<EventPayload> out;
    auto it = doc.find("Events");
    if (it == doc.end() || it->is_null()) return out;
    if (!it->is_array()) throw EventDataError("Events is not a list");
    // A member of the wrong kind makes get throw a library exception, which is translated here;
    // EventDataError from the shape checks passes straight through. One bad record fails the whole
    // call, and the records read before it are dropped with `out`.
    try {
        for (const auto& item : *it) out.push_back(ReadPayload(item));
    } catch (const nlohmann::json::exception& e) {
        throw EventDataError(e.what());
    }
    return out;
}

}  // namespace Pebblefen::Core
