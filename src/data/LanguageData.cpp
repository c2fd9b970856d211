#include "data/LanguageData.h"

#include <charconv>

#include "data/DataFileSource.h"
#include "data/DefinitionReader.h"
#include "data/EnumText.h"
#include "platform/base/Log.h"

namespace Pebblefen {
namespace {
constexpr EnumName<Language> kNames[] = {
    {Language::auto_, "auto"}, {Language::en, "en"}, {Language::de, "de"}, {Language::fr, "fr"}, {Language::th, "th"},
};
}  // namespace

std::string ToString(Language language) { return EnumToText<Language>(kNames, language); }

bool TryParse(std::string_view text, Language& out) {
    if (EnumFromText<Language>(kNames, text, out)) return true;
    int n = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || p != text.data() + text.size()) return false;
    for (const auto& e : kNames)
        if (static_cast<int>(e.value) == n) {
            out = e.value;
            return true;
        }
    return false;
}

LanguageData LanguageData::Load(const IDataFileSource& files) {
    Engine::Value root = ParseDefinitionFile(files, kPath);
    LoadContext context;
    LanguageData data;
    {
        RecordReader r(root, context, "LanguageData");
        r.Field("SupportedLanguages", data.Supported);
        r.Field("LanguageOverride", data.Override);
        r.Field("IsTestModeEnabled", data.TestMode);
    }
    for (const auto& warning : context.Warnings()) Engine::Log::Warning("[LanguageData] " + warning);
    return data;
}

}  // namespace Pebblefen
