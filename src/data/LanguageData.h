#pragma once
// The language settings ("Data/LanguageData"): which languages have texts, an optional override
// of the device language, and the test mode that wraps every loaded text in at signs.
#include <vector>

#include "core/Language.h"

namespace Pebblefen::Data {

class IDataFileSource;

class LanguageData final : public Core::ILanguageData {
public:
    static constexpr const char* kPath = "Data/LanguageData.yaml";

    std::vector<Core::Language> Supported{Core::Language::en};
    Core::Language Override = Core::Language::auto_;
    bool TestMode = false;

    const std::vector<Core::Language>& SupportedLanguages() const override { return Supported; }
    Core::Language LanguageOverride() const override { return Override; }
    bool IsTestModeEnabled() const override { return TestMode; }

    // Reads the settings file; its keys are SupportedLanguages, LanguageOverride and
    // IsTestModeEnabled. Throws Engine::DataError naming file, line and field.
    static LanguageData Load(const IDataFileSource& files);
};

}  // namespace Pebblefen::Data
