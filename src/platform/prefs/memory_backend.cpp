#include "platform/prefs/prefs_backend.h"

namespace engine {
namespace {

// PlayerPrefs already holds the values; nothing outlives the run.
class MemoryBackend final : public PrefsBackend {
public:
    PrefMap TakeLoaded() override { return {}; }
    bool Put(std::string_view, const PrefValue&) override { return true; }
    bool Erase(std::string_view) override { return true; }
    bool EraseAll() override { return true; }
};

}  // namespace

std::unique_ptr<PrefsBackend> MakeMemoryPrefsBackend() { return std::make_unique<MemoryBackend>(); }

}  // namespace engine
