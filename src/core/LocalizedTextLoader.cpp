/*
 * Collects a label's text assets into a map by language, taking the language from each address.
 */
#include "core/LocalizedTextLoader.h"

#include "framework/ui/AddressableAssetLoader.h"

namespace Pebblefen::Core {

LocalizedTextLoader::LocalizedTextLoader(std::shared_ptr<Framework::Ui::AddressableAssetLoader> assets)
    : assets_(std::move(assets)) {}

LanguageAssets LocalizedTextLoader::GetText(const std::string& label) const {
    LanguageAssets out;
    for (const auto& [address, asset] : assets_->GetAllAssets<Framework::Ui::TextAsset>(label)) {
        if (!asset) continue;
        auto slash = address.find('/');
        if (slash == std::string::npos) continue;
        auto end = address.find('/', slash + 1);
        // Without a second slash the count is npos and the part runs to the end; "A/de/x" has
        // slashes at 1 and 4, giving two characters, "de".
        std::string part = address.substr(slash + 1, end == std::string::npos ? end : end - slash - 1);
        Language language;
        // Member names only: "1" or "auto" name no table.
        if (!Core::TryParse(part, language) || language == Language::auto_ || Core::ToString(language) != part)
            continue;
        // When two addresses name the same language, the later one replaces the earlier.
        out[language] = asset;
    }
    return out;
}

}  // namespace Pebblefen::Core
