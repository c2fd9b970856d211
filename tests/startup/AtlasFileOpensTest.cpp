// A boot reads each atlas file once: the app's atlas frames, the boot preload of the "Atlas"
// group and the atlas loader's sprite requests share one decode of each frame list and picture.
// The opens are counted by the kernel (inotify) on a copy of the shipped content.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "data/records/StoreState.h"
#include "framework/data/ISaveManager.h"
#include "platform/content/ContentSystem.h"
#include "platform/di/Container.h"
#include "platform/di/SceneContextRunner.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Texture.h"
#include "startup/App.h"
#include "support/QuietLog.h"
#include "support/TempFolder.h"
#include "ui/PrivacyPolicyNewView.h"

namespace fs = std::filesystem;

namespace {

// Every open of a file in one folder (and, when asked, in the folders under it), by file name
// (by its path below the folder for a file in a subfolder), from when it is made.
class FileOpens {
public:
    explicit FileOpens(const fs::path& folder, bool subfolders = false) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (fd_ < 0) return;
        watch_ = Watch(folder, "");
        if (!subfolders) return;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_directory() && Watch(entry.path(), fs::relative(entry.path(), folder).string() + "/") < 0)
                watch_ = -1;
    }
    ~FileOpens() {
        if (fd_ >= 0) close(fd_);
    }
    FileOpens(const FileOpens&) = delete;
    FileOpens& operator=(const FileOpens&) = delete;
    bool Watching() const { return fd_ >= 0 && watch_ >= 0; }

    // The opens since the last call.
    std::map<std::string, int> Take() {
        std::map<std::string, int> opens;
        alignas(inotify_event) char buffer[16 * (sizeof(inotify_event) + NAME_MAX + 1)];
        for (ssize_t n; (n = read(fd_, buffer, sizeof buffer)) > 0;) {
            for (char* p = buffer; p < buffer + n;) {
                auto* e = reinterpret_cast<inotify_event*>(p);
                if (e->mask & IN_Q_OVERFLOW) ADD_FAILURE() << "inotify dropped events";
                if ((e->mask & IN_OPEN) && !(e->mask & IN_ISDIR) && e->len > 0) ++opens[prefixes_[e->wd] + e->name];
                p += sizeof(inotify_event) + e->len;
            }
        }
        return opens;
    }

private:
    int Watch(const fs::path& folder, std::string prefix) {
        const int wd = inotify_add_watch(fd_, folder.c_str(), IN_OPEN);
        if (wd >= 0) prefixes_[wd] = std::move(prefix);
        return wd;
    }

    int fd_;
    int watch_ = -1;
    std::map<int, std::string> prefixes_;  // by watch: the path of its folder below the watched one
};

class AtlasFileOpens : public ::testing::Test {
protected:
    TestSupport::TempFolder tmp{"atlas-opens"};
    fs::path content = tmp / "content";

    void SetUp() override {
        TestSupport::SetLogQuiet(true);
        fs::copy(PF_CONTENT_DIR, content, fs::copy_options::recursive);
    }
    void TearDown() override { TestSupport::SetLogQuiet(false); }

    // Boots to the first island, giving consent when the privacy panel asks for it; `inspect`
    // sees the app there.
    void BootToIsland(const std::function<void(Pebblefen::Startup::App&)>& inspect = {}) {
        Pebblefen::Startup::AppOptions o;
        o.headless = true;
        o.dataDir = (tmp / "data").string();
        o.contentDir = content.string();
        o.fixedDt = 1.0 / 60;
        Pebblefen::Startup::App app(o);
        auto& scenes = app.GetRuntime().Scenes();
        bool consent = false;
        for (int i = 0; i < 3000 && !scenes.GetSceneByName("GameHub"); ++i) {
            app.Step(1);
            auto* global = app.Contexts().ContainerOf("Preloader");
            if (global && !consent && scenes.FindByPath("Canvas/PrivacyPanel/btnOk")) {
                auto view = global->Resolve<Pebblefen::Ui::PrivacyPolicyNewView>();
                view->AgeToggle.Set(true);
                view->OnAgeToggle();
                view->PolicyToggle.Set(true);
                view->OnPrivacyPolicyToggle();
                view->OkButton();
                consent = true;
            }
        }
        ASSERT_NE(scenes.GetSceneByName("GameHub"), nullptr);
        app.Step(60);  // the island's first second: its sprite requests answer
        if (inspect) inspect(app);
    }

