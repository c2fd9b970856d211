#pragma once
// Which content host the game talks to. The boot draws one of the hosts at random; the error
// panel's Retry moves to the next one, which the boot that follows takes instead of drawing.
// Bound app-wide, so the choice survives the reload of the boot scene that a retry makes.
//
// Content locations name the host in use as "{Bootstrap.CdnBaseUrl}" (the content system's
// run-time property, registered while this service lives).
#include <memory>
#include <optional>
#include <string>

#include "platform/di/Deps.h"
#include "startup/boot/BootServices.h"

namespace Pebblefen::Startup {

class CdnHostChoice {
public:
    static constexpr const char* PropertyName = "Bootstrap.CdnBaseUrl";

    using Deps = Di::Deps<Engine::ContentSystem>;
    explicit CdnHostChoice(std::shared_ptr<Engine::ContentSystem> content);
    ~CdnHostChoice();
    CdnHostChoice(const CdnHostChoice&) = delete;
    CdnHostChoice& operator=(const CdnHostChoice&) = delete;

    // This boot's host among `config`'s: the one a retry moved to, else a random one.
    void Choose(std::shared_ptr<Ui::CdnConfig> config, IRandomSource& random);
    // The next host of the list chosen last (back to the first after the last), for the next
    // boot. Nothing before a choice.
    void MoveToNext();
    // The base address of the host in use; empty before a choice.
    const std::string& BaseUrl() const { return baseUrl_; }

private:
    std::shared_ptr<Engine::ContentSystem> content_;
    std::shared_ptr<Ui::CdnConfig> config_;
    std::optional<int> retryHost_;
    std::string baseUrl_;
};

}  // namespace Pebblefen::Startup
