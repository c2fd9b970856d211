// Shipped content by address: text, parsed values, paths, groups, scenes and templates.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ContentTestSupport.h"
#include "platform/engine/Runtime.h"

using namespace Engine;
using ContentTest::ContentFixture;
using ContentTest::ErrorOf;
using ContentTest::Fixture;

namespace {

using ContentSystemTest = ContentFixture;

// Looks content up by address through a ContentSystem and checks what comes back, or which error
// names the problem. Tests that only read the fixture pack use `content`, which the fixture builds
// over the shipped folder. Tests that rewrite files, or that need a system of their own, build a
// local one, over a copy in `tmp` when files change. The kept-parse tests follow a keep-then-take
// order: one reader leaves its text or tree behind, and a later one takes it unless something
// happened in between.
TEST_F(ContentSystemTest, LoadsShippedContentByAddress) {
    EXPECT_TRUE(content->Exists("CdnConfig"));
    EXPECT_EQ(content->LoadText("UIStrings/en"), "HELLO: Hello\n");
    EXPECT_EQ(content->LoadValue("CdnConfig").At("CurrentHost").AsInt(), 0);
    EXPECT_EQ(content->LoadValue("Numbers").At("source").Text(), "shipped");  // JSON
    EXPECT_EQ(content->PathOf("CdnConfig"), Fixture("shipped") / "Config" / "CdnConfig.yaml");
    EXPECT_EQ(content->EntryOf("UIStrings/de").type, ContentType::Text);
    EXPECT_EQ(content->CatalogVersion(), "1");
}

TEST_F(ContentSystemTest, AMissingAddressIsANamedError) {
    EXPECT_FALSE(content->Exists("GameData"));
    const std::string expected = "No content at address 'GameData'";
    // ErrorOf returns an empty string when nothing is thrown, so a lookup that wrongly succeeds
    // fails this comparison too. An exception of another type escapes and fails the test.
    EXPECT_EQ(ErrorOf<ContentError>([&] { content->LoadText("GameData"); }), expected);
    EXPECT_EQ(ErrorOf<ContentError>([&] { content->LoadValue("GameData"); }), expected);
    EXPECT_EQ(ErrorOf<ContentError>([&] { content->PathOf("GameData"); }), expected);
}

TEST_F(ContentSystemTest, DownloadableContentIsNotServedBeforeItIsDownloaded) {
    // Exists answers for what the catalog lists, not for what is on disk, so it is true here
    // although the load below is refused.
    EXPECT_TRUE(content->Exists("Levels"));
    EXPECT_EQ(ErrorOf<ContentError>([&] { content->LoadText("Levels"); }),
              "Content at address 'Levels' is not downloaded (download its group: Levels)");
}

TEST_F(ContentSystemTest, GroupsListTheirAddressesInCatalogOrder) {
    // The order is the catalog's, not alphabetical. UIStrings/en is in this group and in
    // UIStrings, so one address can belong to several groups.
    EXPECT_EQ(content->AddressesInGroup("Preload"),
              (std::vector<std::string>{"Scenes/Boot", "CdnConfig", "UIStrings/en"}));
    EXPECT_EQ(content->AddressesInGroup("UIStrings"), (std::vector<std::string>{"UIStrings/en", "UIStrings/de"}));
    // An unknown group gives an empty list, while an unknown address throws.
    EXPECT_TRUE(content->AddressesInGroup("Nobody").empty());
}

TEST_F(ContentSystemTest, ScenesLoadByNameOrAddressAndTemplatesByAddress) {
    EXPECT_EQ(content->LoadScene("Boot").GetString("scene"), "Boot");
    EXPECT_EQ(content->LoadScene("Scenes/Boot").GetString("scene"), "Boot");
    EXPECT_EQ(content->LoadScene("Options").GetString("scene"), "Options");  // found by scanning Scenes/
    // The file's own `scene` field need not match the last part of its address: Start holds
    // "IslandStart".
    EXPECT_EQ(content->LoadScene("Scenes/Island/Start").GetString("scene"), "IslandStart");
    EXPECT_EQ(content->LoadTemplate("Templates/Panels/Dialog").GetString("name"), "Dialog");
    EXPECT_EQ(content->EntryOf("Templates/Button").type, ContentType::Template);
}

TEST_F(ContentSystemTest, SceneAndTemplateLookupsNameWhatIsWrong) {
    // A bare name is matched against the last part of scene addresses. Two scenes end in Start, so
    // neither is picked and the message lists both addresses.
    EXPECT_EQ(ErrorOf<ContentError>([&] { content->LoadScene("Start"); }),
              "Scene name 'Start' is ambiguous (Scenes/Island/Start, Scenes/Tutorial/Start): load it by address");
    EXPECT_EQ(ErrorOf<ContentError>([&] { content->LoadScene("Preloader"); }),
              "No scene at address or name 'Preloader'");
    // CdnConfig does exist, but as data. A scene lookup treats that as not found, while the
    // template lookup below names the type it met instead.
    EXPECT_EQ(ErrorOf<ContentError>([&] { content->LoadScene("CdnConfig"); }),
              "No scene at address or name 'CdnConfig'");
    EXPECT_EQ(ErrorOf<ContentError>([&] { content->LoadTemplate("CdnConfig"); }),
              "Content at address 'CdnConfig' is data, not a template");
}

TEST_F(ContentSystemTest, TheSceneManagerLoadsScenesAndTemplatesThroughIt) {
    // Install has to come before the load, because it connects the scene manager to this content
    // system.
    content->Install(runtime.Scenes());
    auto op = runtime.Scenes().LoadScene("Boot");
    // The load finishes while frames run. One frame is enough here, and the operation's result is
    // read only afterwards.
    runtime.RunFrame(0.02);
    ASSERT_TRUE(op->Succeeded()) << op->error;
    EXPECT_NE(runtime.Scenes().FindByPath("Canvas/btnRetry/Label"), nullptr);
    auto& dialog = runtime.Scenes().Instantiate("Templates/Panels/Dialog", nullptr);
    EXPECT_EQ(dialog.Name(), "Dialog");
}

TEST_F(ContentSystemTest, AContentFolderWithoutCatalogStillServesScenes) {
    TestSupport::WriteText(tmp / "bare/Scenes/Only.yaml", "scene: Only\nobjects: []\n");
    // Built without the web requests argument: with no catalog there is nothing to fetch.
    ContentSystem bare(tmp / "bare", files);
    EXPECT_EQ(bare.LoadScene("Only").GetString("scene"), "Only");
    EXPECT_EQ(bare.CatalogVersion(), "0");
    EXPECT_EQ(bare.GetDownloadSize("Preload"), 0u);
    // Downloading a group that nobody lists has already succeeded when the call returns, with no
    // frame pumped.
    EXPECT_TRUE(bare.DownloadGroup("Preload")->Succeeded());
}

TEST_F(ContentSystemTest, ABrokenShippedCatalogNamesFileAndLine) {
    TestSupport::WriteText(tmp / "broken/catalog.yaml",
                           "version: 1\nentries:\n  A: {path: a.txt}\n  B: {path: ../b.txt}\n");
    ContentSystem broken(tmp / "broken", files);
    // The constructor stands outside ErrorOf, so the catalog's error must surface at the first
    // lookup. Entry A is fine, yet asking for it fails, because one bad entry refuses the whole
    // catalog. B is on the fourth line of the text above, hence `:4`.
    EXPECT_EQ(ErrorOf<DataError>([&] { broken.Exists("A"); }),
              "catalog.yaml:4: field 'path': Path '../b.txt' leaves its folder");
}

// A data file read by two readers in one boot is parsed once: the first keeps its tree (or its
// text, when it read the file as text), the second takes it, once, and only while the file is as
// it was when kept.
struct KeptParseCase {
    const char* name;
    void (*between)(Engine::ContentSystem&, const std::filesystem::path& file);  // after keeping
    // Whether the kept text and the kept tree must both still be available after `between` has
    // run.
    bool taken;
};

class ContentSystemKeptParse : public ContentSystemTest, public ::testing::WithParamInterface<KeptParseCase> {};

TEST_P(ContentSystemKeptParse, IsTakenOnceWhileItsFileIsUnchanged) {
    const auto root = tmp / "shipped";
    // The Rewritten case overwrites a file, so each case works on its own copy and the shared
    // fixture stays as it is.
    std::filesystem::copy(Fixture("shipped"), root, std::filesystem::copy_options::recursive);
    Engine::ContentSystem local(root, files, &requests);
    const std::string address = "CdnConfig";
    const Engine::Value parsed = local.LoadValue(address);
    const std::string text = local.LoadText(address);
    local.KeepParsed(address, parsed);
    local.KeepText(address, text);
    // Runs after both keeps and before the first take, the only window in which the file or the
    // kept entries may change.
    GetParam().between(local, root / "Config" / "CdnConfig.yaml");
    auto takenText = local.TakeText(address);
    // An assertion rather than an expectation, so that a wrong outcome ends the test here.
    ASSERT_EQ(takenText.has_value(), GetParam().taken);
    if (takenText) {
        EXPECT_EQ(*takenText, text);
    }
    EXPECT_FALSE(local.TakeText(address)) << "a kept text is handed over once";
    auto taken = local.TakeParsed(address);
    ASSERT_EQ(taken.has_value(), GetParam().taken);
    if (taken) {
        // The tree that is handed over still carries its source mark, relative to the content
        // root, so an error found by the second reader can name the file.
        EXPECT_EQ(taken->Mark().File(), "Config/CdnConfig.yaml");
        EXPECT_EQ(taken->Entries().size(), parsed.Entries().size());
        EXPECT_EQ(taken->GetString("CurrentHost"), "0");
    }
    EXPECT_FALSE(local.TakeParsed(address)) << "a kept tree is handed over once";
}

// Unchanged does nothing in between, so both takes succeed. Rewritten makes the file differ from
// what was kept. Dropped leaves the file alone and makes the system forget, so both takes come
// back empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContentSystemKeptParse,
    ::testing::Values(KeptParseCase{"Unchanged", [](Engine::ContentSystem&, const std::filesystem::path&) {}, true},
                      KeptParseCase{"Rewritten",
                                    [](Engine::ContentSystem&, const std::filesystem::path& file) {
                                        // The temporary stream truncates the file and closes it at
                                        // the end of this statement, so the new text is on disk
                                        // before the first take.
                                        std::ofstream(file) << "# rewritten since\n";
                                    },
                                    false},
                      KeptParseCase{"Dropped",
                                    [](Engine::ContentSystem& c, const std::filesystem::path&) { c.DropKeptParses(); },
                                    false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(ContentSystemTest, NothingIsTakenThatWasNotKept) {
    Engine::ContentSystem local(Fixture("shipped"), files, &requests);
    EXPECT_FALSE(local.TakeParsed("CdnConfig"));
    // Taking from an address the catalog does not list gives nothing instead of throwing, unlike
    // LoadText and LoadValue.
    EXPECT_FALSE(local.TakeParsed("NoSuchAddress"));
    EXPECT_FALSE(local.TakeText("CdnConfig"));
    EXPECT_FALSE(local.TakeText("NoSuchAddress"));
}

// Once the definitions are loaded nobody takes a kept tree: a data asset loaded later keeps none.
TEST_F(ContentSystemTest, NothingIsKeptOnceTheKeptParsesAreDropped) {
    Engine::ContentSystem local(Fixture("shipped"), files, &requests);
    // Nothing has been kept at this point. The call therefore has to turn off later keeping, not
    // just clear what is there.
    local.DropKeptParses();
    local.KeepParsed("CdnConfig", local.LoadValue("CdnConfig"));
    local.KeepText("CdnConfig", local.LoadText("CdnConfig"));
    EXPECT_FALSE(local.TakeParsed("CdnConfig"));
    EXPECT_FALSE(local.TakeText("CdnConfig"));
}

// A pool of tiles or a list of rows instantiates one template many times: its file is parsed
// once and copied from then on, until the file changes.
TEST_F(ContentSystemTest, ATemplateUsedAgainIsCopiedUntilItsFileChanges) {
    const auto root = tmp / "shipped";
    std::filesystem::copy(Fixture("shipped"), root, std::filesystem::copy_options::recursive);
    Engine::ContentSystem local(root, files, &requests);
    const std::string dialog = "Templates/Panels/Dialog";
    for (int i = 0; i < 5; ++i) EXPECT_EQ(local.LoadTemplate(dialog).GetString("name"), "Dialog");
    // Five loads but one parse: the first load parses and the other four get copies.
    EXPECT_EQ(local.TemplateParses(dialog), 1u);

    std::ofstream(root / "Templates" / "Panels" / "Dialog.yaml") << "name: Changed dialog\n";
    // The first load after the rewrite must notice the change and parse again. The two after it
    // are copies of the new tree, so the count goes from 1 to 2, not to 4.
    EXPECT_EQ(local.LoadTemplate(dialog).GetString("name"), "Changed dialog");
    EXPECT_EQ(local.LoadTemplate(dialog).GetString("name"), "Changed dialog");
    EXPECT_EQ(local.LoadTemplate(dialog).GetString("name"), "Changed dialog");
    EXPECT_EQ(local.TemplateParses(dialog), 2u);

    // What a caller does to its copy stays its own.
    Value mine = local.LoadTemplate(dialog);
    // Overwrites the caller's value completely. If it shared state with the stored template, the
    // next load would lose its name.
    mine = Value();
    EXPECT_EQ(local.LoadTemplate(dialog).GetString("name"), "Changed dialog");
}

}  // namespace
