#pragma once
// Where the local ad network shows the ad it plays: a full-screen card over the game with the
// ad's countdown and a close button. The app gives the network one (the window and a headless
// run draw the same card); without one the ad plays unseen, by the clock alone.
//
// The network drives the card: it presents it, counts it down, marks it watched and closes it.
// The card calls back once when the player closes it (early: the ad is skipped).
#include <functional>
#include <memory>
#include <string>

namespace Backend {

class IAdCard {
public:
    virtual ~IAdCard() = default;
    virtual void ShowRemaining(double seconds) = 0;
    // The countdown is over: the reward is earned and the close button says so.
    virtual void ShowWatched() = 0;
    // Takes the card away; no close callback follows.
    virtual void Close() = 0;
};

class IAdScreen {
public:
    struct Ad {
        std::string adUnitIdentifier;
        std::string networkName;
        std::string creativeIdentifier;
        double seconds = 0;
    };
    virtual ~IAdScreen() = default;
    virtual std::shared_ptr<IAdCard> Present(const Ad& ad, std::function<void()> onClose) = 0;
    // True where nobody can press the close button (a headless run): a watched ad closes itself.
    virtual bool ClosesWhenWatched() const = 0;
};

}  // namespace Backend
