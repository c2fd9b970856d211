#pragma once
// The debug tools' installer. This build binds no debug service through it; the island scene's
// installer runs it first so that debug builds can add theirs.
#include "platform/di/Installer.h"

namespace Pebblefen::Framework::Core {

class DebugInstaller final : public Di::Installer {
public:
    void InstallBindings(Di::Container& container) override;
};

}  // namespace Pebblefen::Framework::Core
