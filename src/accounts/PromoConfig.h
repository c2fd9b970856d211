#pragma once
// One promotion of the cross-promotion file, and the file itself: a JSON object whose member
// names are promotion ids and whose values are promotions:
//
//   {"garden": {"Type": "Video", "ContentUrl": "https://cdn.example/garden.mp4",
//               "ActionUrls": {"Google": "https://play.google.com/store/apps/details?id=x",
//                              "Apple": "https://apps.apple.com/app/id1"},
//               "AppIdentifier": {"Google": "com.example.garden", "Apple": "id1"},
//               "Title": {"en": "Grow a garden"}, "Caption": {"en": "Free to play"}}}
//
// Enumerations and enumeration-keyed maps are read by member name or number. A malformed file
// throws PromoConfigError with what was wrong.
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/LocalizedString.h"

namespace Pebblefen::Accounts {

enum class PromoContentType { Video = 0, Image = 1 };
enum class PromoPlatform { Google = 0, Apple = 1 };

class PromoConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct PromoConfig {
    PromoContentType Type = PromoContentType::Video;  // read, not used: always a video
    std::string ContentUrl;
    std::map<PromoPlatform, std::string> ActionUrls;
    std::map<PromoPlatform, std::string> AppIdentifier;
    Core::LocalizedString Title;
    Core::LocalizedString Caption;

    // The entry for `platform`; empty when the promotion has none.
    std::string ActionUrl(PromoPlatform platform) const;
    std::string App(PromoPlatform platform) const;
};

using PromoConfigs = std::map<std::string, PromoConfig>;

PromoConfigs ParsePromoConfigs(std::string_view json);

}  // namespace Pebblefen::Accounts
