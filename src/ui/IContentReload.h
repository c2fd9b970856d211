#pragma once
// Restarting the game from its boot scene for new content: the saves written first, as at a
// pause, then the world scenes unloaded, the preloaded content released and the boot scene
// loaded in place of every scene. The start-up serves it.
#include "platform/async/Task.h"

namespace Pebblefen::Ui {

class IContentReload {
public:
    virtual ~IContentReload() = default;
    virtual Async::Task<void> ReloadContent() = 0;
};

}  // namespace Pebblefen::Ui
