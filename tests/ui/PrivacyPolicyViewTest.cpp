// The privacy consent panel of the shipped template, in both variants: hidden for a player who
// agreed, OK disabled until both boxes are ticked, and accepting records and saves the consent.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/BaseGameData.h"
#include "framework/core/IAnalyticsProvider.h"
#include "framework/data/CoreSettings.h"
#include "framework/data/ISaveManager.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/UrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "support/QuietLog.h"
#include "support/RecordingAnalytics.h"
#include "ui/PrivacyPolicyNewView.h"

namespace {

using Pebblefen::Framework::Data::CoreSettings;

// Counts every kind of save in one number, so a test sees that a save was asked for but not which
// kind. Listeners are accepted and never called.
class RecordingSave final : public Pebblefen::Framework::Data::ISaveManager<CoreSettings> {
public:
    void RequestSave() override { ++requests; }
    void RequestSave(int) override { ++requests; }
    ListenerId AddOnDataChanged(std::function<void(CoreSettings&)>) override { return 1; }
    void RemoveOnDataChanged(ListenerId) override {}
    CoreSettings& Data() override { return record; }
    int SaveSlot() const override { return 0; }
    void ForceSave() override { ++requests; }
    CoreSettings record;
    int requests = 0;
};

// The component type the panel is built with.
class PrivacyPanel : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        TestSupport::SetLogQuiet(true);
        gameData->privacyPolicyUrl = "https://pebblefen.example/privacy";
    }
    void TearDown() override { TestSupport::SetLogQuiet(false); }

    // Builds the shipped panel with the view of this run, injected, and runs its start.
    void Open(bool agreed) {
        // Set before the view starts, because by the end of Open the panel has already shown or
        // hidden itself by this value.
        save->record.AgreedToPrivacyPolicy = agreed;
        std::string yaml = ReadTemplate();
        // The template names the new view, so the other run swaps the component name in the text
        // before parsing. If the name is not found, replace throws std::out_of_range, and the run
        // fails instead of testing the wrong view.
        if (std::string(GetParam()) != "PrivacyPolicyNewView")
            yaml.replace(yaml.find("PrivacyPolicyNewView"), std::string("PrivacyPolicyNewView").size(), GetParam());
        auto& scene = runtime.Scenes().CreateScene("Preloader");
        auto& canvas = scene.CreateObject("Canvas");
        panel = &runtime.Scenes().InstantiateData(Engine::ParseYaml(yaml, "PrivacyPanel.yaml"), &canvas);
        // Asking for the base type finds the view in both runs.
        view = panel->GetComponent<Pebblefen::Framework::Ui::PrivacyPolicyView>();
        // The new view also takes the analytics provider. The base view is never given one, which
        // is why its runs expect no events.
        if (auto* game = dynamic_cast<Pebblefen::Ui::PrivacyPolicyNewView*>(view))
            game->Construct(save, gameData, Di::Optional<Engine::IUrlOpener>(urlOpener),
                            Di::Optional<Pebblefen::Framework::Core::IAnalyticsProvider>(analytics));
        else
            view->Construct(save, gameData, Di::Optional<Engine::IUrlOpener>(urlOpener));
        // Must follow Construct, which hands over the save data that decides whether the panel
        // shows.
        view->Initialize();
        runtime.RunFrame(1.0 / 60);
    }
    // A file that cannot be opened gives an empty string and no error here; the trouble appears
    // only when Open uses the text.
    static std::string ReadTemplate() {
        std::ifstream file(std::string(PF_CONTENT_DIR) + "/Templates/PrivacyPanel.yaml");
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    bool IsNewView() const { return std::string(GetParam()) == "PrivacyPolicyNewView"; }
    void Tick(const char* box, bool on) { panel->Find(box)->GetComponent<Engine::Toggle>()->SetIsOn(on); }
    // Looks the button up on each call and does not check for null, so Open must have run first.
    Engine::Button& Ok() { return *panel->Find("btnOk")->GetComponent<Engine::Button>(); }

    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    std::shared_ptr<RecordingSave> save = std::make_shared<RecordingSave>();
    std::shared_ptr<Pebblefen::Framework::Core::BaseGameData> gameData =
        std::make_shared<Pebblefen::Framework::Core::BaseGameData>();
    std::shared_ptr<Engine::RecordingUrlOpener> urlOpener = std::make_shared<Engine::RecordingUrlOpener>();
    std::shared_ptr<TestSupport::RecordingAnalytics> analytics = TestSupport::ReadyAnalytics();
    // Both point into the runtime's scene and are null until Open sets them; the fixture does not
    // own them.
    Engine::GameObject* panel = nullptr;
    Pebblefen::Framework::Ui::PrivacyPolicyView* view = nullptr;
};

