/*
 * Keeps the text table of one language and answers lookups from it. The constructor settles the
 * language once, from the settings' override or else the device, and Load then picks that
 * language's asset, splits it into lines and has ParseLine turn each into a key and a text. Loads
 * add to the same table, so several assets can be merged, and lookups see whatever has been loaded
 * so far.
 */
#include "core/LocalizedTextProvider.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/engine/DeviceInfo.h"

namespace Pebblefen::Core {

LocalizedTextProvider::LocalizedTextProvider(std::shared_ptr<Core::ILanguageData> langSettings,
                                             std::shared_ptr<Engine::DeviceInfo> device)
    : langSettings_(std::move(langSettings)) {
    // auto_ means no override, so only then is the device asked; a null device gives an empty
    // code, which ends up as English.
    Language language = langSettings_->LanguageOverride();
    if (language == Language::auto_) language = DetectLanguage(device ? device->Language() : std::string());
    currentLanguage_ = language;
    // An unsupported language is only logged and stays current.
    const auto& supported = langSettings_->SupportedLanguages();
    if (std::find(supported.begin(), supported.end(), language) == supported.end())
        Engine::Log::Error("Language " + ToString(language) + " is not supported");
}

// Codes are compared whole, and any code not listed here becomes English.
Language LocalizedTextProvider::DetectLanguage(std::string_view code) {
    if (code == "fr") return Language::fr;
    if (code == "de") return Language::de;
    if (code == "th") return Language::th;
    return Language::en;
}

std::string LocalizedTextProvider::GetLocalString(std::string_view stringKey) const {
    auto it = LocalStrings.find(stringKey);
    if (it != LocalStrings.end()) return it->second;
    return "$" + std::string(stringKey) + "$";
}

std::string LocalizedTextProvider::GetFormattedLocalString(std::string_view stringKey,
                                                           const Framework::Core::FormatArg& arg0) const {
    return Framework::Core::FormatComposite(GetLocalString(stringKey), {arg0});
}

std::string LocalizedTextProvider::GetFormattedLocalString(std::string_view stringKey,
                                                           const Framework::Core::FormatArg& arg0,
                                                           const Framework::Core::FormatArg& arg1) const {
    return Framework::Core::FormatComposite(GetLocalString(stringKey), {arg0, arg1});
}

void LocalizedTextProvider::Load(const LanguageAssets& languageAssets) {
    auto it = languageAssets.find(currentLanguage_);
    // A null asset is treated like a missing one, and the texts loaded earlier stay in place.
    if (it == languageAssets.end() || !it->second) {
        Engine::Log::Error("Language asset for " + ToString(currentLanguage_) + " not found");
        return;
    }
    Load(*it->second);
}

void LocalizedTextProvider::Load(const Framework::Ui::TextAsset& asset) {
    std::string_view text = asset.text;
    int lineNumber = 0;
    for (std::size_t start = 0; start < text.size();) {
        auto end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // On a last line without a line break, end is the text's size, so start passes it and the
        // loop stops.
        start = end + 1;
        // Counted before blank lines are skipped, so that the logged number matches the line in
        // the asset.
        ++lineNumber;
        // Drops the carriage return of a Windows line ending, which would otherwise end up in the
        // text.
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line.empty()) continue;
        std::pair<std::string, std::string> entry;
        if (!ParseLine(line, entry)) {
            Engine::Log::Error("Text table " + asset.name + " line " + std::to_string(lineNumber) +
                               ": no ',' after the key");
            continue;
        }
        // A repeated key is logged and its newer text wins, whether the first came from this asset
        // or an earlier load.
        auto existing = LocalStrings.find(entry.first);
        if (existing != LocalStrings.end()) Engine::Log::Error("Token " + entry.first + " already exists");
        // Test mode wraps each text as it is stored, so "Play" is kept as "@Play@"; texts already
        // in the table do not change with the setting.
        std::string value = langSettings_->IsTestModeEnabled() ? "@" + entry.second + "@" : std::move(entry.second);
        if (existing != LocalStrings.end())
            existing->second = std::move(value);
        else
            LocalStrings.emplace(std::move(entry.first), std::move(value));
    }
}

bool LocalizedTextProvider::ParseLine(std::string_view line, std::pair<std::string, std::string>& out) {
    auto comma = line.find(',');
    // Only the first comma separates, so later ones belong to the text: KEY,"Hi, you" gives KEY
    // and Hi, you.
    if (comma == std::string_view::npos) return false;
    out.first = std::string(line.substr(0, comma));
    // Quotes go first, so a quote between a backslash and an 'n' still leaves a line break.
    std::string unquoted;
    for (char c : line.substr(comma + 1))
        if (c != '"') unquoted += c;
    std::string text;
    text.reserve(unquoted.size());
    for (std::size_t i = 0; i < unquoted.size(); ++i) {
        // Needs a following character, so a backslash at the very end, or before anything but n,
        // is copied as it is.
        if (unquoted[i] == '\\' && i + 1 < unquoted.size() && unquoted[i + 1] == 'n') {
            text += '\n';
            ++i;
        } else {
            text += unquoted[i];
        }
    }
    out.second = std::move(text);
    return true;
}

}  // namespace Pebblefen::Core