    void ExpectEachAtlasFileOnce(const std::map<std::string, int>& opens, const char* boot) {
        int atlases = 0;
        for (const auto& entry : fs::directory_iterator(content / "Art")) {
            const std::string name = entry.path().filename().string();
            const bool frameList = name.size() > 11 && name.ends_with(".atlas.yaml");
            if (!frameList && entry.path().extension() != ".png") continue;
            atlases += frameList;
            auto it = opens.find(name);
            // The one picture whose pixels a headless boot reads, the loading icon's sheet (the icon
            // copies its frames out of it), is opened for its header and then for its pixels.
            const int expected = name == "LoadingSpinnerSheet.png" ? 2 : 1;
            EXPECT_EQ(it == opens.end() ? 0 : it->second, expected) << name << " in the " << boot << " boot";
        }
        EXPECT_GE(atlases, 3) << "the shipped atlases";
    }
};

TEST_F(AtlasFileOpens, AFirstAndAReturningBootOpenEachAtlasFileOnce) {
    FileOpens opens(content / "Art");
    ASSERT_TRUE(opens.Watching()) << "inotify is unavailable";
    BootToIsland([&](Pebblefen::Startup::App& app) {
        // The one cache every loader decodes through, as the services get it.
        auto decoded = app.Contexts().App().Resolve<Engine::DecodeCache>();
        EXPECT_EQ(decoded.get(), &app.Contexts().App().Resolve<Engine::ContentSystem>()->Decoded());
        EXPECT_EQ(decoded->Decodes<Engine::Texture>(content / "Art" / "MergeTiles.png"), 1u);
        EXPECT_GE(decoded->LiveCount(), 6u) << "three atlases and their pictures, held";
    });
    ExpectEachAtlasFileOnce(opens.Take(), "first");
    BootToIsland();
    ExpectEachAtlasFileOnce(opens.Take(), "returning");
}

// The data assets the boot preloads are read again by the definition loader, which checks them
// with everything else, and the story data by the user interface's tasks: each takes the
// preload's parse (or its text, for a file preloaded as text), so a returning boot opens each
// data file once, in every folder under Data. The same holds for the templates and scenes: a
// template built again is copied from its first parse.
TEST_F(AtlasFileOpens, AReturningBootOpensEachDataFileTemplateAndSceneOnce) {
    BootToIsland();
    FileOpens data(content / "Data", /*subfolders=*/true), templates(content / "Templates", true),
        scenes(content / "Scenes", true);
    ASSERT_TRUE(data.Watching() && templates.Watching() && scenes.Watching()) << "inotify is unavailable";
    BootToIsland([](Pebblefen::Startup::App& app) {
        auto system = app.Contexts().ContainerOf("Preloader")->Resolve<Engine::ContentSystem>();
        std::size_t parsed = 0;
        for (const auto& entry : system->Catalog().Entries()) {
            if (entry.type != Engine::ContentType::Template) continue;
            const std::size_t parses = system->TemplateParses(entry.address);
            parsed += parses;
            EXPECT_LE(parses, 1u) << entry.address << " is parsed again";
        }
        EXPECT_GE(parsed, 10u) << "the templates the boot builds";
    });
    const auto seen = data.Take();
    for (const char* file : {"GameData.yaml", "CurrencyData.yaml", "MergeTilesAtlasMapping.yaml",
                             "StoryDataLoader.yaml", "Yaml/TileConfig.yaml", "Yaml/UsernameConfig.yaml"})
        EXPECT_TRUE(seen.count(file)) << file << " is read by the boot";
    for (const auto& [file, count] : seen) EXPECT_EQ(count, 1) << "Data/" << file;
    const auto builtFrom = templates.Take();
    EXPECT_GE(builtFrom.size(), 10u) << "the templates the boot builds";
    for (const auto& [file, count] : builtFrom) EXPECT_EQ(count, 1) << "Templates/" << file;
    for (const auto& [file, count] : scenes.Take()) EXPECT_EQ(count, 1) << "Scenes/" << file;
}

// The saved records are read once each by a returning boot: one manager per record file, the
// user interface's store record being the app-wide one (two managers would each read the file
// and save over each other's changes).
TEST_F(AtlasFileOpens, AReturningBootReadsEachRecordFileOnce) {
    BootToIsland();
    FileOpens opens(tmp / "data");
    ASSERT_TRUE(opens.Watching()) << "inotify is unavailable";
    BootToIsland([](Pebblefen::Startup::App& app) {
        using StoreSave = Pebblefen::Framework::Data::ISaveManager<Pebblefen::Data::StoreState>;
        auto* global = app.Contexts().ContainerOf("Preloader");
        auto* userInterface = app.Contexts().ContainerOf("UserInterface");
        ASSERT_TRUE(global && userInterface);
        EXPECT_EQ(userInterface->Resolve<StoreSave>(), global->Resolve<StoreSave>());
    });
    int records = 0;
    for (const auto& [file, count] : opens.Take()) {
        if (!file.ends_with("0.json")) continue;
        ++records;
        EXPECT_EQ(count, 1) << file;
    }
    EXPECT_GE(records, 10) << "the records the boot loads";
}

}  // namespace
