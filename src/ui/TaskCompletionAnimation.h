#pragma once
// Marks the task completion's star burst for the task views; no behaviour of its own.
// Template fields: "stars" (the burst's object).
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Pebblefen::Ui {

class TaskCompletionAnimation final : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> stars;
};

}  // namespace Pebblefen::Ui
