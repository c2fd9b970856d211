#pragma once
// A label's text tables, one per language, from the preloaded assets: "BootstrapStrings/en" is
// the English table of "BootstrapStrings". The language is the address's second '/'-separated
// part; an asset whose part names no language is left out.
#include <memory>
#include <string>

#include "core/ILocalizedTextProvider.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Framework::Ui {
class AddressableAssetLoader;
}  // namespace Pebblefen::Framework::Ui

namespace Pebblefen::Core {

class LocalizedTextLoader {
public:
    using Deps = Di::Deps<Framework::Ui::AddressableAssetLoader>;

    explicit LocalizedTextLoader(std::shared_ptr<Framework::Ui::AddressableAssetLoader> assets);

    // The form ILocalizedTextProvider::Load takes. Only assets preloaded by then are found.
    LanguageAssets GetText(const std::string& label) const;

private:
    std::shared_ptr<Framework::Ui::AddressableAssetLoader> assets_;
};

}  // namespace Pebblefen::Core
