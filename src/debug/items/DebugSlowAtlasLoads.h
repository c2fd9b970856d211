#pragma once
// "Slow Atlas Loads: ON/OFF": holds every atlas load back 3000 game milliseconds, or lets them go
// at full speed again. The delay is kept in the preferences (so it holds after a restart), and
// turning it on clears the atlas loader's cache so the next sprites really load again.
#include <memory>
#include <string>

#include "debug/menu/BaseDebugMenuItem.h"

namespace Engine {
class Preferences;
}
namespace Pebblefen::Ui {
class AtlasAssetLoader;
struct AtlasLoadSettings;
}  // namespace Pebblefen::Ui

namespace Pebblefen::Debug {

class DebugSlowAtlasLoads final : public BaseDebugMenuItem {
public:
    static constexpr int SlowDelayMs = 3000;

    // `loader` may be null: the delay is still switched and stored.
    DebugSlowAtlasLoads(std::shared_ptr<Ui::AtlasLoadSettings> settings,
                        std::shared_ptr<Engine::Preferences> preferences, std::shared_ptr<Ui::AtlasAssetLoader> loader)
        : settings_(std::move(settings)), preferences_(std::move(preferences)), loader_(std::move(loader)) {}

    std::string Name() const override;
    void Invoke() override;

private:
    std::shared_ptr<Ui::AtlasLoadSettings> settings_;
    std::shared_ptr<Engine::Preferences> preferences_;
    std::shared_ptr<Ui::AtlasAssetLoader> loader_;
};

}  // namespace Pebblefen::Debug
