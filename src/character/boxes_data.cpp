/*
 * Finds box templates and colours for a kind by scanning the asset's lists, where the first
 * matching entry wins. The three template getters share one lookup that loads on first request,
 * each with its own cache.
 */
#include "character/boxes_data.h"

#include "framework/data_hub.h"

namespace game {

BoxesData* BoxesData::Active() {
    const DataHub* hub = DataHub::instance.Get();
    return hub ? hub->BoxesData() : nullptr;
}

engine::Template BoxesData::Cached(std::unordered_map<BoxType, engine::Template>& cache,
                                   const std::vector<BoxInfo>& infos, BoxType type) {
    if (auto it = cache.find(type); it != cache.end()) return it->second;
    for (const BoxInfo& info : infos) {
        if (info.type != type) continue;
        engine::Template loaded = engine::Resources::Load(info.boxPath);
        // An empty result of a failed load is stored too, so the path is not tried again until the
        // cache is cleared.
        cache[type] = loaded;
        return loaded;
    }
    return {};
}

engine::Template BoxesData::GetBoxByType(BoxType type) { return Cached(boxTemplateByType, boxes, type); }

engine::Template BoxesData::GetPhysicalBoxByType(BoxType type) {
    return Cached(physicalBoxTemplateByType, physicalBoxes, type);
}

engine::Template BoxesData::GetUIBoxByType(BoxType type) { return Cached(uiBoxTemplateByType, uiBoxTemplates, type); }

engine::Color BoxesData::GetColorForBoxType(BoxType type) const {
    for (const BoxColorIndicationInfo& info : colorIndicationInfos)
        if (info.type == type) return info.color;
    return {0, 0, 0, 0};
}

}  // namespace game
