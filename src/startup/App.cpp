#include "startup/App.h"

#include "platform/audio/SdlMixerDevice.h"
#include "platform/audio/SilentAudioDevice.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

#include "data/BuildingId.h"
#include "data/RandomUtil.h"
#include "data/offers/OfferTypes.h"
#include "debug/DebugMenuSwitch.h"
#include "debug/testing/TestScenario.h"
#include "framework/core/Guid.h"
#include "framework/core/IStoreProvider.h"
#include "framework/ui/AddressableAssetLoader.h"
#include "framework/ui/AssetLoadQueue.h"
#include "framework/ui/SpriteAtlas.h"
#include "platform/async/Scheduler.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/backend/ActiveEventsFeed.h"
#include "platform/backend/AdNetworkSdk.h"
#include "platform/backend/CallableRegistry.h"
#include "platform/backend/CollectionHistoryFeed.h"
#include "platform/backend/DocumentServer.h"
#include "platform/backend/DuelMatches.h"
#include "platform/backend/EventLeaderboards.h"
#include "platform/backend/GameServicePlatform.h"
#include "platform/backend/IAuthentication.h"
#include "platform/backend/IBackendInfo.h"
#include "platform/backend/IDocumentDatabase.h"
#include "platform/backend/IFunctions.h"
#include "platform/backend/IStorage.h"
#include "platform/backend/LocalAppStore.h"
#include "platform/backend/LocalBackend.h"
#include "platform/backend/LocalStorage.h"
#include "platform/backend/SocialDirectory.h"
#include "platform/base/Log.h"
#include "platform/base/Value.h"
#include "platform/content/ContentSystem.h"
#include "platform/di/SceneContextRunner.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/AppFiles.h"
#include "platform/engine/DeviceInfo.h"
#include "platform/engine/InAppReview.h"
#include "platform/engine/InstalledApps.h"
#include "platform/engine/LocalNotifications.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/ProcessJournal.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/UrlOpener.h"
#include "platform/engine/WebRequests.h"
#include "platform/tween/Timers.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Display.h"
#include "platform/ui/ShareSheet.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/SystemPointer.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "purchases/BuyShopOfferCommand.h"
#include "purchases/PurchaseGranter.h"
#include "purchases/PurchaseHandler.h"
#include "purchases/framework/PurchaseProductCommand.h"
#include "purchases/framework/Purchases.h"
#include "rewards/IShops.h"
#include "shop/PackSignals.h"
#include "startup/AdCardScreen.h"
#include "startup/DebugAutomationCommands.h"
#include "startup/GameAutomationHost.h"
#include "startup/ResearchAutomationCommand.h"
#include "startup/TravelAutomationCommands.h"
#include "startup/TravelListAutomationCommand.h"

#ifndef PF_DEFAULT_CONTENT_DIR
#define PF_DEFAULT_CONTENT_DIR "content"
#endif
#ifndef PF_VERSION
#define PF_VERSION "0.0.0"
#endif

