#pragma once
// Language settings held in memory, as the text table reads them: English only, no override,
// no test mode unless a test says otherwise.
#include <vector>

#include "core/Language.h"

namespace CoreTest {

struct LanguageSettings final : Pebblefen::Core::ILanguageData {
    std::vector<Pebblefen::Core::Language> Supported{Pebblefen::Core::Language::en};
    Pebblefen::Core::Language Override = Pebblefen::Core::Language::auto_;
    bool TestMode = false;

    const std::vector<Pebblefen::Core::Language>& SupportedLanguages() const override { return Supported; }
    Pebblefen::Core::Language LanguageOverride() const override { return Override; }
    bool IsTestModeEnabled() const override { return TestMode; }
};

}  // namespace CoreTest
