#pragma once
// The text table of the player's language: text keys to texts. A missing key comes back as the
// key between dollar signs ("$SHOP_TITLE$"), never as an error.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/Language.h"
#include "framework/core/CompositeFormat.h"
#include "framework/ui/TextAsset.h"

namespace Pebblefen::Core {

using Core::Language;
// One text table per language, as the text loader delivers a label's assets.
using LanguageAssets = std::map<Language, std::shared_ptr<const Framework::Ui::TextAsset>>;

class ILocalizedTextProvider {
public:
    virtual ~ILocalizedTextProvider() = default;

    virtual std::string GetLocalString(std::string_view stringKey) const = 0;
    // The text (or the dollar-wrapped key) as a composite format with the arguments
    // (CompositeFormat.h): "{0} of {1} MB".
    virtual std::string GetFormattedLocalString(std::string_view stringKey,
                                                const Framework::Core::FormatArg& arg0) const = 0;
    virtual std::string GetFormattedLocalString(std::string_view stringKey, const Framework::Core::FormatArg& arg0,
                                                const Framework::Core::FormatArg& arg1) const = 0;
    // Adds the table of the current language; without one, logs an error and changes nothing.
    virtual void Load(const LanguageAssets& languageAssets) = 0;
    virtual void Clear() = 0;
};

}  // namespace Pebblefen::Core
