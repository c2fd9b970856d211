// The avatar editor in the booted game: a list still waiting for its parts' ready pictures when
// the player moves on to another tab is void, so the container holds only the newer tab's
// entries once the old pictures arrive.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/DataLoader.h"
#include "platform/di/Container.h"
#include "platform/di/SceneContextRunner.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "social/AvatarCustomizationView.h"
#include "startup/AppTestSupport.h"
#include "support/TempFolder.h"
#include "ui/AtlasAssetLoader.h"
#include "ui/SignalView.h"

namespace {

using Editor = Pebblefen::Social::AvatarCustomizationView;
using Category = Editor::CustomizationCategory;
// Hierarchy path of the editor's object. The test looks it up only once the show signal has been
// fired.
constexpr const char* kView = "UiRoot/PebblefenMvp/UserInterface/Region/AvatarCustomizationView";

class AvatarEditorWiring : public ::testing::Test {
protected:
    TestSupport::TempFolder tmp{"avatar-editor-wiring"};

    Pebblefen::Startup::AppOptions Options() {
        Pebblefen::Startup::AppOptions o;
        o.headless = true;
        o.dataDir = (tmp / "data").string();
        o.fixedDt = 1.0 / 60;
        return o;
    }
    // Names of the entries a player would see, in child order. Inactive children are left out, and
    // an editor without an items parent gives an empty list rather than a failure.
    static std::vector<std::string> Entries(const Editor& editor) {
        std::vector<std::string> names;
        if (auto* items = editor.GetItemsParent())
            for (const auto& child : items->Children())
                if (child->ActiveSelf()) names.push_back(child->Name());
        return names;
    }
};

TEST_F(AvatarEditorWiring, AListStillWaitingForItsPicturesIsVoidOnceTheNextTabIsShown) {
    Pebblefen::Startup::App app(Options());
    ASSERT_TRUE(AppTest::StepUntil(app, [&] { return AppTest::SceneOf(app, "Preloader") != nullptr; }));
    app.Step(2);
    AppTest::AcceptPrivacy(app);
    ASSERT_TRUE(AppTest::StepUntil(app, [&] { return AppTest::SceneOf(app, "GameHub") != nullptr; }));
    app.Step(10);
    auto& global = AppTest::Global(app);
    // The cap gets a ready picture, which loads from its atlas over the next frames.
    auto definitions = global.Resolve<Pebblefen::Data::IDataLoader>();
    // This is a local copy of the definitions, so the new icon counts only once
    // SetAvatarCustomizationData hands it back, which happens before the editor is opened.
    auto avatar = definitions->AvatarCustomizationData();
    auto* hats = avatar.Cosmetics.Find("hat_front");
    ASSERT_TRUE(hats && hats->Items);
    hats->Items->Find("hat_front_cap")->PreviewIcon = "hat_front_cap";
    definitions->SetAvatarCustomizationData(avatar);

    auto& game = *app.Contexts().ContainerOf("GameStart");
    game.Bus().Fire(Pebblefen::Ui::SignalView::ShowViewSignal{
        .ViewToShow = Pebblefen::Ui::ViewType::Named("AvatarCustomizationView"), .OverlayClickClosesView = false});
    Editor* editor = nullptr;
    // The pointer is looked up afresh at each step and stays null while the object is missing or
    // inactive, so the wait can't end on a view that isn't shown yet.
    ASSERT_TRUE(AppTest::StepUntil(app, [&] {
        auto* object = app.GetRuntime().Scenes().FindByPath(kView);
        editor = object && object->ActiveInHierarchy() ? object->GetComponent<Editor>() : nullptr;
        return editor != nullptr;
    }));
    app.Step(5);
    ASSERT_EQ(editor->Mode(), Editor::ItemMode::Style);

    std::shared_ptr<Pebblefen::Ui::AtlasAssetLoader> atlases;
    // Not every scene need have a container or know the loader. The first of the three that
    // resolves it wins, and the !atlases check keeps the later ones from replacing it.
    for (const char* scene : {"Preloader", "UserInterface", "GameStart"})
        if (auto* c = app.Contexts().ContainerOf(scene); c && !atlases)
            atlases = c->TryResolve<Pebblefen::Ui::AtlasAssetLoader>();
    ASSERT_TRUE(atlases);
    // The cache is emptied right before the hats are shown. A cap picture still cached from
    // earlier could let their list finish at once, and nothing would be left waiting.
    atlases->ClearCache();
    editor->ShowCategory(Category::hat_front, true);
    ASSERT_TRUE(editor->IsBuildingList()) << "the hats wait for the cap's picture";
    // No frame is stepped between the two tabs, so the hats' list is still unfinished when the
    // tops are asked for. The tops are read straight after the call, so their list has to be
    // complete by the time it returns.
    editor->ShowCategory(Category::clothes_top, true);
    const auto tops = Entries(*editor);
    EXPECT_EQ(tops, (std::vector<std::string>{"clothes_top_tee_body_a", "clothes_top_scarf_all"}));
    // No pending loads means the picture the hats waited for has arrived. The five frames after
    // that give the woken list its chance to add entries, without which the comparison would prove
    // nothing.
    ASSERT_TRUE(AppTest::StepUntil(
        app, [&] { return atlases->PendingSpriteLoads() == 0; }, 600));
    app.Step(5);
    // Whole lists are compared, so an added hat, a doubled top or a changed order would each fail
    // here.
    EXPECT_EQ(Entries(*editor), tops) << "the hats' list, woken late, adds nothing";
    EXPECT_FALSE(editor->IsBuildingList()) << "choices are taken again";
}

}  // namespace
