#pragma once
// Word lists of generated player names ("UsernameConfig") and the generator that draws from them.
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class IRandomSource;
}
namespace Pebblefen {

class IDataLoader;
using Engine::IRandomSource;

struct UsernameConfigData {
    std::vector<std::string> Prefixes;
    std::vector<std::string> Suffixes;
};

class UsernameGenerator {
public:
    // Draws from `random`.
    UsernameGenerator(const IDataLoader& loader, IRandomSource& random);
    // Owns a generator seeded from the device's entropy.
    explicit UsernameGenerator(const IDataLoader& loader);
    ~UsernameGenerator();

    // A prefix and a suffix, each drawn uniformly, with no separator. Throws std::logic_error
    // when either list is empty.
    std::string GenerateUsername();

private:
    const UsernameConfigData& config_;
    std::unique_ptr<IRandomSource> owned_;
    IRandomSource& random_;
};

}  // namespace Pebblefen
