// The debug options as start-up needs them: the options object, the console helper that start-up
// hands them to, and the debug data asset on the data hub. The actions come with the debug work.
#pragma once

#include "platform/scene/resources.h"

namespace game {

class CheatsData : public engine::DataAsset {
public:
    static void Describe(engine::Fields<CheatsData>&) {}
};

class CheatOptions {};

class DebugConsoleHelper {
public:
    DebugConsoleHelper(CheatOptions* options, CheatsData* data) : options_(options), data_(data) {}

private:
    CheatOptions* options_;
    CheatsData* data_;
};

}  // namespace game
