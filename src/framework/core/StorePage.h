#pragma once
// The app's page in the store: one address, the remote setting "StorePageUrl" (its default is
// the page on Google Play). The update prompts and every link that names the store (the store
// app's own "market://" links, the page's old built-in address) open this one address through
// the URL opener, which takes web links only.
#include <string>
#include <string_view>

namespace Pebblefen::Framework::Core {

class ICoreServerSettings;

class StorePage {
public:
    static constexpr const char* SettingKey = "StorePageUrl";
    static constexpr const char* DefaultUrl = "https://play.google.com/store/apps/details?id=com.pebblefen.game";
    static constexpr const char* PackageName = "com.pebblefen.game";

    // The setting's address; the default when the setting is empty or is not a web address.
    static std::string Url(ICoreServerSettings& settings);
    // A link into the store ("market://...", or the default address) becomes Url(settings);
    // any other link is given back as it is.
    static std::string Resolve(ICoreServerSettings& settings, std::string_view link);
};

}  // namespace Pebblefen::Framework::Core
