#pragma once
// The named sorting layers, back to front. Renderers and canvases name their layer; draw order
// compares the layers' positions in this list.
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class SortingLayers {
public:
    // Background, Default, Board, Characters, Effects, CanvasSprite, UI, Popups, Top.
    static std::vector<std::string> DefaultNames();

    SortingLayers() : SortingLayers(DefaultNames()) {}
    explicit SortingLayers(std::vector<std::string> names);

    void SetNames(std::vector<std::string> names);
    const std::vector<std::string>& Names() const { return names_; }
    // Position of the layer, back to front; an unknown name sorts as "Default" (warned once).
    int IndexOf(std::string_view name) const;

private:
    std::vector<std::string> names_;
    int defaultIndex_ = 0;
    mutable std::vector<std::string> warned_;
};

}  // namespace Engine
