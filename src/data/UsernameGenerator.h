#pragma once
// Word lists of generated player names ("UsernameConfig") and the generator that draws from them.
#include <string>
#include <vector>

namespace Engine {
class IRandomSource;
}
namespace Pebblefen::Data {

class IDataLoader;
using Engine::IRandomSource;

struct UsernameConfigData {
    std::vector<std::string> Prefixes;
    std::vector<std::string> Suffixes;
};

class UsernameGenerator {
public:
    // Draws from `random` (the game's source, so a seeded run names alike).
    UsernameGenerator(const IDataLoader& loader, IRandomSource& random);
    ~UsernameGenerator();

    // A prefix and a suffix, each drawn uniformly, with no separator. Throws std::logic_error
    // when either list is empty.
    std::string GenerateUsername();

private:
    const UsernameConfigData& config_;
    IRandomSource& random_;
};

}  // namespace Pebblefen::Data
