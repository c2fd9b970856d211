/*
 * Builds a player name by joining one random prefix to one random suffix, and reads the two word
 * lists it draws from.
 */
#include "data/UsernameGenerator.h"

#include <stdexcept>

#include "data/DataLoader.h"
#include "data/DefinitionReaders.h"
#include "data/RandomUtil.h"

namespace Pebblefen::Data {

// The config is held by reference, so the loader's data must outlive the generator.
UsernameGenerator::UsernameGenerator(const IDataLoader& loader, IRandomSource& random)
    : config_(loader.UsernameConfig()), random_(random) {}

UsernameGenerator::~UsernameGenerator() = default;

std::string UsernameGenerator::GenerateUsername() {
    if (config_.Prefixes.empty() || config_.Suffixes.empty())
        throw std::logic_error("UsernameConfig needs at least one prefix and one suffix");
    // Range's upper bound has to be exclusive, as the result is used directly as an index. The
    // prefix is drawn first; swapping the draws would change seeded names.
    const auto& prefix =
        config_.Prefixes[static_cast<std::size_t>(random_.Range(0, static_cast<int>(config_.Prefixes.size())))];
    const auto& suffix =
        config_.Suffixes[static_cast<std::size_t>(random_.Range(0, static_cast<int>(config_.Suffixes.size())))];
    return prefix + suffix;
}

void Read(RecordReader& r, UsernameConfigData& out) {
    r.Required("Prefixes", out.Prefixes);
    r.Required("Suffixes", out.Suffixes);
    // The generator draws from both lists, so neither may be empty.
    if (out.Prefixes.empty()) r.Fail("Prefixes", "needs at least one prefix");
    if (out.Suffixes.empty()) r.Fail("Suffixes", "needs at least one suffix");
}

}  // namespace Pebblefen::Data
