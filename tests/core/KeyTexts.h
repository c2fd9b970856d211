#pragma once
// The localised texts of the tests that look at text: every key reads as itself, a formatted one
// as "<key>:<first argument>".
#include <string>
#include <string_view>

#include "core/ILocalizedTextProvider.h"
#include "framework/core/CompositeFormat.h"

namespace CoreTest {

class KeyTexts final : public Pebblefen::Core::ILocalizedTextProvider {
public:
    using FormatArg = Pebblefen::Framework::Core::FormatArg;
    std::string GetLocalString(std::string_view key) const override { return std::string(key); }
    std::string GetFormattedLocalString(std::string_view key, const FormatArg& arg0) const override {
        return std::string(key) + ":" + Pebblefen::Framework::Core::FormatComposite("{0}", {arg0});
    }
    std::string GetFormattedLocalString(std::string_view key, const FormatArg& arg0, const FormatArg&) const override {
        return GetFormattedLocalString(key, arg0);
    }
    void Load(const Pebblefen::Core::LanguageAssets&) override {}
    void Clear() override {}
};

}  // namespace CoreTest
