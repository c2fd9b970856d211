// A package as a content host serves it, unpacked into a content cache for two entries of the
// shipped "Preload" group, one without a size in the catalog (as a newer catalog may leave it)
// and one with its size: it unpacks, or fails with a ContentError.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/base/Log.h"
#include "platform/content/ContentCache.h"
#include "platform/content/ContentError.h"

namespace fs = std::filesystem;

namespace {

// The scratch folder of this run, removed when the fuzzer exits.
struct Scratch {
    fs::path folder = fs::temp_directory_path() / ("pebblefen-fuzz-zip-" + std::to_string(::getpid()));
    Scratch() {
        Engine::Log::SetQuiet(true);
        fs::create_directories(folder);
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Scratch scratch;
    const fs::path& folder = scratch.folder;
    const fs::path archive = folder / "Package.zip";
    std::ofstream(archive, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                      static_cast<std::streamsize>(size));
    Engine::ContentEntry unsized;
    unsized.address = "CosmeticStrings/en";
    unsized.path = "Text/CosmeticStrings/en.txt";
    unsized.stamp = "v1";
    Engine::ContentEntry sized = unsized;
    sized.address = "Dialog/Welcome";
    sized.path = "Dialog/Welcome.txt";
    sized.size = 394;
    Engine::ContentCache cache(folder / "cache");
    try {
        cache.ExtractZip(archive, "Preload.zip", {unsized, sized});
    } catch (const Engine::ContentError&) {
    }
    cache.Clear();
    return 0;
}
