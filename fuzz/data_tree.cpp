// A data document read into the tree, as YAML or as JSON (FUZZ_DATA_JSON): it reads, or fails
// with a DataError (an InputLimitError past the limits); nothing else.
#include <cstddef>
#include <cstdint>
#include <string>

#include "DataTree.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        Fuzz::CheckTree(FUZZ_DATA_JSON ? Engine::ParseJson(text, "fuzz.json") : Engine::ParseYaml(text, "fuzz.yaml"));
    } catch (const Engine::DataError&) {
    }
    return 0;
}
