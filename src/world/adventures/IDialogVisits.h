#pragma once
// How often the dialog story has visited a path ("knot" or "knot.stitch"); 0 for a path never
// played, one the story does not have, or when there is no story.
#include <string>

namespace Pebblefen::World {

class IDialogVisits {
public:
    virtual ~IDialogVisits() = default;
    virtual int VisitCount(const std::string& path) = 0;
};

}  // namespace Pebblefen::World
