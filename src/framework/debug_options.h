// The debug options as start-up creates them: the options object with its static switches
// (cheat_options.h), the cheats data asset (cheats_data.h) and the console helper
// (debug_console_helper.h).
#pragma once

#include "framework/cheat_options.h"
#include "framework/cheats_data.h"
#include "framework/debug_console_helper.h"
