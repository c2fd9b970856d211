#pragma once
// The content hosts: base addresses of the hosts that serve the game's content, and which one is
// in use. The boot draws one at random; every retry moves to the next.
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Value.h"

namespace Engine {
class IRandomSource;
}
namespace Pebblefen::Ui {

using Engine::IRandomSource;

class CdnConfig {
public:
    std::vector<std::string> Hosts;  // base addresses, without a trailing "/"
    int Current = 0;

    // Current := a random index in [0, number of hosts).
    void Randomize(IRandomSource& random);
    // Current := the next index, back to 0 after the last.
    void NextHost();
    // The current host's base address; empty when there are no hosts.
    std::string BaseUrl() const;
};

// Reads {Hosts: [...]}; "{ContentRoot}" in an address stands for `contentRootUrl`, the file://
// address of the content folder the asset was loaded from, so the shipped hosts work offline.
// Throws Engine::DataError for a list without hosts or a host that is not http, https or file.
std::shared_ptr<CdnConfig> ReadCdnConfig(const Engine::Value& doc, const std::string& contentRootUrl);

}  // namespace Pebblefen::Ui
