// Baked meshes on disk. A file holds one tile's Detour data behind a header with the geometry hash
// and a checksum:
//
//     "HNAV", format (u32), geometry hash (u64), data size (u64), FNV-1a of the data (u64), data
//
// named by the hash in hex: "0123456789abcdef.navmesh". The build bakes the shipped scenes into
// HANGAR_NAVMESH_DIR; the data folder keeps the last few bakes met in play (zones opened).
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

#include "platform/core/log.h"
#include "platform/nav/nav_world.h"
#include "platform/prefs/data_folder.h"

namespace engine::nav_detail {
namespace {

namespace fs = std::filesystem;

constexpr char kMagic[4] = {'H', 'N', 'A', 'V'};
// Part of the file name: bump it whenever the bake's output for the same geometry changes, so meshes
// baked by an older build are never loaded.
constexpr uint32_t kFormat = 2;
// Bakes kept in the data folder; the oldest go first.
constexpr size_t kMaxStored = 8;
// Larger than any single-tile mesh the bake makes.
constexpr uint64_t kMaxDataSize = 64ull << 20;

struct Header {
    char magic[4];
    uint32_t format;
    uint64_t geometryHash;
    uint64_t size;
    uint64_t checksum;
};

std::string FileName(uint64_t geometryHash) {
    const uint64_t key = Fnv(geometryHash, &kFormat, sizeof kFormat);
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.navmesh", static_cast<unsigned long long>(key));
    return name;
}

fs::path StoreFolder() {
    const fs::path data = DataFolder::Path();
    return data.empty() ? fs::path() : data / "navmesh";
}

std::vector<fs::path> LoadFolders() {
    std::vector<fs::path> folders;
#ifdef HANGAR_NAVMESH_DIR
    folders.emplace_back(HANGAR_NAVMESH_DIR);
#endif
    if (fs::path store = StoreFolder(); !store.empty()) folders.push_back(std::move(store));
    return folders;
}

// The mesh in `path`; null with `problem` set when the file is damaged or is another geometry's.
std::optional<BuiltMesh> Read(const fs::path& path, uint64_t geometryHash, std::string& problem) {
    std::ifstream in(path, std::ios::binary);
    Header header{};
    if (!in.read(reinterpret_cast<char*>(&header), sizeof header)) {
        problem = "it is too short";
        return std::nullopt;
    }
    if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0 || header.format != kFormat) {
        problem = "it is not a baked surface of this build";
        return std::nullopt;
    }
    if (header.geometryHash != geometryHash) {
        problem = "it was baked from other geometry";
        return std::nullopt;
    }
    if (header.size == 0 || header.size > kMaxDataSize) {
        problem = "its size is wrong";
        return std::nullopt;
    }
    const int size = int(header.size);
    auto* data = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
    if (!data) {
        problem = "there is no memory for it";
        return std::nullopt;
    }
    if (!in.read(reinterpret_cast<char*>(data), size) || in.peek() != std::ifstream::traits_type::eof() ||
        Fnv(kFnvBasis, data, size_t(size)) != header.checksum) {
        dtFree(data);
        problem = "it is damaged";
        return std::nullopt;
    }
    return MeshFromTileData(data, size, problem);
}

// Drops the oldest bakes beyond the limit.
void Prune(const fs::path& folder) {
    std::error_code ec;
    std::vector<std::pair<fs::file_time_type, fs::path>> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec))
        if (entry.path().extension() == ".navmesh") files.emplace_back(entry.last_write_time(ec), entry.path());
    if (files.size() <= kMaxStored) return;
    std::sort(files.begin(), files.end());
    for (size_t i = 0; i + kMaxStored < files.size(); ++i) fs::remove(files[i].second, ec);
}

}  // namespace

std::optional<BuiltMesh> LoadBakedMesh(uint64_t geometryHash, const std::string& owner) {
    const std::string name = FileName(geometryHash);
    for (const fs::path& folder : LoadFolders()) {
        const fs::path path = folder / name;
        std::error_code ec;
        if (!fs::is_regular_file(path, ec)) continue;
        std::string problem;
        if (std::optional<BuiltMesh> mesh = Read(path, geometryHash, problem)) return mesh;
        Log::Error("NavMeshSurface '" + owner + "': the baked surface " + path.string() + " is not used (" + problem +
                   "); baking it again");
    }
    return std::nullopt;
}

void StoreBakedMesh(uint64_t geometryHash, const BuiltMesh& mesh) {
    const fs::path folder = StoreFolder();
    const dtMeshTile* tile = mesh.mesh ? static_cast<const dtNavMesh&>(*mesh.mesh).getTile(0) : nullptr;
    if (folder.empty() || !tile || !tile->data || tile->dataSize <= 0) return;
    std::error_code ec;
    fs::create_directories(folder, ec);
    const Header header{{kMagic[0], kMagic[1], kMagic[2], kMagic[3]},
                        kFormat,
                        geometryHash,
                        uint64_t(tile->dataSize),
                        Fnv(kFnvBasis, tile->data, size_t(tile->dataSize))};
    // Written aside and renamed, so a reader never sees half a file.
    const fs::path path = folder / FileName(geometryHash);
    const fs::path partial = path.string() + "." + std::to_string(getpid()) + ".part";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        out.write(reinterpret_cast<const char*>(tile->data), tile->dataSize);
        if (!out) {
            out.close();
            fs::remove(partial, ec);
            Log::Info("Navigation: could not store the baked surface in " + folder.string());
            return;
        }
    }
    fs::rename(partial, path, ec);
    if (ec) fs::remove(partial, ec);
    Prune(folder);
}

}  // namespace engine::nav_detail