namespace Pebblefen::Startup {
namespace {
Engine::RuntimeOptions RuntimeOptionsFor(const AppOptions& o) {
    Engine::RuntimeOptions r;
    r.fixedFrameDelta = o.fixedDt;
    return r;
}

Engine::DisplayOptions DisplayOptionsFor(const AppOptions& o) {
    Engine::DisplayOptions d;
    d.headless = o.headless;
    d.width = o.width;
    d.height = o.height;
    d.vsync = !o.headless;
    return d;
}

// The program owns these; containers only lend them out.
template <class T>
std::shared_ptr<T> Lend(T& object) {
    return std::shared_ptr<T>(std::shared_ptr<void>(), &object);
}

// The log prints what the options ask for from the program's first line on.
AppOptions WithLogFilter(AppOptions options) {
    Engine::Log::SetFilter(options.logLevel);
    return options;
}

// The game's time: the system's, or, for a repeatable run (--clock), one that starts at a chosen
// moment and moves by each frame's step, so that what a script sees of timers does not depend on
// the machine's speed or on when it runs.
class AppClock final : public Engine::IClock {
public:
    explicit AppClock(const AppOptions& o) {
        if (!o.steppedClock) return;
        stepped_.emplace(o.clockStart ? Engine::UtcTime(std::chrono::seconds(*o.clockStart)) : LastRunsEnd(o));
    }
    double MonotonicSeconds() const override {
        return stepped_ ? stepped_->MonotonicSeconds() : system_.MonotonicSeconds();
    }
    Engine::UtcTime UtcNow() const override { return stepped_ ? stepped_->UtcNow() : system_.UtcNow(); }
    // A frame's step, before the frame runs.
    void Step(double seconds) {
        if (stepped_) stepped_->Advance(seconds);
    }
    // While the player is away: the time of day moves on, the frames' time does not (no frame
    // ran), so nothing sees one long frame.
    bool Skip(double seconds) {
        if (!stepped_) return false;
        stepped_->SetUtc(stepped_->UtcNow() +
                         std::chrono::duration_cast<Engine::UtcTime::duration>(std::chrono::duration<double>(seconds)));
        return true;
    }

private:
    // "continue": where the newest run on the data folder ended, as its journal tells; a folder
    // no run has ended in starts now.
    static Engine::UtcTime LastRunsEnd(const AppOptions& o) {
        const auto dataDir = o.dataDir.empty() ? Engine::AppFiles::DefaultDataDir() : std::filesystem::path(o.dataDir);
        const auto ended = Engine::ProcessJournal::EndedIn(dataDir / Engine::ProcessJournal::FolderName);
        if (!ended || ended->empty()) return Engine::SystemClock().UtcNow();
        return Engine::UtcTime(std::chrono::milliseconds(ended->front().endedMs));
    }
    Engine::SystemClock system_;
    std::optional<Engine::ManualClock> stepped_;
};

std::string ReadScript(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read script '" + path + "'");
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
}  // namespace

// Members in the order they are built; they are torn down in reverse.
struct App::Impl {
    AppOptions options;
    AppClock clock;
    Engine::SystemClock wallClock;  // the window's pacing and the script's waits
    Engine::Runtime runtime;
    Engine::AppFiles files;
    // Started before the services and ended after them: it tells the next run how this one ended.
    Engine::ProcessJournal journal;
    std::optional<int> exitCode;  // the code Run returns
    Engine::Preferences preferences;
    Engine::DeviceInfo device;
    Engine::WebRequests web;
    Engine::LocalNotifications notifications;
    Engine::InAppReview review;
    Engine::InstalledApps installedApps;
    Engine::ContentSystem content;
    Engine::SpriteLibrary sprites;
    Engine::UiSystem ui;
    Engine::Display display;
    GameAutomationHost host;
    Engine::Timers timers;
    Engine::Tweener tweener;
    Engine::SystemPointer pointer;  // the mouse pointer's image in a window
    Backend::LocalBackend backend;
    std::unique_ptr<Backend::ActiveEventsFeed> eventFeed;           // the backend's "getActiveEventsV3"
    std::unique_ptr<Backend::SocialDirectory> socialDirectory;      // seed players, names, friend handouts
    std::unique_ptr<Backend::EventLeaderboards> eventLeaderboards;  // "updateEventScore", groups and bots
    std::unique_ptr<Backend::DuelMatches> duelMatches;              // the duel form of "updateEventScore"
    // The backend's "getCollectionHistory".
    std::unique_ptr<Backend::CollectionHistoryFeed> collectionHistory;
    // The app store the game buys through, keeping its orders beside the backend's server files.
    std::unique_ptr<Backend::LocalAppStore> appStore;
    // The card the local ad network plays its ads on (closing itself once watched when headless).
    std::shared_ptr<AdCardScreen> adScreen;
    Framework::Ui::AssetLoadQueue assetLoads;
    Engine::FrameHook assetLoadsHook;
    Framework::Ui::AddressableAssetLoader assetLoader;
    std::unique_ptr<Engine::IUrlOpener> urlOpener;
    std::unique_ptr<Engine::Clipboard> clipboard;
    std::unique_ptr<Engine::CopyingShareSheet> shareSheet;
    std::shared_ptr<Engine::IAudioDevice> audio;
    Engine::SeededRandom random;
    Di::SceneContextRunner contexts;
    std::unique_ptr<Automation::ScriptRunner> script;
    // Held while the sprite library holds their frames, so later loads of them share these.
    std::vector<std::shared_ptr<Framework::Ui::SpriteAtlas>> atlases;
    bool started = false;
    // The load of the first scene, and of the Error scene in its place, until each is done.
    std::shared_ptr<Engine::SceneOperation> firstScene;
    std::shared_ptr<Engine::SceneOperation> errorScene;

