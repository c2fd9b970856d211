/*
 * Looks up loosely typed parameters by key and turns them into plain values: the typed getters all
 * go through GetParam and ParamAs.
 */
#include "framework/ui/PlayableDirectorController.h"

namespace Pebblefen::Framework::Ui {

// The pointer leads into the stored map, so it dangles once SetParams replaces the parameters.
const std::any* PlayableDirectorController::GetParam(int key) const {
    if (!parameters_) return nullptr;
    auto it = parameters_->find(key);
    return it == parameters_->end() ? nullptr : &it->second;
}

namespace {

// The pointer form of any_cast gives null on a type mismatch instead of throwing. The match is
// exact: an int 3 read as float gives 0, not 3.
template <class T>
T ParamAs(const std::any* value) {
    if (!value) return T{};
    if (const T* typed = std::any_cast<T>(value)) return *typed;
    return T{};
}

}  // namespace

bool PlayableDirectorController::GetBoolParam(int key) const { return ParamAs<bool>(GetParam(key)); }
int PlayableDirectorController::GetIntParam(int key) const { return ParamAs<int>(GetParam(key)); }
float PlayableDirectorController::GetFloatParam(int key) const { return ParamAs<float>(GetParam(key)); }
std::string PlayableDirectorController::GetStringParam(int key) const { return ParamAs<std::string>(GetParam(key)); }

}  // namespace Pebblefen::Framework::Ui
