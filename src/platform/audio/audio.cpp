// The audio state: the backend in use, the listener, and the per-frame step that ages Null voices and
// moves spatial sounds with their objects.
#include "platform/audio/audio.h"

#include <algorithm>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/registry.h"
#include "platform/scene/transform.h"
#include "platform/time/engine.h"
#include "platform/time/time.h"

namespace engine {

// One instance shared by the sources and the Audio functions. The backend is null until first
// needed and again after DropBackend, so code that must not create one tests it first.
struct AudioState {
    std::unique_ptr<AudioBackend> backend;
    AudioBackendKind kind = AudioBackendKind::Null;
    Vector3 listenerPosition{0, 0, 0};
    Quaternion listenerRotation{1, 0, 0, 0};
    std::vector<Ref<AudioSource>> spatial;  // playing sources whose pan and volume follow their position
    bool systemsAdded = false;
};

namespace {

// Never destroyed: sources destroyed at the end of the run still reach it.
AudioState& S() {
    static AudioState* state = new AudioState();
    return *state;
}

void UpdateSpatial();

// The flag outlives a backend change, so the systems are added at most once. Their callbacks look
// up the current backend on each run instead of capturing one.
void AddSystems() {
    AudioState& s = S();
    if (s.systemsAdded) return;
    s.systemsAdded = true;
    Engine::AddSystem(Stage::FrameBegin, 50, "audio clock", [](float) {
        // Unscaled time keeps voices ageing at the real rate whatever the time scale is.
        if (S().backend) S().backend->Advance(Time::unscaledDeltaTime());
    });
    Engine::AddSystem(Stage::AfterLate, 50, "audio positions", [](float) { UpdateSpatial(); });
}

// Creates a Null backend on demand, so Play works without an earlier Audio::Start.
AudioBackend& Backend() {
    AudioState& s = S();
    if (!s.backend) {
        s.backend = MakeNullBackend();
        s.kind = AudioBackendKind::Null;
        AddSystems();
    }
    return *s.backend;
}

}  // namespace

// Gives the free function UpdateSpatial a way to reach AudioSource::Apply.
struct AudioAccess {
    static void Apply(const AudioSource& source) { source.Apply(); }
};

namespace {

void UpdateSpatial() {
    AudioState& s = S();
    // Stop leaves its entry in the list; this pass drops it, along with sources that were
    // destroyed, ran out or are no longer spatial.
    std::erase_if(s.spatial, [](const Ref<AudioSource>& ref) {
        AudioSource* source = ref.Get();
        if (!source || !source->isPlaying() || source->spatialBlend() <= 0.0f) return true;
        AudioAccess::Apply(*source);
        return false;
    });
}

// Stops every source's sound before the backend that plays them goes.
void DropBackend() {
    AudioState& s = S();
    s.spatial.clear();
    s.backend.reset();
}

}  // namespace

namespace Audio {

AudioBackendKind Start(AudioBackendKind kind) {
    AudioState& s = S();
    DropBackend();
    if (kind == AudioBackendKind::Mixer) {
        s.backend = MakeMixerBackend();
        if (!s.backend) Log::Error("Audio: playing without sound");
    }
    // Records what really runs, which can differ from the request: if the mixer can't be made, the
    // kind becomes Null and Backend() below builds that one.
    s.kind = s.backend ? kind : AudioBackendKind::Null;
    Backend();
    Log::Info("Audio: " + EnumName(s.kind) + " backend");
    return s.kind;
}

void Shutdown() { DropBackend(); }

AudioBackendKind Current() { return S().kind; }

void SetListener(const Vector3& position, const Quaternion& rotation) {
    S().listenerPosition = position;
    S().listenerRotation = rotation;
}

int PlayingCount() { return S().backend ? S().backend->PlayingCount() : 0; }

}  // namespace Audio

// ---- AudioSource ----

AudioSource::~AudioSource() { Stop(); }

void AudioSource::SetClip(AudioClip clip) {
    // Setting the same clip again leaves its sound playing; a different one stops the voice
    // started from the old data first.
    if (clip == clip_) return;
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = Math::Clamp01(volume);
    // Reaches a voice that is already playing; otherwise the next Play picks the value up.
    Apply();
}

void AudioSource::SetSpatialBlend(float blend) {
    spatialBlend_ = Math::Clamp01(blend);
    Apply();
}

void AudioSource::SetDistances(float minDistance, float maxDistance) {
    minDistance_ = std::max(0.0f, minDistance);
    // Keeps 0 <= min <= max, which Attenuation relies on: (5, 2) is stored as 5 and 5.
    maxDistance_ = std::max(minDistance_, maxDistance);
    Apply();
}

void AudioSource::Play() {
    // Restarts rather than overlaps: a source has one voice at a time. The old sound ends even if
    // the checks below refuse the new one.
    Stop();
    if (!clip_ || !isActiveAndEnabled()) return;
    voice_ = Backend().Play(*clip_.data(), VoiceParams{EffectiveVolume(), EffectivePan(), loop_});
    if (voice_ && spatialBlend_ > 0.0f) S().spatial.emplace_back(this);
}

// May be called repeatedly or with no backend; a voice of 0 means none.
void AudioSource::Stop() {
    if (voice_ && S().backend) S().backend->Stop(voice_);
    voice_ = 0;
}

// A voice that ran out keeps its nonzero id, so the backend has to be asked.
bool AudioSource::isPlaying() const { return voice_ && S().backend && S().backend->IsPlaying(voice_); }

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Apply() const {
    if (isPlaying()) S().backend->Update(voice_, VoiceParams{EffectiveVolume(), EffectivePan(), loop_});
}

namespace {

// 1 within minDistance, falling linearly to 0 at maxDistance.
float Attenuation(float distance, float minDistance, float maxDistance) {
    // With equal distances one of these two returns always applies, so the division below never
    // sees zero. For 1 and 5, a distance of 2 gives 0.75.
    if (distance <= minDistance) return 1.0f;
    if (distance >= maxDistance) return 0.0f;
    return 1.0f - (distance - minDistance) / (maxDistance - minDistance);
}

}  // namespace

float AudioSource::EffectiveVolume() const {
    if (spatialBlend_ <= 0.0f || !gameObject()) return volume_;
    float distance = Math::Distance(transform()->position(), S().listenerPosition);
    float gain = Attenuation(distance, minDistance_, maxDistance_);
    // Blends between the flat volume and the attenuated one: volume 1, blend 0.5 and gain 0.5 give
    // 0.75.
    return volume_ * (1.0f - spatialBlend_ + spatialBlend_ * gain);
}

float AudioSource::EffectivePan() const {
    if (spatialBlend_ <= 0.0f || !gameObject()) return 0.0f;
    Vector3 offset = transform()->position() - S().listenerPosition;
    float distance = Math::Magnitude(offset);
    // A source on top of the listener has no direction, and dividing by its distance would blow
    // up; it plays centred.
    if (distance < Math::Epsilon) return 0.0f;
    // The listener's right axis in world space; its dot product with the unit offset is 1 for a
    // sound directly right, -1 directly left and 0 ahead or behind. Directly right at blend 0.5
    // pans 0.4.
    Vector3 right = S().listenerRotation * Vector3(1, 0, 0);
    // Never fully to one side: a sound beside the listener is still heard by both ears.
    return 0.8f * spatialBlend_ * std::clamp(glm::dot(offset / distance, right), -1.0f, 1.0f);
}

void AudioSource::Describe(Fields<AudioSource>& f) {
    f("clip", &AudioSource::clip_)("volume", &AudioSource::volume_)("loop", &AudioSource::loop_)(
        "spatialBlend", &AudioSource::spatialBlend_)("minDistance", &AudioSource::minDistance_)(
        "maxDistance", &AudioSource::maxDistance_);
}

void RegisterAudioComponents() { ComponentRegistry::Register<AudioSource>("AudioSource"); }

}  // namespace engine
