#pragma once
// The news feed's bindings, one function per container level; the interface layer's install
// calls them.
namespace Di {
class Container;
}

namespace Pebblefen::Ui {

// Global: the news window's update and the word that newer news came.
void DeclareFeedSignals(Di::Container& container);
// Global: whether a feed has arrived in this run (NewsFeedState).
void InstallFeedGlobal(Di::Container& container);
// User-interface scene: the news window and its row factories.
void InstallFeedUserInterface(Di::Container& container);
// Game-start scene: the download and the feed control.
void InstallFeedGame(Di::Container& container);

}  // namespace Pebblefen::Ui
