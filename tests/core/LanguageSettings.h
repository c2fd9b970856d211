#pragma once
// Language settings held in memory, as the text table reads them: English only, no override,
// no test mode unless a test says otherwise.
#include <vector>

#include "core/Language.h"

namespace CoreTest {

struct LanguageSettings final : Pebblefen::ILanguageData {
    std::vector<Pebblefen::Language> Supported{Pebblefen::Language::en};
    Pebblefen::Language Override = Pebblefen::Language::auto_;
    bool TestMode = false;

    const std::vector<Pebblefen::Language>& SupportedLanguages() const override { return Supported; }
    Pebblefen::Language LanguageOverride() const override { return Override; }
    bool IsTestModeEnabled() const override { return TestMode; }
};

}  // namespace CoreTest
