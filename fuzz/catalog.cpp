// A content catalog as a content host serves it (JSON when it starts with '{', else YAML): it
// reads, with every address found again, or fails with a DataError.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/content/ContentCatalog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const auto catalog =
            Engine::ContentCatalog::ParseText(text, text.starts_with('{') ? "catalog.json" : "catalog.yaml", true);
        for (const auto& entry : catalog.Entries())
            if (catalog.Find(entry.address) != &entry) std::abort();
        if (Engine::ContentCatalog::CompareVersions(catalog.Version(), catalog.Version()) != 0) std::abort();
    } catch (const Engine::DataError&) {
    }
    return 0;
}
