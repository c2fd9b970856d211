#pragma once
// Marks an object of a view as the template of a bound list and names the template file its
// copies are built from. The engine builds objects from files, so a copy of a template object
// is a new build of that file (overrides written on the template object in the view are not
// carried over):
//
//   - template: Templates/Rows/RewardRow
//     name: RewardRow
//     components:
//       - {type: ListItemTemplate, address: Templates/Rows/RewardRow}
#include <string>

#include "platform/engine/Component.h"

namespace Pebblefen::Ui {

class ListItemTemplate : public Engine::Component {
public:
    std::string address;
};

}  // namespace Pebblefen::Ui