    void RunFrame() {
        if (options.fixedDt) clock.Step(*options.fixedDt);
        runtime.RunFrame();
        CheckFirstScene();
    }
    void Start() {
        if (started) return;
        started = true;
        firstScene = runtime.Scenes().LoadScene(options.firstScene);
    }
    // A first scene that can't be built leaves nothing on screen: a headless run ends with the
    // reason and a non-zero exit code; a window shows the Error screen instead (and ends the
    // same way should that fail too).
    void CheckFirstScene() {
        auto failed = [](const std::shared_ptr<Engine::SceneOperation>& op) {
            return op && op->isDone && !op->Succeeded();
        };
        if (failed(firstScene)) {
            const std::string reason =
                "the first scene '" + options.firstScene + "' could not be built: " + firstScene->error;
            Engine::Log::Error("App: " + reason);
            firstScene.reset();
            if (options.headless) return Fail(reason);
            errorScene = runtime.Scenes().LoadScene("Error");
        } else if (firstScene && firstScene->isDone) {
            firstScene.reset();
        }
        if (failed(errorScene)) return Fail("the Error scene could not be built either: " + errorScene->error);
        if (errorScene && errorScene->isDone) errorScene.reset();
    }
    void Fail(const std::string& reason) {
        std::fprintf(stderr, "pebblefen: %s\n", reason.c_str());
        errorScene.reset();
        runtime.RequestQuit(App::FirstSceneFailedExitCode);
    }

    // The store imitated (PEBBLEFEN_APP_STORE: "GooglePlay", the default, or "AppleAppStore"), its
    // listings from the content, its folder under the backend's server folder.
    std::unique_ptr<Backend::LocalAppStore> MakeAppStore() {
        const auto listings = content.ContentRoot() / "Data" / "IAP" / "StoreListings.yaml";
        const Engine::Value tree =
            std::filesystem::exists(listings) ? Engine::LoadYamlFile(listings.string()) : Engine::Value();
        return std::make_unique<Backend::LocalAppStore>(
            runtime.Scheduler(), Backend::LocalAppStore::ChooseStore({}, std::getenv(Backend::LocalAppStore::Variable)),
            backend.ServerFiles().Path() / Backend::LocalAppStore::FolderName, tree);
    }

    void ShowPaymentSheet(const Backend::StoreProduct& product, std::function<void(Backend::PaymentChoice)> answer) {
        auto& sheet = runtime.Scenes().Instantiate("Templates/AppStore/PaymentSheet", nullptr);
        auto set = [&sheet](const char* path, const std::string& text) {
            if (auto* o = sheet.Find(path))
                if (auto* t = o->GetComponent<Engine::Text>()) t->text = text;
        };
        set("Sheet/Store", appStore->IsApple() ? "App Store" : "Google Play");
        set("Sheet/Title", product.title);
        set("Sheet/Description", product.description);
        set("Sheet/Price", product.priceText);
        auto answered = std::make_shared<bool>(false);
        auto wire = [&](const char* path, Backend::PaymentChoice choice) {
            auto* button = sheet.Find(path) ? sheet.Find(path)->GetComponent<Engine::Button>() : nullptr;
            if (!button) return;
            button->onClick.AddListener([this, &sheet, answered, answer, choice] {
                if (*answered) return;
                *answered = true;
                const auto reply = answer;  // the sheet and this listener go with it
                runtime.Destroy(sheet);
                reply(choice);
            });
        };
        wire("Sheet/btnPay", Backend::PaymentChoice::Pay);
        wire("Sheet/btnCancel", Backend::PaymentChoice::Cancel);
        wire("Sheet/btnLater", Backend::PaymentChoice::Later);
    }

