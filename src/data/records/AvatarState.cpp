/*
 * Copies both selection maps under fixed keys; an empty selection still gets its entry.
 */
#include "data/records/AvatarState.h"

namespace Pebblefen::Data {

std::map<std::string, std::map<std::string, std::string>> AvatarState::ToDocumentMap() const {
    return {{"AvatarPartSelections", AvatarPartSelections}, {"AvatarColorSelections", AvatarColorSelections}};
}

}  // namespace Pebblefen::Data
