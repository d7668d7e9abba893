// Audio: clips loaded by name, audio sources on scene objects, and the backend that plays them.
//
// AudioClip is a shared, immutable handle to assets/sounds/NAME.wav (16-bit PCM). A clip that is
// missing or unreadable is logged once per file and comes back empty; an empty clip plays as nothing.
//
// AudioSource is a component: Play starts its clip (from the beginning, also when it is already
// playing), Stop ends it, isPlaying reads the backend. Volume changes reach a playing sound at once;
// loop is taken at Play. Disabling or destroying the source stops its sound. Spatial sounds
// (spatialBlend > 0) are attenuated between minDistance and maxDistance from the listener and panned
// by the listener's right side, updated every frame from the object's position.
//
// Backends: Null (the default, tests and headless: plays nothing, but a non-looping sound stops once
// its clip's length has passed in unscaled frame time) and Mixer (SDL2_mixer). The audio state lives
// for the whole run; Shutdown closes the device. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/math.h"
#include "platform/json/json.h"
#include "platform/scene/component.h"

namespace engine {

struct AudioClipData;

class AudioClip {
public:
    AudioClip() = default;

    // assets/sounds/NAME.wav under the assets root. Empty (logged once per file) when missing or unreadable.
    static AudioClip Load(std::string_view name);

    // The name it was loaded by; kept by an empty clip too, so it writes back as it was read.
    const std::string& name() const { return name_; }
    explicit operator bool() const { return data_ != nullptr; }
    // Seconds; 0 for an empty clip.
    float length() const;
    int frequency() const;
    int channels() const;

    const AudioClipData* data() const { return data_.get(); }
    friend bool operator==(const AudioClip& a, const AudioClip& b) { return a.data_ == b.data_ && a.name_ == b.name_; }

private:
    std::string name_;
    std::shared_ptr<const AudioClipData> data_;
};

// A clip is written as its name and read from a name (or null for none).
template <>
struct JsonIO<AudioClip> {
    static void Read(const Json& j, AudioClip& v, ReadContext& ctx);
    static void Write(const AudioClip& v, Json& out, WriteContext&);
};

class AudioSource final : public Component {
public:
    ~AudioSource() override;

    const AudioClip& clip() const { return clip_; }
    // Changing the clip stops a playing sound.
    void SetClip(AudioClip clip);
    float volume() const { return volume_; }
    // 0..1; applies to a playing sound at once.
    void SetVolume(float volume);
    bool loop() const { return loop_; }
    // Taken at the next Play.
    void SetLoop(bool loop) { loop_ = loop; }
    // 0 = heard everywhere alike, 1 = fully positional.
    float spatialBlend() const { return spatialBlend_; }
    void SetSpatialBlend(float blend);
    float minDistance() const { return minDistance_; }
    float maxDistance() const { return maxDistance_; }
    void SetDistances(float minDistance, float maxDistance);

    // Starts the clip from its beginning. Nothing plays without a clip or while the source is not
    // active and enabled.
    void Play();
    void Stop();
    bool isPlaying() const;

    void OnDisable() override;

    static void Describe(Fields<AudioSource>& f);

    // The volume and pan the backend gets now (spatial attenuation applied).
    float EffectiveVolume() const;
    float EffectivePan() const;

private:
    friend struct AudioAccess;
    void Apply() const;

    AudioClip clip_;
    float volume_ = 1.0f;
    bool loop_ = false;
    float spatialBlend_ = 0.0f;
    float minDistance_ = 1.0f;
    float maxDistance_ = 50.0f;
    uint32_t voice_ = 0;
};

enum class AudioBackendKind { Null, Mixer };
ENGINE_ENUM(AudioBackendKind, Null, Mixer)

namespace Audio {
// Starts a backend in place of the current one (sounds playing on the old one are stopped). Mixer
// falls back to Null, logged, when no audio device opens. Returns the backend in use.
AudioBackendKind Start(AudioBackendKind kind);
// Stops every sound and closes the device; a later Play starts the Null backend.
void Shutdown();
AudioBackendKind Current();

// The ear of spatial sounds (usually the game camera).
void SetListener(const Vector3& position, const Quaternion& rotation);

// Sounds playing now on the backend (tests, debug overlay).
int PlayingCount();
}  // namespace Audio

void RegisterAudioComponents();

}  // namespace engine