    // The automation commands of the local ad network: "ad-next OUTCOME [SECONDS]" scripts the
    // next ad load (watched, skipped, load-fails, not-ready, display-fails; SECONDS its length),
    // "ad-close" closes the ad on screen as the player's close button does.
    bool DriveAds(const std::string& name, const std::string& argument, std::string& error) {
        std::shared_ptr<Backend::AdNetworkSdk> network;
        for (auto* c : contexts.SceneContainers())
            if ((network = c->TryResolve<Backend::AdNetworkSdk>())) break;
        if (!network) return error = "the ad network is not bound yet", false;
        if (name == "ad-close") {
            if (!network->CloseShownAd()) return error = "no ad is showing", false;
            return true;
        }
        if (name == "ad-next") {
            Backend::AdScript next;
            const auto space = argument.find(' ');
            if (!Backend::TryParse(argument.substr(0, space), next.outcome))
                return error = "unknown ad outcome '" + argument + "'", false;
            if (space != std::string::npos) next.watchSeconds = std::stod(argument.substr(space + 1));
            network->QueueScript(next);
            return true;
        }
        return error = "unknown ad command '" + name + "'", false;
    }

    // The automation step "store ACTION [ARGUMENT]": start the store, buy a product through the
    // store layer, or script what the store does next.
    bool DriveStore(const std::string& action, const std::string& argument, std::string& error) {
        using Kind = Backend::LocalAppStore::Outcome::Kind;
        auto find = [this]<class T>(std::shared_ptr<T>& out) {
            for (auto* c : contexts.SceneContainers())
                if (auto found = c->TryResolve<T>()) {
                    out = found;
                    return true;
                }
            return false;
        };
        if (action == "start") {
            std::shared_ptr<Framework::Core::IStoreProvider> store;
            if (!find(store)) return error = "the store layer is not bound yet", false;
            store->Init();
            return true;
        }
        if (action == "buy") {
            std::shared_ptr<Purchases::Purchases> purchases;
            std::shared_ptr<Purchases::IPurchaseProductCommand> command;
            if (!find(purchases) || !find(command)) return error = "the store layer is not bound yet", false;
            const auto catalog = purchases->GetCatalog();
            if (!catalog || !purchases->IsCatalogReady()) return error = "the store's catalog is not ready", false;
            for (const auto& item : *catalog)
                if (item->ProductId() == argument) {
                    command->Invoke(*item, Framework::Core::Guid::NewGuid().ToString());
                    return true;
                }
            return error = "the store sells no '" + argument + "'", false;
        }
        // The three roads of the purchase pipeline: an offer bought with money as its view buys
        // it, a pack granted without the store, and a currency pack of the gem shop.
        if (action == "offer" || action == "apply") {
            std::shared_ptr<Purchases::PurchaseGranter> granter;
            std::shared_ptr<Di::SignalBus> bus;
            if (!find(granter) || !find(bus)) return error = "the purchase pipeline is not bound yet", false;
            const auto* pack = granter->FindPack(Purchases::PendingPurchaseType::Offer, argument);
            if (!pack) return error = "no pack '" + argument + "'", false;
            if (action == "apply") return bus->Fire(Shop::ApplyPackSignal{pack, "None"}), true;
            if (!pack->IsSoldInStore()) return error = "pack '" + argument + "' is not sold in the store", false;
            const bool isRolling = granter->IsRollingEntry(pack);
            bus->Fire(Shop::ShopOfferPurchaseSignal{
                pack->CatalogId, pack, [argument] { Engine::Log::Info("[Automation] offer " + argument + " granted"); },
                isRolling ? Shop::OfferPurchaseType::RollingOffer : Shop::OfferPurchaseType::Offer});
            return true;
        }
        if (action == "currency") {
            std::shared_ptr<Purchases::Purchases> purchases;
            std::shared_ptr<Purchases::IPurchaseProductCommand> command;
            std::shared_ptr<Purchases::PurchaseHandler> handler;
            std::shared_ptr<Purchases::BuyShopOfferCommand> offers;
            if (!find(purchases) || !find(command) || !find(handler) || !find(offers))
                return error = "the purchase pipeline is not bound yet", false;
            Purchases::PurchaseData::Id sku{};
            const auto tag =
                Purchases::TryParse(argument, sku) ? Purchases::PurchaseGranter::CategoryTagFor(sku) : std::nullopt;
            if (!tag) return error = "'" + argument + "' is no gem shop pack", false;
            const auto catalog = purchases->GetCatalog();
            if (!catalog || !purchases->IsCatalogReady()) return error = "the store's catalog is not ready", false;
            for (const auto& item : *catalog)
                if (item->PurchaseId() == sku) {
                    offers->ShowProcessing();
                    const auto ledgerId = handler->BeginPurchase(Purchases::PendingPurchaseType::Sku, sku,
                                                                 "Shop:GemShop|" + *tag + "|" + argument);
                    command->Invoke(*item, ledgerId);
                    return true;
                }
            return error = "the store sells no '" + argument + "'", false;
        }
        if (action == "fail") {
            Backend::StoreFailureReason reason = Backend::StoreFailureReason::Unknown;
            if (!Backend::TryParse(argument, reason)) return error = "no failure reason '" + argument + "'", false;
            appStore->Script({Kind::Fail, reason, {}});
            return true;
        }
        if (action == "defer") return appStore->Script({Kind::Defer, {}, {}}), true;
        if (action == "silent") return appStore->Script({Kind::Silent, {}, {}}), true;
        if (action == "deliver") return appStore->Script({Kind::DeliverOther, {}, argument}), true;
        if (action == "untagged") return appStore->Script({Kind::Untagged, {}, {}}), true;
        if (action == "twice") return appStore->Script({Kind::Twice, {}, {}}), true;
        if (action == "release") return appStore->ReleaseSilent(), true;
        if (action == "disconnect")
            return appStore->FailNextConnect(argument.empty() ? "disconnected" : argument), true;
        if (action == "fetch-fail") {
            if (argument == "purchases")
                appStore->FailNextPurchasesFetch("ServiceUnavailable");
            else
                appStore->FailNextProductFetch("ProductUnavailable");
            return true;
        }
        error = "no store action '" + action + "'";
        return false;
    }

