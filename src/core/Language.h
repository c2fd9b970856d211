#pragma once
// The languages the game's texts come in, and the language settings the text table reads
// (the data loader's LanguageData serves them from "Data/LanguageData").
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Pebblefen::Core {

enum class Language : std::int32_t { auto_ = 0, en = 1, de = 2, fr = 3, th = 4 };

std::string ToString(Language language);
// Accepts the member names ("auto", "en", ...) and their decimal values.
bool TryParse(std::string_view text, Language& out);
constexpr const char* EnumTypeName(Language) { return "Language"; }

class ILanguageData {
public:
    virtual ~ILanguageData() = default;
    virtual const std::vector<Language>& SupportedLanguages() const = 0;
    virtual Language LanguageOverride() const = 0;
    virtual bool IsTestModeEnabled() const = 0;
};

}  // namespace Pebblefen::Core
