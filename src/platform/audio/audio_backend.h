// Inside the audio folder only: the clip data and the interface a backend implements.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

struct AudioClipData {
    std::string path;
    int frequency = 0;
    int channels = 0;
    int64_t frames = 0;  // sample frames (one sample per channel)
    float length() const { return frequency > 0 ? float(double(frames) / frequency) : 0.0f; }
};

struct VoiceParams {
    float volume = 1.0f;  // 0..1
    float pan = 0.0f;     // -1 left .. 1 right
    bool loop = false;
};

// Voices are ids > 0; 0 is "nothing plays". An id stays dead once its sound has ended.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual uint32_t Play(const AudioClipData& clip, const VoiceParams& params) = 0;
    virtual void Stop(uint32_t voice) = 0;
    virtual void Update(uint32_t voice, const VoiceParams& params) = 0;
    virtual bool IsPlaying(uint32_t voice) const = 0;
    virtual int PlayingCount() const = 0;
    // Once per frame with the unscaled frame time.
    virtual void Advance(float seconds) { (void)seconds; }
};

std::unique_ptr<AudioBackend> MakeNullBackend();
// Null when no audio device opens (logged).
std::unique_ptr<AudioBackend> MakeMixerBackend();

}  // namespace engine
