#pragma once
// The collection history window (from the settings view): the past seasons the server lists,
// one header per season (season number, title, crystal ball, sets completed or times completed)
// that a tap expands into one row per set (icon, title, artist, shard dots, count); a row's tap
// opens the set panel (the finished art, or the pieces collected so far, and the story replay).
// How far the player got is read from the saved collection record.
//
// The list comes from CollectionHistory (one request however often the window opens); while the
// first one runs the window shows the spinner and "loading", after a failure with nothing shown
// yet the error and Retry. Pictures are asked for lazily: only rows within one viewport height
// of the visible part of the list load their picture, each address once per binding; closing
// the window drops every downloaded picture.
//
// Template fields: "CloseButton", "TitleLabel", "ScrollRect", "ListContainer", "HeaderTemplate"
// (a CollectionHistoryHeaderView), "SetTemplate" (a CollectionHistorySetRowView),
// "LoadingSpinner", "StatusLabel", "RetryButton", "RetryLabel", "SetPanel".
#include <any>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "collections/CollectionHistory.h"
#include "data/records/CollectionState.h"
#include "platform/engine/Ref.h"
#include "ui/binding/BindableList.h"
#include "ui/binding/BindableProperty.h"
#include "ui/binding/BindableSignalView.h"

namespace Engine {
class Image;
class ScrollRect;
class Sprite;
class Text;
}  // namespace Engine
namespace Pebblefen::Core {
class ILocalizedTextProvider;
class ISendAnalyticsCommand;
}  // namespace Pebblefen::Core
namespace Pebblefen::Data {
class GameData;
struct CollectionData;
}  // namespace Pebblefen::Data
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}  // namespace Pebblefen::Framework::Data
namespace Pebblefen::Ui {
class LoadingIconAnimator;
class RemoteSpriteLoader;
}  // namespace Pebblefen::Ui

namespace Pebblefen::Collections {

class CollectionResolver;
class CollectionHistorySetPanel;

// A line that shows one downloadable picture.
class ICollectionHistoryArtRow {
public:
    virtual ~ICollectionHistoryArtRow() = default;
    // The address the line shows or is about to show.
    virtual const std::optional<std::string>& ArtUrl() const = 0;
    // The address still to be asked for; none when nothing is pending.
    virtual std::optional<std::string>& PendingArtUrl() = 0;
    virtual void ApplyArt(std::shared_ptr<Engine::Sprite> sprite) = 0;
};

// The picture state both line kinds keep for their one image.
struct CollectionHistoryArt {
    std::optional<std::string> url, pending;
    // Shows `address` (the placeholder until loaded, the image off without an address); nothing
    // changes when the image shows that very address already, unless `again` (its picture was
    // dropped).
    void Bind(Engine::Image* image, const std::optional<std::string>& address, const std::string& placeholder,
              bool again = false);
    // A picture that arrived: shown, the image on exactly when there is one.
    static void Apply(Engine::Image* image, std::shared_ptr<Engine::Sprite> sprite);
};

class CollectionHistoryView : public Ui::BindableSignalView {
public:
    using CollectionRecord = Framework::Data::ISaveManager<Data::CollectionState>;

    struct Line {
        const CollectionHistoryCollection* Collection = nullptr;
        const CollectionHistorySet* Set = nullptr;  // none: the season's header
        bool operator==(const Line&) const = default;
    };

    // Progress from the saved record.
    static int CollectedCount(const Data::CollectionState& state, const CollectionHistorySet& set, int index);
    static int CollectedShards(const Data::CollectionState& state, const CollectionHistorySet& set);
    static bool IsCollectionComplete(const Data::CollectionState& state, const CollectionHistoryCollection& k);
    static int Completions(const Data::CollectionState& state, const CollectionHistoryCollection& k);
    static bool IsSetComplete(const Data::CollectionState& state, const CollectionHistoryCollection& k,
                              const CollectionHistorySet& s);
    // The listed seasons but the running one, in payload order.
    static std::vector<const CollectionHistoryCollection*> PastCollections(const CollectionHistoryPayload& payload,
                                                                           const Data::CollectionState& state);
    static std::vector<Line> BuildLines(const CollectionHistoryPayload& payload, const Data::CollectionState& state,
                                        const std::set<std::string>& expanded);
    // The piece shard `index` of `set` is: its "pieces" entry, else the index.
    static int PieceOf(const CollectionHistorySet& set, int index);

    void Construct(std::shared_ptr<CollectionHistory> history, std::shared_ptr<Ui::RemoteSpriteLoader> sprites,
                   Di::Optional<Ui::LoadingIconAnimator> spinner, std::shared_ptr<CollectionRecord> record,
                   std::shared_ptr<CollectionResolver> resolver, Di::Optional<Data::GameData> gameData,
                   Di::Optional<Core::ILocalizedTextProvider> texts,
                   Di::Optional<Core::ISendAnalyticsCommand> analytics, std::shared_ptr<Ui::BindingContext> ctx,
                   std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                   std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                   std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                   Di::Optional<Engine::Tweener> tweener);

    void Start() override;
    void Show() override;
    void LateUpdate() override;
    void OnDisable() override;

    // Runs on every opening and on Retry.
    void Load();
    void Refresh();
    void Toggle(const std::string& collectionId);
    void OpenSet(const CollectionHistoryCollection& k, const CollectionHistorySet& s);
    const CollectionHistoryPayload* Payload() const { return payload_.get(); }
    const std::set<std::string>& Expanded() const { return expanded_; }

    Ui::BindableList<Line> lines;
    Ui::BindableProperty<bool> isLoading{false}, hasError{false};

    Engine::Ref<Engine::GameObject> CloseButton, ListContainer, HeaderTemplate, SetTemplate, LoadingSpinner,
        RetryButton;
    Engine::Ref<Engine::Text> TitleLabel, StatusLabel, RetryLabel;
    Engine::Ref<Engine::ScrollRect> ScrollRect;
    Engine::Ref<CollectionHistorySetPanel> SetPanel;

protected:
    void SetData(const std::any& data) override;
    void SetupBindings() override;

private:
    Async::Task<void> RunLoad(int version);
    void RequestArt(Engine::GameObject& row, ICollectionHistoryArtRow& art);
    void BindLine(Engine::GameObject& object, const Line& line);
    void UpdateStatus();
    std::string Text(const std::string& key) const;
    std::string Placeholder() const;

    std::shared_ptr<CollectionHistory> history_;
    std::shared_ptr<Ui::RemoteSpriteLoader> sprites_;
    Di::Optional<Ui::LoadingIconAnimator> spinner_;
    std::shared_ptr<CollectionRecord> record_;
    std::shared_ptr<CollectionResolver> resolver_;
    Di::Optional<Data::GameData> gameData_;
    Di::Optional<Core::ILocalizedTextProvider> texts_;
    Di::Optional<Core::ISendAnalyticsCommand> analytics_;

    // The payload the lines point into; replaced only with the lines rebuilt.
    std::shared_ptr<const CollectionHistoryPayload> payload_;
    std::set<std::string> expanded_;
    int loadVersion_ = 0;
};

}  // namespace Pebblefen::Collections
