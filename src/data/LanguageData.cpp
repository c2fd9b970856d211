/*
 * Loads the language settings from their definition file; warnings gathered on the way are logged
 * and do not stop the load.
 */
#include "data/LanguageData.h"

#include "data/DataFileSource.h"
#include "data/DefinitionReader.h"
#include "platform/base/Log.h"

namespace Pebblefen::Data {

LanguageData LanguageData::Load(const IDataFileSource& files) {
    Engine::Value root = ParseDefinitionFile(files, kPath);
    LoadContext context;
    LanguageData data;
    {
        // The inner scope ends the reader before the warnings are collected, so any added as it
        // closes are logged too.
        RecordReader r(root, context, "LanguageData");
        r.Field("SupportedLanguages", data.Supported);
        r.Field("LanguageOverride", data.Override);
        r.Field("IsTestModeEnabled", data.TestMode);
    }
    for (const auto& warning : context.Warnings()) Engine::Log::Warning("[LanguageData] " + warning);
    return data;
}

}  // namespace Pebblefen::Data
