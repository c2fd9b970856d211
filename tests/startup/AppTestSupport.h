#pragma once
// Driving the whole game in-process, headless, frame by frame: run until something holds, find
// a scene or the preload scene's container, and agree to the privacy policy as a player would.
#include <functional>
#include <string>

#include "platform/di/Container.h"
#include "platform/di/SceneContextRunner.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "startup/App.h"
#include "ui/PrivacyPolicyNewView.h"

namespace AppTest {

// Steps frames until `done` holds (checked before each frame); whether it did.
inline bool StepUntil(Pebblefen::Startup::App& app, const std::function<bool()>& done, int frames = 3000) {
    for (int i = 0; i < frames; ++i) {
        if (done()) return true;
        app.Step(1);
    }
    return done();
}

inline Engine::Scene* SceneOf(Pebblefen::Startup::App& app, const char* name) {
    return app.GetRuntime().Scenes().GetSceneByName(name);
}

// The preload scene's container: the game-wide services.
inline Di::Container& Global(Pebblefen::Startup::App& app) { return *app.Contexts().ContainerOf("Preloader"); }

inline void AcceptPrivacy(Pebblefen::Startup::App& app) {
    auto view = Global(app).Resolve<Pebblefen::Ui::PrivacyPolicyNewView>();
    view->AgeToggle.Set(true);
    view->OnAgeToggle();
    view->PolicyToggle.Set(true);
    view->OnPrivacyPolicyToggle();
    view->OkButton();
}

}  // namespace AppTest
