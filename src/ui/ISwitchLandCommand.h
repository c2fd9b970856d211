#pragma once
// Island travel as the screens that wait for a calm moment see it: whether a switch to another
// land is under way. The world's land switch serves it in the game-start scene; a screen of a
// scene above that does not see it counts travel as idle.
namespace Pebblefen::Ui {

class ISwitchLandCommand {
public:
    virtual ~ISwitchLandCommand() = default;
    virtual bool InTransition() const = 0;
};

}  // namespace Pebblefen::Ui