    // Sounds play through SDL_mixer in a window; a headless run (or a machine without audio
    // output) gets the silent device, which reads and checks the clips all the same.
    std::shared_ptr<Engine::IAudioDevice> ChooseAudio() {
        auto resolve = [this](const std::string& address) { return content.PathOf(address); };
        if (!options.headless) {
            auto mixer = std::make_shared<Engine::SdlMixerDevice>(resolve);
            std::string error;
            if (mixer->Open(&error)) return mixer;
            Engine::Log::Warning("[Audio] No sound output (" + error + "): sounds are silent");
        }
        return std::make_shared<Engine::SilentAudioDevice>(resolve, [this] { return runtime.GetTime().time; });
    }

    // Scenes name atlas frames as "<atlas address>/<frame>" ("Atlas/World/island_1").
    void AddAtlasFrames() {
        Engine::Guarded("App: atlas frames", [this] {
            for (const auto& address : content.AddressesInGroup("Atlas")) {
                auto atlas = Framework::Ui::SpriteAtlas::Load(content.PathOf(address), address, &content.Decoded());
                for (const auto& name : atlas->SpriteNames()) sprites.Add(address + "/" + name, atlas->GetSprite(name));
                atlases.push_back(std::move(atlas));
            }
        });
    }
    ~Impl() {
        journal.SetExitCode(exitCode.value_or(runtime.ExitCode()));
        // Scenes go first, while the scheduler and the containers their components hold
        // services of are still there: a service may still write its files as it goes.
        runtime.Scenes().UnloadAll();
        // Then the chains still waiting (a task's completion, a view's animation): their frames
        // hold services that hold the app store and the backend, which go before the runtime.
        runtime.Scheduler().Close();
    }
    explicit Impl(AppOptions o)
        : options(WithLogFilter(std::move(o))),
          clock(options),
          runtime(clock, RuntimeOptionsFor(options)),
          files(options.dataDir.empty() ? Engine::AppFiles::DefaultDataDir() : std::filesystem::path(options.dataDir)),
          journal(files.Resolve(Engine::ProcessJournal::FolderName), clock),
          preferences(files),
          device(files, Engine::AppBuild{PF_VERSION, "1"}),
          web(runtime),
          notifications(files, clock, runtime,
                        {.permissionPendingFrames = options.notificationPermissionFrames,
                         .permissionGranted = options.notificationPermissionGranted}),
          review(&files, runtime,
                 {.prepareSucceeds = options.reviewOutcome != "prepare-fails",
                  .launchSucceeds = options.reviewOutcome != "launch-fails"}),
          installedApps(&files),
          content(options.contentDir.empty() ? std::filesystem::path(PF_DEFAULT_CONTENT_DIR)
                                             : std::filesystem::path(options.contentDir),
                  files, &web),
          sprites(
              [this](const std::string& address) -> std::string {
                  try {
                      return content.PathOf(address).string();
                  } catch (const std::exception&) {
                      return {};  // drawn as the missing-art placeholder, reported once
                  }
              },
              &content.Decoded()),
          ui(runtime, sprites),
          display(runtime, ui, DisplayOptionsFor(options)),
          host(ui, display, files.PersistentDataPath()),
          timers(runtime),
          tweener(runtime),
          pointer(!options.headless),
          backend(files, runtime.Scheduler(), clock, {}, options.serverDir),
          assetLoads(content),
          assetLoadsHook(assetLoads.Attach(runtime)),
          assetLoader(assetLoads, clock),
          // A headless run opens no browser or mail program; it keeps the links it was asked for.
          urlOpener(options.headless
                        ? std::unique_ptr<Engine::IUrlOpener>(std::make_unique<Engine::RecordingUrlOpener>())
                        : std::make_unique<Engine::SystemUrlOpener>()),
          clipboard(std::make_unique<Engine::Clipboard>(!options.headless)),
          shareSheet(std::make_unique<Engine::CopyingShareSheet>(*clipboard)),
          random(options.seed ? *options.seed : std::random_device{}()),
          contexts(runtime, {"ProjectInstaller"}) {
        content.Install(runtime.Scenes());
        // The shared files the operators publish (the news feed and its pictures), as content
        // ships them, into the embedded backend's storage where it has none yet.
        backend.StorageServer().PublishMissing(content.ContentRoot() / "Storage");
        // The event schedule the operators keep, which the backend's event feed answers from.
        if (const auto schedule = content.ContentRoot() / "Server" / "EventSchedule.yaml";
            std::filesystem::exists(schedule))
            eventFeed = std::make_unique<Backend::ActiveEventsFeed>(backend.Callables(), schedule, clock);
        else
            Engine::Log::Warning("[Backend] No event schedule at " + schedule.string() + ": the event feed is off");
        // The backend's seed players, name moderation and friend handouts.
        if (const auto seed = content.ContentRoot() / "Server" / "SocialSeed.yaml"; std::filesystem::exists(seed))
            socialDirectory =
                std::make_unique<Backend::SocialDirectory>(backend.Callables(), backend.DocumentsServer(), seed, clock);
        else
            Engine::Log::Warning("[Backend] No social seed at " + seed.string() + ": friends and names are off");
        // The community events' groups, their simulated players and the score uploads.
        if (const auto boards = content.ContentRoot() / "Server" / "EventLeaderboards.yaml";
            std::filesystem::exists(boards))
            eventLeaderboards =
                std::make_unique<Backend::EventLeaderboards>(backend.Callables(), backend.DocumentsServer().Store(),
                                                             boards, clock, eventFeed.get(), &runtime.Scheduler());
        else
            Engine::Log::Warning("[Backend] No leaderboard settings at " + boards.string() +
                                 ": community events get no groups");
        // Duels: their rounds' goals, opponents and score documents.
        if (const auto duels = content.ContentRoot() / "Server" / "DuelMatches.yaml";
            eventLeaderboards && std::filesystem::exists(duels))
            duelMatches = std::make_unique<Backend::DuelMatches>(*eventLeaderboards, backend.DocumentsServer().Store(),
                                                                 duels, clock, &runtime.Scheduler());
        else
            Engine::Log::Warning("[Backend] No duel settings at " + duels.string() + ": duels are not served");
        // The past collection seasons the operators publish.
        if (const auto history = content.ContentRoot() / "Server" / "CollectionHistory.json";
            std::filesystem::exists(history))
            collectionHistory = std::make_unique<Backend::CollectionHistoryFeed>(backend.Callables(), history,
                                                                                 content.ContentRoot() / "Art");
        if (!options.openUrl.empty()) runtime.Application().SetLaunchUrl(options.openUrl);
        host.SetTimeSkip([this](double seconds) { return clock.Skip(seconds); });
        host.SetServerFolder(backend.ServerFiles().Path());
        appStore = MakeAppStore();
        adScreen = std::make_shared<AdCardScreen>(runtime, options.headless);
        // In a window the player answers the store's payment sheet; headless the store pays.
        if (!options.headless)
            appStore->SetPaymentSheet([this](const Backend::StoreProduct& product, auto answer) {
                ShowPaymentSheet(product, std::move(answer));
            });
        host.SetStore([this](const std::string& action, const std::string& argument, std::string& error) {
            return DriveStore(action, argument, error);
        });
        host.SetGameCommands([this](const std::string& name, const std::string& argument, std::string& error) {
            if (name.rfind("ad-", 0) == 0) return DriveAds(name, argument, error);
            if (IsDebugCommand(name)) return RunDebugCommand(contexts, name, argument, error);
            if (name == "research-view") return RunResearchViewCommand(contexts, argument, error);
            if (name == "travel-list") return RunTravelListCommand(contexts, error);
            // A cutscene over the island, as the tutorial's cutscene step will load one.
            if (name == "play-cutscene") {
                runtime.Scenes().LoadScene(argument, Engine::LoadSceneMode::Additive);
                return true;
            }
            // A shop opened as its building's button opens it.
            if (name == "open-shop") {
                Data::BuildingId shop{};
                if (!Data::TryParse(argument, shop)) {
                    error = "no shop '" + argument + "'";
                    return false;
                }
                for (Di::Container* container : contexts.SceneContainers()) {
                    auto shops = container ? container->TryResolve<Rewards::IShops>() : nullptr;
                    if (!shops || !shops->IsOpen(static_cast<int>(shop))) continue;
                    shops->OpenShop(static_cast<int>(shop), "ShopButton");
                    return true;
                }
                error = "the shop " + argument + " is not open";
                return false;
            }
            return RunTravelCommand(contexts, name, argument, error);
        });
        ui.SetSafeInsets(static_cast<float>(options.safeTop), static_cast<float>(options.safeBottom));
        AddAtlasFrames();
        audio = ChooseAudio();
        host.Observe(urlOpener.get(), clipboard.get());
        host.ObservePointer(&pointer);
        contexts.SetHostBindings([this](Di::Container& c) {
            c.Bind<Engine::Runtime>().FromInstance(Lend(runtime));
            c.Bind<Debug::DebugMenuSwitch>().FromInstance(
                std::make_shared<Debug::DebugMenuSwitch>(Debug::DebugMenuSwitch{.BindMenu = options.debugMenu}));
            if (options.testScenario > 0)
                c.Bind<Debug::TestScenario>().FromInstance(std::make_shared<Debug::TestScenario>(
                    Debug::TestScenario{.IsTestingScenario = true, .Number = options.testScenario}));
            c.Bind<Async::Scheduler>().FromInstance(Lend(runtime.Scheduler()));
            c.Bind<Engine::AppFiles>().FromInstance(Lend(files));
            c.Bind<Engine::ProcessJournal>().FromInstance(Lend(journal));
            c.Bind<Engine::Preferences>().FromInstance(Lend(preferences));
            c.Bind<Engine::DeviceInfo>().FromInstance(Lend(device));
            c.Bind<Engine::WebRequests>().FromInstance(Lend(web));
            c.Bind<Engine::LocalNotifications>().FromInstance(Lend(notifications));
            c.Bind<Engine::InAppReview>().FromInstance(Lend(review));
            c.Bind<Engine::InstalledApps>().FromInstance(Lend(installedApps));
            c.Bind<Engine::ContentSystem>().FromInstance(Lend(content));
            c.Bind<Engine::DecodeCache>().FromInstance(Lend(content.Decoded()));
            c.Bind<Engine::SpriteLibrary>().FromInstance(Lend(sprites));
            c.Bind<Engine::UiSystem>().FromInstance(Lend(ui));
            c.Bind<Engine::IPictureUploads>().FromInstance(Lend<Engine::IPictureUploads>(display));
            c.Bind<Engine::Timers>().FromInstance(Lend(timers));
            c.Bind<Engine::Tweener>().FromInstance(Lend(tweener));
            c.Bind<Engine::SystemPointer>().FromInstance(Lend(pointer));
            c.Bind<Engine::IClock>().FromInstance(Lend<Engine::IClock>(clock));
            c.Bind<Engine::IRandomSource>().FromInstance(Lend<Engine::IRandomSource>(random));
            c.Bind<Engine::IUrlOpener>().FromInstance(Lend(*urlOpener));
            c.Bind<Engine::IClipboard>().FromInstance(Lend<Engine::IClipboard>(*clipboard));
            c.Bind<Engine::IShareSheet>().FromInstance(Lend<Engine::IShareSheet>(*shareSheet));
            c.Bind<Engine::IAudioDevice>().FromInstance(audio);
            // The game reaches the backend through these interfaces only.
            c.Bind<Backend::IBackendInfo>().FromInstance(Lend<Backend::IBackendInfo>(backend));
            c.Bind<Backend::IAuthentication>().FromInstance(Lend(backend.Auth()));
            c.Bind<Backend::IFunctions>().FromInstance(Lend(backend.Functions()));
            c.Bind<Backend::ICallableRegistry>().FromInstance(Lend(backend.Callables()));
            c.Bind<Backend::GameServicePlatform>().FromInstance(Lend(backend.GameService()));
            c.Bind<Backend::IStorage>().FromInstance(Lend(backend.Storage()));
            c.Bind<Backend::IDocumentDatabase>().FromInstance(Lend(backend.Documents()));
            c.Bind<Backend::ServerFolder>().FromInstance(Lend(backend.ServerFiles()));
            c.Bind<Backend::LocalAppStore>().FromInstance(Lend(*appStore));
            c.Bind<Backend::IAdScreen>().FromInstance(std::static_pointer_cast<Backend::IAdScreen>(adScreen));
            c.Bind<Backend::SkippedBodies>().FromInstance(Lend(backend.Skipped()));
            if (socialDirectory) c.Bind<Backend::SocialDirectory>().FromInstance(Lend(*socialDirectory));
            c.Bind<Framework::Ui::IAssetLoads>().FromInstance(Lend<Framework::Ui::IAssetLoads>(assetLoads));
            c.Bind<Framework::Ui::AssetLoadQueue>().FromInstance(Lend(assetLoads));
            c.Bind<Framework::Ui::AddressableAssetLoader>().FromInstance(Lend(assetLoader));
            c.Bind<Di::IAssetSource>().FromInstance(Lend<Di::IAssetSource>(assetLoader));
        });
        if (!options.script.empty()) {
            auto steps = Automation::ParseScript(ReadScript(options.script), options.script);
            script = std::make_unique<Automation::ScriptRunner>(runtime, host, wallClock, std::move(steps));
        }
    }
};

App::App(AppOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}

App::~App() = default;

Engine::Runtime& App::GetRuntime() { return impl_->runtime; }

bool App::Screenshot(const std::string& path, std::string& error) { return impl_->display.Screenshot(path, error); }

Di::SceneContextRunner& App::Contexts() { return impl_->contexts; }

void App::Step(std::uint64_t frames) {
    auto& r = impl_->runtime;
    impl_->Start();
    for (std::uint64_t i = 0; i < frames && !r.QuitRequested(); ++i) impl_->RunFrame();
}

int App::Run() {
    auto& r = impl_->runtime;
    impl_->Start();
    std::uint64_t frames = 0;
    // A window keeps to the game's target frame rate; headless runs go as fast as they can.
    const bool paced = !impl_->options.headless;
    const Engine::IClock& clock = impl_->wallClock;
    double frameStart = clock.MonotonicSeconds();
    while (!r.QuitRequested() && (impl_->options.frames == 0 || frames < impl_->options.frames)) {
        impl_->RunFrame();
        ++frames;
        if (paced && r.TargetFrameRate() > 0) {
            const double budget = 1.0 / r.TargetFrameRate();
            const double spent = clock.MonotonicSeconds() - frameStart;
            if (spent < budget) std::this_thread::sleep_for(std::chrono::duration<double>(budget - spent));
        }
        frameStart = clock.MonotonicSeconds();
    }
    r.Application().RaiseQuit();
    if (!impl_->options.screenshot.empty()) {
        std::string error;
        if (!impl_->display.Screenshot(impl_->options.screenshot, error)) {
            std::fprintf(stderr, "pebblefen: screenshot failed: %s\n", error.c_str());
            impl_->exitCode = 1;
            return 1;
        }
    }
    impl_->exitCode = r.ExitCode();
    return r.ExitCode();
}

}  // namespace Pebblefen::Startup
