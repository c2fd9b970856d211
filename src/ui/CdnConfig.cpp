/*
 * Reads the list of content hosts from a data asset and keeps an index to the one in use. Static
 * initialization registers the asset type with its own load function, because the reader needs the
 * content folder's address besides the document. ReadCdnConfig checks and normalizes each host,
 * after which Randomize and NextHost only move the index that BaseUrl reads.
 */
#include "ui/CdnConfig.h"

#include <filesystem>
#include <typeindex>

#include "data/RandomUtil.h"
#include "framework/ui/AssetTypeRegistry.h"
#include "platform/content/ContentSystem.h"

namespace Pebblefen::Ui {
namespace {
std::string ContentRootUrl(const Engine::ContentSystem& content) {
    return "file://" + std::filesystem::absolute(content.ContentRoot()).lexically_normal().string();
}

// A data asset that also needs to know where its content folder is.
bool RegisterCdnConfig() {
    Framework::Ui::AssetType type;
    type.name = "CdnConfig";
    type.type = std::type_index(typeid(CdnConfig));
    type.accepts = &Framework::Ui::IsDataAssetFile;
    type.load = [](Engine::ContentSystem& content, const Engine::ContentEntry& entry) -> std::shared_ptr<void> {
        return ReadCdnConfig(content.LoadValue(entry.address), ContentRootUrl(content));
    };
    return Framework::Ui::AssetTypeRegistry::Global().Add(std::move(type));
}
[[maybe_unused]] const bool cdnConfigRegistered = RegisterCdnConfig();
}  // namespace

void CdnConfig::Randomize(IRandomSource& random) {
    Current = Hosts.empty() ? 0 : random.Range(0, static_cast<int>(Hosts.size()));
}

void CdnConfig::NextHost() {
    if (Hosts.empty()) return;
    // Wraps round: with three hosts, index 2 is followed by 0.
    Current = (Current + 1) % static_cast<int>(Hosts.size());
}

std::string CdnConfig::BaseUrl() const {
    // Current is a public field, so its range is checked before use.
    if (Hosts.empty() || Current < 0 || Current >= static_cast<int>(Hosts.size())) return {};
    return Hosts[static_cast<std::size_t>(Current)];
}

std::shared_ptr<CdnConfig> ReadCdnConfig(const Engine::Value& doc, const std::string& contentRootUrl) {
    auto config = std::make_shared<CdnConfig>();
    // A null document gives a config without hosts instead of an error; a document that is present
    // must list at least one.
    if (doc.IsNull()) return config;
    const auto& hosts = doc.At("Hosts");
    if (!hosts.IsList()) hosts.Fail("Hosts", "expected a list of base addresses");
    for (const auto& h : hosts.Items()) {
        std::string url = h.Text("Hosts");
        // 13 is the length of "{ContentRoot}"; only its first occurrence is replaced. This comes
        // before the slashes are trimmed and the scheme is checked, so both apply to the final
        // address.
        if (auto p = url.find("{ContentRoot}"); p != std::string::npos) url.replace(p, 13, contentRootUrl);
        while (!url.empty() && url.back() == '/') url.pop_back();
        bool allowed = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0 || url.rfind("file://", 0) == 0;
        if (!allowed) h.Fail("Hosts", "a host must be an http, https or file address, not '" + url + "'");
        config->Hosts.push_back(std::move(url));
    }
    if (config->Hosts.empty()) hosts.Fail("Hosts", "needs at least one host");
    return config;
}

}  // namespace Pebblefen::Ui
