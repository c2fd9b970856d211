#pragma once
// Sizes its object to what the layout group on it needs (a list that grows with its rows, the
// content of a scroll view). Applied by the canvas pass before the object is laid out.
#include "platform/engine/Component.h"

namespace Engine {

enum class FitMode { Unconstrained, PreferredSize };

class ContentSizeFitter : public Component {
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
};

}  // namespace Engine
