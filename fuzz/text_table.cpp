// A text table as a content host serves it, loaded and every text read and formatted with
// arguments as the views do. A text that is no format text fails with std::invalid_argument,
// as formatting says; nothing else may come out.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/LocalizedTextProvider.h"
#include "data/LanguageData.h"
#include "platform/base/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (Engine::Log::SetQuiet(true), true);
    (void)quiet;
    using Pebblefen::Framework::Core::FormatArg;
    Pebblefen::Core::LocalizedTextProvider texts(std::make_shared<Pebblefen::Data::LanguageData>(), nullptr);
    texts.Load(Pebblefen::Framework::Ui::TextAsset{"Fuzz", std::string(reinterpret_cast<const char*>(data), size)});
    for (const auto& [key, text] : texts.LocalStrings) {
        (void)texts.GetLocalString(key);
        try {
            (void)texts.GetFormattedLocalString(key, FormatArg(1234567));
            (void)texts.GetFormattedLocalString(key, FormatArg(-0.5), FormatArg(std::string("x")));
        } catch (const std::invalid_argument&) {
        }
    }
    return 0;
}
