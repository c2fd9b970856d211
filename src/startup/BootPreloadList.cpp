#include "startup/BootPreloadList.h"

#include "core/CoreInstall.h"
#include "ui/UiInstall.h"

namespace Pebblefen::Startup {

const std::vector<BootPreload>& BootPreloadList() {
    static const std::vector<BootPreload> list = [] {
        std::vector<BootPreload> all;
        for (const auto* part : {&Ui::BootPreloads(), &Core::BootPreloads()})
            all.insert(all.end(), part->begin(), part->end());
        return all;
    }();
    return list;
}

}  // namespace Pebblefen::Startup
