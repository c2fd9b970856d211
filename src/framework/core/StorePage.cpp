/*
 * Picks the address that opens the store: a store link passes through Resolve to Url, which reads
 * the remote setting and falls back to the built-in page.
 */
#include "framework/core/StorePage.h"

#include "framework/core/ICoreServerSettings.h"

namespace Pebblefen::Framework::Core {

namespace {
bool IsWebAddress(std::string_view url) { return url.starts_with("https://") || url.starts_with("http://"); }
}  // namespace

std::string StorePage::Url(ICoreServerSettings& settings) {
    std::string url = settings.GetValueOrDefault(SettingKey);
    // An empty setting fails this prefix test too, so it needs no check of its own.
    if (!IsWebAddress(url)) return DefaultUrl;
    return url;
}

std::string StorePage::Resolve(ICoreServerSettings& settings, std::string_view link) {
    if (link.starts_with("market://") || link == DefaultUrl) return Url(settings);
    return std::string(link);
}

}  // namespace Pebblefen::Framework::Core
