/*
 * Builds the settings in layers: the JSON document overwrites the built-in defaults, then
 * non-empty environment variables overwrite the two expected keys. Parse throws at the first field
 * of the wrong type, and Load turns that into a logged error, so a malformed file is dropped as a
 * whole and not half applied. Fields with unknown names are passed over without a message.
 */
#include "platform/backend/SdkConfig.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/base/Log.h"

namespace Backend {
namespace {
using nlohmann::json;

// Keeps the file name so that an error can give both the file and the full field path, such as
// "attribution.link.url", joined from prefix and key. Text and Flag write to `out` only when the
// key is present, which is how the defaults survive a partial document.
class Reader {
public:
    explicit Reader(std::string_view file) : file_(file) {}

    [[noreturn]] void Fail(const std::string& field, const std::string& problem) const {
        throw std::runtime_error(file_ + ": field '" + field + "': " + problem);
    }
    // The object at `key`, or null when there is none.
    const json* Object(const json& parent, const char* key, const std::string& field) const {
        auto it = parent.find(key);
        if (it == parent.end() || it->is_null()) return nullptr;
        if (!it->is_object()) Fail(field, "expected an object");
        return &*it;
    }
    void Text(const json& object, const char* key, const std::string& prefix, std::string& out) const {
        auto it = object.find(key);
        if (it == object.end()) return;
        // Null is not treated as missing here, unlike in Object: "deviceId": null is an error,
        // while "link": null is the same as no link.
        if (!it->is_string()) Fail(prefix + key, "expected a text");
        out = it->get<std::string>();
    }
    void Flag(const json& object, const char* key, const std::string& prefix, bool& out) const {
        auto it = object.find(key);
        if (it == object.end()) return;
        if (!it->is_boolean()) Fail(prefix + key, "expected true or false");
        out = it->get<bool>();
    }

private:
    std::string file_;
};

void ApplyEnvironment(SdkConfig& config, const SdkConfig::EnvLookup& env) {
    // An empty `env` function means the process environment; a test passes its own lookup to stay
    // independent of it.
    const auto lookup = [&](const char* name) -> const char* { return env ? env(name) : std::getenv(name); };
    // A variable set to an empty text counts as unset, so it can't clear a key that the file sets.
    if (const char* key = lookup(SdkConfig::AttributionKeyVariable); key && *key)
        config.attribution.expectedApiKey = key;
    if (const char* id = lookup(SdkConfig::SocialAppIdVariable); id && *id) config.social.expectedAppId = id;
}
}  // namespace

SdkConfig SdkConfig::Parse(std::string_view text, std::string_view fileName) {
    const Reader reader(fileName);
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        // Only the position: the parser's message quotes the text, which may hold a key.
        throw std::runtime_error(std::string(fileName) + ": not JSON (at byte " + std::to_string(e.byte) + ")");
    }
    if (!doc.is_object()) reader.Fail("", "expected an object");
    SdkConfig config;
    if (const json* a = reader.Object(doc, "attribution", "attribution")) {
        reader.Text(*a, "startFailure", "attribution.", config.attribution.startFailure);
        reader.Text(*a, "expectedApiKey", "attribution.", config.attribution.expectedApiKey);
        reader.Text(*a, "deviceId", "attribution.", config.attribution.deviceId);
        if (const json* link = reader.Object(*a, "link", "attribution.link")) {
            reader.Text(*link, "url", "attribution.link.", config.attribution.link.url);
            reader.Flag(*link, "deferred", "attribution.link.", config.attribution.link.deferred);
            if (const json* p = reader.Object(*link, "parameters", "attribution.link.parameters")) {
                for (const auto& [name, value] : p->items()) {
                    if (!value.is_string()) reader.Fail("attribution.link.parameters." + name, "expected a text");
                    config.attribution.link.parameters[name] = value.get<std::string>();
                }
            }
        }
    }
    if (const json* s = reader.Object(doc, "social", "social")) {
        reader.Text(*s, "initFailure", "social.", config.social.initFailure);
        reader.Text(*s, "expectedAppId", "social.", config.social.expectedAppId);
        reader.Text(*s, "appLink", "social.", config.social.appLink);
        reader.Text(*s, "deferredAppLink", "social.", config.social.deferredAppLink);
    }
    return config;
}

SdkConfig SdkConfig::Load(const std::filesystem::path& file, const EnvLookup& env) {
    SdkConfig config;
    // Binary mode keeps the byte position in a parse error true to the file; text mode on Windows
    // would drop carriage returns and shift it.
    std::ifstream in(file, std::ios::binary);
    // A file that exists but can't be opened takes the same path as a missing one, with nothing
    // logged.
    if (in) {
        std::ostringstream text;
        text << in.rdbuf();
        try {
            config = Parse(text.str(), file.filename().string());
        } catch (const std::exception& e) {
            Engine::Log::Error(std::string("[SdkConfig] ") + e.what() + "; using the defaults");
            config = SdkConfig();
        }
    }
    ApplyEnvironment(config, env);
    return config;
}

}  // namespace Backend
