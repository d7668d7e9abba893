// DebugConsoleHelper: where start-up hands the debug options and the cheats data. It attaches them
// to no console and keeps neither: DebuggingEnabled stays false, so no option reaches the player.
#pragma once

namespace game {

class CheatsData;

class DebugConsoleHelper {
public:
    // The marker of an options object a console could show.
    class IDebugConsoleOptions {
    public:
        virtual ~IDebugConsoleOptions() = default;
    };

    DebugConsoleHelper(CheatsData* cheatsData, IDebugConsoleOptions* options);

    bool DebuggingEnabled() const { return debuggingEnabled_; }

private:
    bool debuggingEnabled_ = false;
};

}  // namespace game