TEST_P(PrivacyPanel, APlayerWhoAgreedNeverSeesItAndNoEventIsSent) {
    Open(true);
    EXPECT_FALSE(panel->ActiveSelf());
    // Holds for the new view too: its View event goes out only when the panel is really shown.
    EXPECT_TRUE(analytics->events.empty());
    EXPECT_EQ(save->requests, 0);
}

TEST_P(PrivacyPanel, OkStaysDisabledUntilBothBoxesAreTicked) {
    Open(false);
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_TRUE(view->IsButtonDisabled.Get());
    EXPECT_FALSE(Ok().interactable);
    Tick("AgeToggle", true);
    EXPECT_TRUE(view->AgeToggle.Get());
    EXPECT_FALSE(Ok().interactable);
    // Only the age box is ticked, so neither the button nor a direct call to OkButton may record
    // consent. The view has to check for itself, since the direct call goes round the button's
    // disabled state.
    Ok().Press();
    view->OkButton();  // pressed from code while disabled: still nothing
    EXPECT_FALSE(save->record.AgreedToPrivacyPolicy);
    Tick("PolicyToggle", true);
    EXPECT_TRUE(Ok().interactable);
    // Clearing a box after both were ticked must disable OK again, so the state follows the boxes
    // and does not latch once reached.
    Tick("AgeToggle", false);
    EXPECT_TRUE(view->IsButtonDisabled.Get());
    EXPECT_FALSE(Ok().interactable);
}

TEST_P(PrivacyPanel, AcceptingRecordsAndSavesTheConsentAndHidesThePanel) {
    Open(false);
    Tick("AgeToggle", true);
    Tick("PolicyToggle", true);
    Ok().Press();
    EXPECT_TRUE(save->record.AgreedToPrivacyPolicy);
    // Exactly one request: accepting must not save twice.
    EXPECT_EQ(save->requests, 1);
    EXPECT_FALSE(panel->ActiveSelf());
    // View was sent when the panel opened and Accept on the press, so their order is part of the
    // check.
    if (IsNewView())
        EXPECT_EQ(analytics->Lines(),
                  (std::vector<std::string>{"PrivacyPolicy Action=View", "PrivacyPolicy Action=Accept"}));
    else
        EXPECT_TRUE(analytics->events.empty());
}

TEST_P(PrivacyPanel, ThePolicyLinkOpensThePrivacyPolicyAddress) {
    Open(false);
    panel->Find("btnPolicy")->GetComponent<Engine::Button>()->Press();
    EXPECT_EQ(urlOpener->opened, (std::vector<std::string>{"https://pebblefen.example/privacy"}));
}

// Uses the class name as the test name's suffix. It must stay unique and made of letters, digits
// or underscores, or GoogleTest rejects it.
INSTANTIATE_TEST_SUITE_P(Variants, PrivacyPanel, ::testing::Values("PrivacyPolicyNewView", "PrivacyPolicyView"),
                         [](const auto& testInfo) { return std::string(testInfo.param); });

}  // namespace
