#pragma once
// Island travel as the screens that wait for a calm moment see it: whether a switch to another
// land is under way. Island travel serves it once it comes; until then nothing does, and the
// waiting screens count travel as idle.
namespace Pebblefen::Ui {

class ISwitchLandCommand {
public:
    virtual ~ISwitchLandCommand() = default;
    virtual bool InTransition() const = 0;
};

}  // namespace Pebblefen::Ui
