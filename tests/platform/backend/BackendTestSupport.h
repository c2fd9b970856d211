#pragma once
// A local backend in a scratch folder, driven by a hand-run scheduler: Await runs a task to its
// end by stepping game time a quarter second per frame (bounded, so no test can hang), and
// Restart builds the backend again over the same folder, as the next launch would.
#include <gtest/gtest.h>
#include <unistd.h>
#include "support/Files.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/async/Scheduler.h"
#include "platform/backend/BackendConfig.h"
#include "platform/backend/Credential.h"
#include "platform/backend/DocumentException.h"
#include "platform/backend/GameServiceDirectory.h"
#include "platform/backend/IAuthentication.h"
#include "platform/backend/LocalAuthentication.h"
#include "platform/backend/LocalBackend.h"
#include "platform/backend/LocalServer.h"
#include "platform/base/Clock.h"

namespace BackendTest {

using TempFolder = TestSupport::TempFolder;

using TestSupport::LogCapture;
using TestSupport::ReadText;
using TestSupport::WriteText;

class BackendFixture : public ::testing::Test {
protected:
    static constexpr int MaxFrames = 4000;

    BackendFixture() { Restart(); }

    // The next launch: a new backend (server and client) over the same folder and settings.
    void Restart() {
        Backend::BackendConfig config = backend ? backend->Config() : Backend::BackendConfig{};
        backend.reset();
        backend =
            std::make_unique<Backend::LocalBackend>(folder.Path() / "backend", scheduler, clock, std::move(config));
    }

    Backend::IAuthentication& Auth() { return backend->Auth(); }
    Backend::BackendConfig& Config() { return backend->Config(); }
    std::filesystem::path BackendFolder() const { return folder.Path() / "backend"; }

    void Frame(double dt = 0.25) {
        time.realTime += dt;
        time.gameTime += dt;
        ++time.frame;
        scheduler.RunFrame(time);
    }
    void RunFor(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 0.25) Frame();
    }

    template <class T>
    Async::Handle<T> Start(Async::Task<T> task) {
        return scheduler.Start(std::move(task));
    }

    // Runs the task to its end and gives its value, or rethrows its failure.
    template <class T>
    T Await(Async::Task<T> task) {
        auto handle = scheduler.Start(std::move(task));
        for (int i = 0; i < MaxFrames && !handle.IsDone(); ++i) Frame();
        if (!handle.IsDone()) throw std::logic_error("task did not finish");
        if constexpr (std::is_void_v<T>)
            handle.Result();
        else
            return handle.Result();
    }

    // The failure of a task that must fail, as the given exception type.
    template <class E, class T>
    E Failure(Async::Task<T> task) {
        try {
            Await(std::move(task));
        } catch (const E& e) {
            return e;
        }
        throw std::logic_error("the task did not fail as expected");
    }

    // The code a document call fails with; Ok when it does not fail.
    template <class T>
    Backend::DocumentErrorCode CodeOf(Async::Task<T> task) {
        try {
            Await(std::move(task));
        } catch (const Backend::DocumentException& e) {
            return e.Code();
        }
        return Backend::DocumentErrorCode::Ok;
    }

    // A one-time Play Games credential for a player, as a platform sign-in would produce.
    Backend::Credential PlayGames(const std::string& playerId, const std::string& email = {}) {
        return Backend::GameServiceAuthProvider::GetCredential(
            backend->Directory().IssueServerAuthCode({playerId, "Player " + playerId, email}));
    }

    // An account that owns `credential`, left signed out; returns its id.
    std::string OtherAccountWith(const Backend::Credential& credential) {
        Await(Auth().SignInAnonymously());
        const std::string uid = Await(Auth().LinkWithCredential(credential)).UserId;
        Auth().SignOut();
        return uid;
    }

    LogCapture log;
    TempFolder folder{"backend"};
    Engine::ManualClock clock;
    Async::Scheduler scheduler;
    Async::FrameTime time;
    std::unique_ptr<Backend::LocalBackend> backend;
};

}  // namespace BackendTest
