#pragma once
// Pieces the boot step tests share: a boot screen that records what it was asked to show, a
// text table that answers every key with itself, and an engine on a hand-driven clock whose
// frames run a step to its end.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ILocalizedTextProvider.h"
#include "core/KeyTexts.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Clock.h"
#include "platform/engine/Runtime.h"
#include "startup/boot/BootRun.h"
#include "startup/boot/IBootScreen.h"
#include "startup/boot/IBootStep.h"
#include "support/Lend.h"

namespace BootTest {

// The program owns these; the services under test only borrow them.
using TestSupport::Lend;

class RecordingScreen final : public Pebblefen::Startup::IBootScreen {
public:
    void Status(std::string_view key) override { statuses.emplace_back(key); }
    void SetStatusText(std::string text) override { statusTexts.push_back(std::move(text)); }
    void SetProgress(float value) override { progress.push_back(value); }
    void SetVersionText(std::string text) override { versionText = std::move(text); }
    void ShowLastKnownUserId(std::string userId) override { lastKnownUserId = std::move(userId); }
    void ShowConfirmedUserId(std::string userId) override { confirmedUserId = std::move(userId); }
    void SetUserIdText(std::string text) override { userIdText = std::move(text); }
    void ShowError(Pebblefen::Startup::BootFailure failure) override { errors.push_back(failure); }
    void ShowSupportMessage(std::string message) override { supportMessages.push_back(std::move(message)); }
    void ShowEnvironmentPanel(PanelAction onContinue, PanelAction onQuit) override {
        environmentShown = true;
        environmentContinue = std::move(onContinue);
        environmentQuit = std::move(onQuit);
    }
    void HideEnvironmentPanel() override { environmentShown = false; }
    void ShowCloudSavePanel(PanelAction onRestore, PanelAction onCancel) override {
        cloudSaveShown = true;
        cloudRestore = std::move(onRestore);
        cloudCancel = std::move(onCancel);
    }
    void HideCloudSavePanel() override { cloudSaveShown = false; }
    void RunChainAgain() override { ++chainRunsAsked; }

    std::vector<std::string> statuses, statusTexts;
    std::vector<std::string> supportMessages;
    bool environmentShown = false, cloudSaveShown = false;
    PanelAction environmentContinue, environmentQuit, cloudRestore, cloudCancel;
    int chainRunsAsked = 0;
    std::vector<float> progress;
    std::string versionText, lastKnownUserId, confirmedUserId, userIdText;
    std::vector<Pebblefen::Startup::BootFailure> errors;
};

using CoreTest::KeyTexts;

// An engine whose frames are 1/60 s of game and real time.
struct Engine {
    ::Engine::ManualClock clock;
    ::Engine::Runtime runtime{clock};

    // Runs frames until `task` ends (at most `maxFrames`); its outcome.
    template <class T>
    std::optional<T> RunToEnd(Async::Task<T> task, int maxFrames = 20000) {
        auto handle = runtime.Scheduler().Start(std::move(task));
        for (int i = 0; i < maxFrames && !handle.IsDone(); ++i) {
            clock.Advance(1.0 / 60);
            runtime.RunFrame();
        }
        if (!handle.IsDone()) return std::nullopt;
        return handle.Result();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            clock.Advance(1.0 / 60);
            runtime.RunFrame();
        }
    }
};

}  // namespace BootTest
