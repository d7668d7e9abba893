#include "framework/debug_console_helper.h"

namespace game {

// No console in this game: the arguments are not kept and debugging stays off.
DebugConsoleHelper::DebugConsoleHelper(CheatsData*, IDebugConsoleOptions*) : debuggingEnabled_(false) {}

}  // namespace game
