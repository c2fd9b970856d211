#pragma once
// Driving the whole game in-process, as the world tests do: frames until a condition holds, the
// preload scene's (global) container, and the player's privacy consent on the panel.
#include <functional>

#include "platform/di/Container.h"
#include "platform/di/SceneContextRunner.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "startup/App.h"
#include "ui/PrivacyPolicyNewView.h"

namespace GameRun {

// Steps frames until `done` holds, at most `frames` of them; whether it holds.
inline bool StepUntil(Pebblefen::App& app, const std::function<bool()>& done, int frames = 3000) {
    for (int i = 0; i < frames; ++i) {
        if (done()) return true;
        app.Step(1);
    }
    return done();
}

inline Engine::Scene* SceneOf(Pebblefen::App& app, const char* name) {
    return app.GetRuntime().Scenes().GetSceneByName(name);
}

inline Di::Container& Global(Pebblefen::App& app) { return *app.Contexts().ContainerOf("Preloader"); }

// Ticks both boxes of the privacy panel and presses its button.
inline void AcceptPrivacy(Pebblefen::App& app) {
    auto view = Global(app).Resolve<Pebblefen::Views::PrivacyPolicyNewView>();
    view->AgeToggle.Set(true);
    view->OnAgeToggle();
    view->PolicyToggle.Set(true);
    view->OnPrivacyPolicyToggle();
    view->OkButton();
}

}  // namespace GameRun
