// Reading outside input within the input limits (platform/base/InputLimits.h): the shipped
// content and saved records, which must cost what they cost without the limits, and catalogs of
// 1,250 to 20,000 entries, which must load in time linear in their size.
//
// bench/compare.sh REV runs this same file against an older revision (the code before the
// limits) and prints both.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/records/MergeGridState.h"
#include "data/records/PlayerState.h"
#include "data/records/TaskState.h"
#include "framework/data/SaveEncoding.h"
#include "platform/base/Value.h"
#include "platform/content/ContentCatalog.h"
#include "platform/engine/AppFiles.h"

namespace {

namespace fs = std::filesystem;
using Pebblefen::Framework::Data::RecordTypeOf;
using Pebblefen::Framework::Data::SaveEncoding;

struct File {
    std::string name, text;
};

const std::vector<File>& ShippedYaml() {
    static const std::vector<File> files = [] {
        std::vector<File> out;
        for (const auto& e : fs::recursive_directory_iterator(PF_CONTENT_DIR))
            if (e.path().extension() == ".yaml")
                out.push_back(
                    {fs::relative(e.path(), PF_CONTENT_DIR).generic_string(), Engine::ReadWholeFile(e.path())});
        return out;
    }();
    return files;
}

// Every YAML file of the shipped content (scenes, templates, definitions, catalogs) read into
// the data tree.
void BM_ShippedContentIntoTheTree(benchmark::State& state) {
    std::size_t bytes = 0;
    for (const auto& f : ShippedYaml()) bytes += f.text.size();
    for (auto _ : state)
        for (const auto& f : ShippedYaml()) benchmark::DoNotOptimize(Engine::ParseYaml(f.text, f.name));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_ShippedContentIntoTheTree)->Unit(benchmark::kMillisecond);

// Records as a player's first session leaves them, decoded from each encoding.
void BM_DecodeSavedRecords(benchmark::State& state) {
    const int encoding = static_cast<int>(state.range(0));
    Pebblefen::Data::PlayerState player;
    Pebblefen::Data::TaskState tasks;
    Pebblefen::Data::MergeGridState grid;
    const std::string p = SaveEncoding::Encode(player, encoding), t = SaveEncoding::Encode(tasks, encoding),
                      g = SaveEncoding::Encode(grid, encoding);
    for (auto _ : state) {
        benchmark::DoNotOptimize(SaveEncoding::Decode(
            p, encoding, Pebblefen::Framework::Data::RecordTypeOf<Pebblefen::Data::PlayerState>()));
        benchmark::DoNotOptimize(
            SaveEncoding::Decode(t, encoding, Pebblefen::Framework::Data::RecordTypeOf<Pebblefen::Data::TaskState>()));
        benchmark::DoNotOptimize(SaveEncoding::Decode(
            g, encoding, Pebblefen::Framework::Data::RecordTypeOf<Pebblefen::Data::MergeGridState>()));
    }
}
BENCHMARK(BM_DecodeSavedRecords)->Arg(SaveEncoding::Binary)->Arg(SaveEncoding::Json)->Unit(benchmark::kMicrosecond);

// A downloaded catalog of n entries, each a map with a path, a group and a size.
std::string CatalogOf(std::int64_t n) {
    std::string text = "version: 7\nentries:\n";
    for (std::int64_t i = 0; i < n; ++i) {
        const std::string id = std::to_string(100000 + i);
        text += "  Items/" + id + ": {path: Data/Items/" + id + ".yaml, groups: [Items], size: " + std::to_string(i) +
                "}\n";
    }
    return text;
}

void BM_CatalogOfEntries(benchmark::State& state) {
    const std::string text = CatalogOf(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(Engine::ContentCatalog::ParseText(text, "catalog.yaml", true));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CatalogOfEntries)
    ->Arg(1250)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace
