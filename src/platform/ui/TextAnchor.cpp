/*
 * Reads an anchor from its name and turns it into fractions of the free space.
 */
#include "platform/ui/TextAnchor.h"

#include "platform/ui/EnumField.h"

namespace Engine {

TextAnchor ReadTextAnchor(const Value& v, std::string_view field) {
    return ReadEnum<TextAnchor>(v, field,
                                {{"UpperLeft", TextAnchor::UpperLeft},
                                 {"UpperCenter", TextAnchor::UpperCenter},
                                 {"UpperRight", TextAnchor::UpperRight},
                                 {"MiddleLeft", TextAnchor::MiddleLeft},
                                 {"MiddleCenter", TextAnchor::MiddleCenter},
                                 {"MiddleRight", TextAnchor::MiddleRight},
                                 {"LowerLeft", TextAnchor::LowerLeft},
                                 {"LowerCenter", TextAnchor::LowerCenter},
                                 {"LowerRight", TextAnchor::LowerRight}});
}

Vec2 AnchorFractions(TextAnchor anchor) {
    // Relies on the enum's order, row by row with three to a row: MiddleRight is 5, so 5 % 3 = 2
    // gives x 1 and 5 / 3 = 1 gives y 0.5. Reordering the enum would break this.
    int i = static_cast<int>(anchor);
    return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

}  // namespace Engine
