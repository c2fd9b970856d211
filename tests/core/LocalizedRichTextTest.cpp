// The rich-text form of the localised text, and the table published to the declarative views.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/LocalizedRichText.h"
#include "core/LocalizedTextProvider.h"
#include "core/LocalizedTextResource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/ResourceDictionary.h"
#include "platform/ui/Text.h"

using namespace Pebblefen;

namespace {

// The override settles on German, which is also in the supported list. The list is returned by
// reference, so it has to be a member and not a local.
class Languages final : public Core::ILanguageData {
public:
    const std::vector<Core::Language>& SupportedLanguages() const override { return supported; }
    Core::Language LanguageOverride() const override { return Core::Language::de; }
    bool IsTestModeEnabled() const override { return false; }
    std::vector<Core::Language> supported{Core::Language::en, Core::Language::de};
};

// Fills the string table directly instead of loading a text asset. The device is null, which is
// enough here because the language comes from the override.
std::shared_ptr<Core::LocalizedTextProvider> Provider() {
    auto provider = std::make_shared<Core::LocalizedTextProvider>(std::make_shared<Languages>(), nullptr);
    provider->LocalStrings = {{"NEWS", "Merge <color=#D2553F>roses</color>"}, {"TITLE", "Neuigkeiten"}};
    return provider;
}

TEST(LocalizedRichTextTest, PutsTheTextIntoARichTextField) {
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    auto& scene = runtime.Scenes().CreateScene("Ui");
    auto& object = scene.AddRoot(Engine::GameObject::Create("Label"));
    auto& text = object.AddComponent<Engine::Text>();
    auto& localized = object.AddComponent<Core::LocalizedRichText>();
    localized.stringToken = "NEWS";
    localized.Construct(Provider());
    // Called by hand, since no frame is run in this test. The token is looked up anew on each
    // call, which is why changing it below and calling again changes the field.
    localized.SetText();
    EXPECT_EQ(text.text, "Merge <color=#D2553F>roses</color>");
    EXPECT_TRUE(text.richText);
    localized.stringToken = "MISSING";
    localized.SetText();
    EXPECT_EQ(text.text, "$MISSING$");
}

TEST(LocalizedTextResourceTest, PublishesTheTableUnderTheLanguagesName) {
    auto dictionaries = std::make_shared<Engine::ResourceDictionaries>();
    std::vector<std::string> heard;
    // The observer has to be in place before Initialize publishes, or it would hear nothing. It
    // uses the literal name while the lookup below uses ResourceName, so the test also ties the
    // two together.
    dictionaries->Dictionary("LocalizedText")
        .AddObserver([&](const Engine::ResourceDictionary&, const std::vector<std::string>& keys) { heard = keys; });
    Core::LocalizedTextResource resource(Provider(), dictionaries);
    resource.Initialize();
    const auto* published = dictionaries->Find(Core::LocalizedTextResource::ResourceName);
    ASSERT_TRUE(published);
    EXPECT_EQ(published->SelectedConfiguration(), "de");
    EXPECT_EQ(published->Get("TITLE"), "Neuigkeiten");
    // Each notification overwrites the list, so both keys must arrive in a single one, in this
    // order.
    EXPECT_EQ(heard, (std::vector<std::string>{"NEWS", "TITLE"}));
}

}  // namespace
