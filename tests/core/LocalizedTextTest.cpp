/*
 * Checks that a LocalizedText component writes the text of its key into the Text field beside it
 * when the object starts. The fixture loads one key into a provider and creates a label in a
 * running scene; a test adds the components, hands over the provider and runs one frame.
 */
#include "core/LocalizedText.h"

#include <gtest/gtest.h>

#include "LanguageSettings.h"
#include "core/LocalizedTextProvider.h"
#include "framework/core/AnalyticsTestSupport.h"
#include "platform/engine/AppFiles.h"
#include "platform/engine/DeviceInfo.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Text.h"

namespace {
using namespace AnalyticsTest;
using Pebblefen::Core::LocalizedText;

class LocalizedTextTest : public ::testing::Test {
protected:
    LocalizedTextTest() {
        provider->Load(Pebblefen::Framework::Ui::TextAsset{"BootstrapStrings", "ERROR_OCCURRED,Something went wrong"});
    }

    ScratchFolder folder;
    std::shared_ptr<Engine::AppFiles> files = std::make_shared<Engine::AppFiles>(folder.Path());
    std::shared_ptr<Pebblefen::Core::LocalizedTextProvider> provider =
        std::make_shared<Pebblefen::Core::LocalizedTextProvider>(
            std::make_shared<CoreTest::LanguageSettings>(),
            std::make_shared<Engine::DeviceInfo>(*files, Engine::AppBuild{"1.0", "1"}));
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    // The label belongs to the scene inside runtime, so runtime must be declared before it, and
    // the clock before runtime.
    Engine::GameObject& label = runtime.Scenes().CreateScene("Bootstrap").CreateObject("txtConnection");
};

TEST_F(LocalizedTextTest, PutsTheTextOfItsKeyIntoTheTextFieldWhenItStarts) {
    auto& text = label.AddComponent<Engine::Text>();
    auto& localized = label.AddComponent<LocalizedText>();
    localized.stringToken = "ERROR_OCCURRED";
    localized.Construct(provider);
    // The token and the provider must be set before this first frame, because that is when the
    // component starts and fills the field.
    runtime.RunFrame(0.02);
    EXPECT_EQ(text.text, "Something went wrong");
}

TEST_F(LocalizedTextTest, WithoutAProviderOrATextFieldItDoesNothing) {
    auto& text = label.AddComponent<Engine::Text>();
    text.text = "as built";
    // This one has a text field but never gets a provider, so the field keeps its old text. The
    // second has a provider but no field, and passes if the frame runs through.
    label.AddComponent<LocalizedText>().stringToken = "ERROR_OCCURRED";
    auto& bare = runtime.Scenes().GetSceneByName("Bootstrap")->CreateObject("NoText").AddComponent<LocalizedText>();
    bare.stringToken = "ERROR_OCCURRED";
    bare.Construct(provider);
    runtime.RunFrame(0.02);
    EXPECT_EQ(text.text, "as built");
}

}  // namespace
