#pragma once
// The avatar's part catalogue, shared by every portrait for the life of the process: each
// drawable sprite of the layout data (tint masks left out, and with an "Enabled" list only the
// parts it names) filed under its layer, its part group and every category whose prefix it
// begins with. Built on first use; Reset makes the next use build it again.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/di/Deps.h"

namespace Pebblefen::Data {
class IDataLoader;
struct CustomizationLayerData;
}  // namespace Pebblefen::Data

namespace Pebblefen::Social {

class AvatarPartCatalog final {
public:
    using Deps = Di::Deps<Data::IDataLoader, Data::CustomizationLayerData>;
    AvatarPartCatalog(std::shared_ptr<Data::IDataLoader> definitions,
                      std::shared_ptr<Data::CustomizationLayerData> layers);

    // The part groups and their layers, in drawing-rule order.
    struct Group {
        const char* Key;
        std::vector<const char*> Layers;
    };
    static const std::vector<Group>& Groups();

    const std::map<std::string, std::vector<std::string>>& PartsMap();
    // The parts filed under `key`; null when the key has none.
    const std::vector<std::string>* Parts(const std::string& key);
    bool Contains(const std::string& spriteName);
    bool Empty() const { return partsMap_.empty(); }
    void Reset();

private:
    void Import();
    void File(const std::string& key, const std::string& sprite);

    std::shared_ptr<Data::IDataLoader> definitions_;
    std::shared_ptr<Data::CustomizationLayerData> layers_;
    std::map<std::string, std::vector<std::string>> partsMap_;
    std::set<std::string> allParts_;
};

}  // namespace Pebblefen::Social
