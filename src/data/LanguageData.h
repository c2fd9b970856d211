#pragma once
// The language settings ("Data/LanguageData"): which languages have texts, an optional override
// of the device language, and the test mode that wraps every loaded text in at signs.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Pebblefen {

class IDataFileSource;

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

class LanguageData final : public ILanguageData {
public:
    static constexpr const char* kPath = "Data/LanguageData.yaml";

    std::vector<Language> Supported{Language::en};
    Language Override = Language::auto_;
    bool TestMode = false;

    const std::vector<Language>& SupportedLanguages() const override { return Supported; }
    Language LanguageOverride() const override { return Override; }
    bool IsTestModeEnabled() const override { return TestMode; }

    // Reads the settings file; its keys are SupportedLanguages, LanguageOverride and
    // IsTestModeEnabled. Throws Engine::DataError naming file, line and field.
    static LanguageData Load(const IDataFileSource& files);
};

}  // namespace Pebblefen
