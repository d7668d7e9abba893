// The Null backend: no sound, but each voice lives for its clip's length on the frame clock.
#include <unordered_map>

#include "platform/audio/audio_backend.h"

namespace engine {
namespace {

// Being in voices_ is what counts as playing, so Stop and Advance end a sound by erasing its
// entry. Ids only count up, so an ended voice is not found again.
class NullBackend final : public AudioBackend {
public:
    uint32_t Play(const AudioClipData& clip, const VoiceParams& params) override {
        uint32_t id = nextId_++;
        voices_[id] = Voice{clip.length(), 0.0f, params.loop};
        return id;
    }
    void Stop(uint32_t voice) override { voices_.erase(voice); }
    void Update(uint32_t, const VoiceParams&) override {}
    bool IsPlaying(uint32_t voice) const override { return voices_.contains(voice); }
    int PlayingCount() const override { return int(voices_.size()); }

    // A 0.5 s clip with frames of 0.2 s ends on the third call, at 0.6. A clip of length 0 counts
    // as playing until the next call, and a looping voice stays until Stop.
    void Advance(float seconds) override {
        for (auto it = voices_.begin(); it != voices_.end();) {
            Voice& v = it->second;
            v.elapsed += seconds;
            it = !v.loop && v.elapsed >= v.length ? voices_.erase(it) : std::next(it);
        }
    }

private:
    struct Voice {
        float length;
        float elapsed;
        bool loop;
    };
    std::unordered_map<uint32_t, Voice> voices_;
    uint32_t nextId_ = 1;
};

}  // namespace

std::unique_ptr<AudioBackend> MakeNullBackend() { return std::make_unique<NullBackend>(); }

}  // namespace engine
