/*
 * Finds a layer's position by searching the list of names, with the place of "Default" as the
 * fallback.
 */
#include "platform/ui/SortingLayers.h"

#include <algorithm>

#include "platform/base/Log.h"

namespace Engine {

std::vector<std::string> SortingLayers::DefaultNames() {
    return {"Background", "Default", "Board", "Characters", "Effects", "CanvasSprite", "UI", "Popups", "Top"};
}

SortingLayers::SortingLayers(std::vector<std::string> names) { SetNames(std::move(names)); }

void SortingLayers::SetNames(std::vector<std::string> names) {
    names_ = std::move(names);
    // In a list without "Default" the fallback is 0, the rearmost layer.
    auto it = std::find(names_.begin(), names_.end(), "Default");
    defaultIndex_ = it == names_.end() ? 0 : static_cast<int>(it - names_.begin());
}

int SortingLayers::IndexOf(std::string_view name) const {
    // An empty name means the default layer and is no mistake, so it logs nothing.
    if (name.empty()) return defaultIndex_;
    for (std::size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return static_cast<int>(i);
    // Draw order may ask for the same name again and again, so reported names are remembered.
    if (std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
        warned_.emplace_back(name);
        Log::Warning("[SortingLayers] Unknown sorting layer '" + std::string(name) + "', drawn as Default");
    }
    return defaultIndex_;
}

}  // namespace Engine
