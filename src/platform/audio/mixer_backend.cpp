// The Mixer backend: SDL2_mixer channels. A voice owns one channel until its sound ends; the id is
// checked against the channel's owner so a reused channel never reads as an old sound.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/core/log.h"

namespace engine {
namespace {

// Also the size of owners_ and the bound of the channel loops, so it must match the number of
// channels the mixer allocates.
constexpr int kChannels = 32;

class MixerBackend final : public AudioBackend {
public:
    // The constructor is private, so a MixerBackend exists only once both steps have succeeded,
    // and the destructor can undo both without checks.
    static std::unique_ptr<AudioBackend> Open() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Error(std::string("Audio: no audio device (") + SDL_GetError() + ")");
            return nullptr;
        }
        if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
            Log::Error(std::string("Audio: the mixer does not open (") + Mix_GetError() + ")");
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return nullptr;
        }
        Mix_AllocateChannels(kChannels);
        return std::unique_ptr<AudioBackend>(new MixerBackend());
    }

    // Channels are halted first because a playing one still reads its chunk, and chunks are freed
    // while the mixer is still open. Failed loads are null entries and are skipped.
    ~MixerBackend() override {
        Mix_HaltChannel(-1);
        for (auto& [path, chunk] : chunks_)
            if (chunk) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    uint32_t Play(const AudioClipData& clip, const VoiceParams& params) override {
        Mix_Chunk* chunk = ChunkOf(clip.path);
        if (!chunk) return 0;
        int channel = FreeChannel();
        if (channel < 0) return 0;  // every channel busy: the sound is dropped
        uint32_t id = nextId_++;
        // Overwriting the owner is what retires the old id: if voice 5 ended on channel 0 and
        // voice 9 starts there, ChannelOf(5) finds nothing.
        owners_[size_t(channel)] = id;
        // Set before the start, so the sound does not begin with the volume or pan of the
        // channel's previous sound.
        Set(channel, params);
        if (Mix_PlayChannel(channel, chunk, params.loop ? -1 : 0) < 0) {
            owners_[size_t(channel)] = 0;
            return 0;
        }
        return id;
    }

    void Stop(uint32_t voice) override {
        int channel = ChannelOf(voice);
        if (channel < 0) return;
        Mix_HaltChannel(channel);
        owners_[size_t(channel)] = 0;
    }

    void Update(uint32_t voice, const VoiceParams& params) override {
        int channel = ChannelOf(voice);
        if (channel >= 0) Set(channel, params);
    }

    bool IsPlaying(uint32_t voice) const override { return ChannelOf(voice) >= 0; }

    int PlayingCount() const override {
        int n = 0;
        // The owner id stays behind when a sound ends by itself, so the mixer is asked as well.
        for (int c = 0; c < kChannels; ++c) n += owners_[size_t(c)] != 0 && Mix_Playing(c);
        return n;
    }

private:
    MixerBackend() : owners_(kChannels, 0) {}

    Mix_Chunk* ChunkOf(const std::string& path) {
        auto it = chunks_.find(path);
        if (it != chunks_.end()) return it->second;
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        if (!chunk) Log::Error("Audio: the mixer cannot load " + path + " (" + Mix_GetError() + ")");
        // A failed load is kept as null, so it is logged once and later plays of that path return
        // 0 at once.
        chunks_[path] = chunk;
        return chunk;
    }

    int FreeChannel() const {
        for (int c = 0; c < kChannels; ++c)
            if (!Mix_Playing(c)) return c;
        return -1;
    }

    // Finds a voice by its owner entry, then asks the mixer whether the channel still plays. Voice
    // 0 is turned away first because unowned channels hold 0 and would match it.
    int ChannelOf(uint32_t voice) const {
        if (voice == 0) return -1;
        auto it = std::find(owners_.begin(), owners_.end(), voice);
        if (it == owners_.end()) return -1;
        int channel = int(it - owners_.begin());
        return Mix_Playing(channel) ? channel : -1;
    }

    static void Set(int channel, const VoiceParams& params) {
        // The 0.5 rounds to the nearest step instead of cutting down.
        Mix_Volume(channel, int(std::clamp(params.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f));
        float pan = std::clamp(params.pan, -1.0f, 1.0f);
        // Only the far side is lowered: pan 0 gives 255 and 255, pan 0.5 gives 127 left and 255
        // right.
        auto left = Uint8(255 * std::min(1.0f, 1.0f - pan));
        auto right = Uint8(255 * std::min(1.0f, 1.0f + pan));
        Mix_SetPanning(channel, left, right);
    }

    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::vector<uint32_t> owners_;  // voice id per channel, 0 when free
    uint32_t nextId_ = 1;
};

}  // namespace

std::unique_ptr<AudioBackend> MakeMixerBackend() { return MixerBackend::Open(); }

}  // namespace engine
