#pragma once
// How the attribution and social SDK stand-ins behave. With no file both start at once, succeed
// and answer with no links; a tester sets failures and links to see the game cope.
//
// Read from "backend/sdk-config.json" in the app's files folder; a missing file gives the
// defaults. Example:
//
//   { "attribution": { "startFailure": "", "deviceId": "dev-1",
//                      "link": { "url": "https://pebblefen.link/gift", "deferred": true,
//                                "parameters": { "campaign": "spring" } } },
//     "social": { "initFailure": "", "appLink": "https://pebblefen.link/a",
//                 "deferredAppLink": "" } }
//
// Keys are never part of the file the game ships or of this code. When the environment sets
// PEBBLEFEN_ATTRIBUTION_API_KEY (or the file sets "attribution.expectedApiKey"), starting the
// attribution SDK with any other key fails as the real service would; unset, any key is taken.
// PEBBLEFEN_SOCIAL_APP_ID (or "social.expectedAppId") does the same for the social SDK's app id.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Backend {

struct AttributionLinkBehaviour {
    std::string url;  // empty: no attribution link arrives
    bool deferred = false;
    std::map<std::string, std::string> parameters;
};

struct AttributionBehaviour {
    std::string startFailure;    // non-empty: Start fails with this message
    std::string expectedApiKey;  // non-empty: Start with another key fails
    std::string deviceId;        // empty: an id made once for this installation
    AttributionLinkBehaviour link;
};

struct SocialBehaviour {
    std::string initFailure;    // non-empty: Init fails with this message
    std::string expectedAppId;  // non-empty: Init with another app id fails
    std::string appLink;
    std::string deferredAppLink;
};

struct SdkConfig {
    using EnvLookup = std::function<const char*(const char*)>;

    static constexpr const char* FileName = "sdk-config.json";
    static constexpr const char* AttributionKeyVariable = "PEBBLEFEN_ATTRIBUTION_API_KEY";
    static constexpr const char* SocialAppIdVariable = "PEBBLEFEN_SOCIAL_APP_ID";

    AttributionBehaviour attribution;
    SocialBehaviour social;

    // Throws std::runtime_error naming the file and the field for a malformed document.
    static SdkConfig Parse(std::string_view json, std::string_view fileName);
    // A missing file gives the defaults; a malformed one logs an error and gives the defaults.
    // The environment is applied last in both cases.
    static SdkConfig Load(const std::filesystem::path& file, const EnvLookup& env = {});
};

}  // namespace Backend
