#pragma once
// The text table (ILocalizedTextProvider.h). The language is chosen once, when the provider is
// made: the language settings' override when set, else the device's language (French, German
// and Thai have their own, everything else reads English). A language missing from the
// supported list is logged as an error and used all the same.
//
// Text tables are plain text, one "key,text" line each (LF or CR LF):
//   GREETING,Hello, "friend"\nBye      -> key "GREETING", text "Hello, friend" + line break + "Bye"
// The key is everything before the first comma, as written; in the text every '"' is dropped
// and each backslash-n becomes a line break, nothing else. A key loaded twice logs an error and
// the later text wins; in test mode every text is wrapped in '@'. Blank lines are skipped; a
// line without a comma is logged as an error naming the table and line, and skipped.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "core/ILocalizedTextProvider.h"
#include "platform/di/Deps.h"

namespace Engine {
class DeviceInfo;
}

namespace Pebblefen::Core {

class LocalizedTextProvider final : public ILocalizedTextProvider {
public:
    using Deps = Di::Deps<Core::ILanguageData, Engine::DeviceInfo>;
    using Interfaces = Di::Interfaces<ILocalizedTextProvider>;

    LocalizedTextProvider(std::shared_ptr<Core::ILanguageData> langSettings,
                          std::shared_ptr<Engine::DeviceInfo> device);

    // The language chosen when the provider was made; phrases and story loaders read it here.
    Language CurrentLanguage() const { return currentLanguage_; }
    // French, German and Thai ("fr", "de", "th") have their own; any other code is English.
    static Language DetectLanguage(std::string_view systemLanguageCode);

    std::string GetLocalString(std::string_view stringKey) const override;
    std::string GetFormattedLocalString(std::string_view stringKey,
                                        const Framework::Core::FormatArg& arg0) const override;
    std::string GetFormattedLocalString(std::string_view stringKey, const Framework::Core::FormatArg& arg0,
                                        const Framework::Core::FormatArg& arg1) const override;
    void Load(const LanguageAssets& languageAssets) override;
    void Clear() override { LocalStrings.clear(); }

    bool Contains(std::string_view stringKey) const { return LocalStrings.find(stringKey) != LocalStrings.end(); }
    // Adds one table's lines.
    void Load(const Framework::Ui::TextAsset& asset);
    // Key and text of one line; false for a line without a comma.
    static bool ParseLine(std::string_view line, std::pair<std::string, std::string>& out);

    // The table of the current language.
    std::map<std::string, std::string, std::less<>> LocalStrings;

private:
    std::shared_ptr<Core::ILanguageData> langSettings_;
    Language currentLanguage_ = Language::en;
};

}  // namespace Pebblefen::Core
