#pragma once
// The game's answer to a save record that no local copy gives back: the file is noted in the
// preference "SaveRecoveryFiles" (names joined by ";") and the game restarts into the boot
// chain, whose save gate restores the files from the cloud, or else stops and asks the player to
// contact support. A cloud recovery is tried once per process (CloudAttempted survives restarts
// of the boot scene, not of the app), and again after a world has loaded (Completed), so a
// record still unreadable after a restore goes to support instead of round in circles.
//
// Bound app-wide as the one ICorruptStateHandler; several records failing in one frame ask
// for one restart.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/data/ICorruptStateHandler.h"
#include "platform/di/Deps.h"

namespace Engine {
class Preferences;
class Runtime;
}  // namespace Engine

namespace Pebblefen::Data {

class SaveRecoveryBoot final : public Framework::Data::ICorruptStateHandler {
public:
    static constexpr const char* FilesKey = "SaveRecoveryFiles";
    static constexpr const char* BootScene = "Bootstrap";

    using Deps = Di::Deps<Engine::Preferences, Engine::Runtime>;
    SaveRecoveryBoot(std::shared_ptr<Engine::Preferences> preferences, std::shared_ptr<Engine::Runtime> runtime);

    void OnUnreadable(std::string_view stateType, const std::filesystem::path& filePath) override;

    std::vector<std::string> UnreadableFiles() const;
    bool IsPending() const { return !UnreadableFiles().empty(); }
    bool CloudAttempted() const { return cloudAttempted_; }
    // The cloud gave the files back: the attempt is marked and the list cleared.
    void Recovered();
    // A world has loaded: a later failure goes to the cloud first again.
    void Completed() { cloudAttempted_ = false; }

    // The record name of a save file name: "Pebblefen.Data.PlayerState0.json" -> "PlayerState0".
    static std::string StateName(std::string_view fileName);

private:
    std::shared_ptr<Engine::Preferences> preferences_;
    std::shared_ptr<Engine::Runtime> runtime_;
    bool cloudAttempted_ = false;
    std::int64_t rebootFrame_ = -1;
};

}  // namespace Pebblefen::Data
