// Clips: the header of assets/sounds/NAME.wav, read once per file and shared.
#include <cstring>
#include <unordered_map>

#include "platform/audio/audio.h"
#include "platform/audio/audio_backend.h"
#include "platform/core/log.h"
#include "platform/scene/scene.h"

namespace engine {
namespace {

// Builds the value lowest byte first with shifts, so the byte order of the host does not matter.
// The uint8_t cast keeps a byte of 0x80 or more from sign-extending into the higher bits. The
// caller makes sure that at + 3 is inside the string.
uint32_t U32(const std::string& b, size_t at) {
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
           uint32_t(uint8_t(b[at + 3])) << 24;
}
uint16_t U16(const std::string& b, size_t at) { return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8); }

// The format and length of a RIFF/WAVE file of integer PCM; an error text when it is not one.
std::string ParseWav(const std::string& bytes, AudioClipData& out) {
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return "not a WAV file";
    int blockAlign = 0;
    bool haveFormat = false;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        std::string id = bytes.substr(at, 4);
        size_t size = U32(bytes, at + 4);
        size_t body = at + 8;
        if (body + size > bytes.size()) size = bytes.size() - body;  // a truncated last chunk: take what is there
        if (id == "fmt ") {
            // The fields read below end 14 bytes into the chunk, so 16 bytes cover them.
            if (size < 16) return "a broken format chunk";
            uint16_t format = U16(bytes, body);
            if (format != 1 && format != 0xFFFE) return "not integer PCM";
            out.channels = U16(bytes, body + 2);
            out.frequency = int(U32(bytes, body + 4));
            blockAlign = U16(bytes, body + 12);
            haveFormat = out.channels > 0 && out.frequency > 0 && blockAlign > 0;
            if (!haveFormat) return "a broken format chunk";
        } else if (id == "data") {
            // Until a format chunk is read blockAlign is 0, and the division below needs it
            // positive.
            if (!haveFormat) return "sound data before its format";
            // A partial frame at the end is dropped. With a blockAlign of 4, 176400 bytes give
            // 44100 frames, which is one second at 44100 Hz.
            out.frames = int64_t(size / size_t(blockAlign));
            return "";
        }
        // An odd-sized chunk is followed by a pad byte: a chunk at 12 with size 5 has its body at
        // 20, and the next one starts at 26.
        at = body + size + (size & 1);
    }
    return "no sound data";
}

struct ClipCache {
    std::unordered_map<std::string, std::shared_ptr<const AudioClipData>> byPath;  // null: failed, logged
};

ClipCache& Cache() {
    static ClipCache* cache = new ClipCache();  // lives to the end of the run
    return *cache;
}

// ParseWav may fill part of data before it fails. That object is dropped with the null return, so
// the cache holds either a complete description or null.
std::shared_ptr<const AudioClipData> LoadFile(const std::string& path) {
    std::optional<std::string> bytes = ReadTextFile(path);
    if (!bytes) {
        Log::Error("Audio: sound not found: " + path);
        return nullptr;
    }
    auto data = std::make_shared<AudioClipData>();
    data->path = path;
    std::string error = ParseWav(*bytes, *data);
    if (!error.empty()) {
        Log::Error("Audio: " + path + " is not playable (" + error + ")");
        return nullptr;
    }
    return data;
}

}  // namespace

AudioClip AudioClip::Load(std::string_view name) {
    AudioClip clip;
    clip.name_ = std::string(name);
    if (name.empty()) return clip;
    std::string path = SceneManager::AssetsRoot() + "/sounds/" + clip.name_ + ".wav";
    auto& byPath = Cache().byPath;
    auto it = byPath.find(path);
    // A failed load is stored as null too, so the file is not read or logged again, even if it
    // appears later in the run.
    if (it == byPath.end()) it = byPath.emplace(path, LoadFile(path)).first;
    clip.data_ = it->second;
    return clip;
}

float AudioClip::length() const { return data_ ? data_->length() : 0.0f; }
int AudioClip::frequency() const { return data_ ? data_->frequency : 0; }
int AudioClip::channels() const { return data_ ? data_->channels : 0; }

void JsonIO<AudioClip>::Read(const Json& j, AudioClip& v, ReadContext& ctx) {
    // An empty string gives the same clip as null. A value of another type leaves v as it was.
    if (j.is_null()) v = AudioClip();
    else if (j.is_string()) v = AudioClip::Load(j.get<std::string>());
    else ExpectError(ctx, "a sound name", j);
}

void JsonIO<AudioClip>::Write(const AudioClip& v, Json& out, WriteContext&) {
    if (v.name().empty()) out = nullptr;
    else out = v.name();
}

}  // namespace engine
