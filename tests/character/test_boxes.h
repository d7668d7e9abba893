// Boxes for tests that need real box objects: a boxes data asset whose Default, Blue and Pink
// templates are 1 x 0.5 x 1 boxes with their collider on a child, and numbered boxes made from it.
#pragma once

#include <memory>
#include <string>

#include "character/box.h"
#include "character/boxes_data.h"
#include "platform/json/json.h"
#include "platform/scene/game_object.h"
#include "platform/scene/resources.h"

namespace game::test_boxes {

inline engine::Template BoxTemplate(const std::string& name) {
    auto templ = std::make_shared<engine::TemplateData>();
    templ->path = "Tests/Box" + name;
    templ->file = templ->path + ".json";
    templ->objects = engine::Json::parse(R"([
        {"id": 1, "name": "Box", "components": [{"type": "Box"}]},
        {"id": 2, "name": "Collider", "parent": 1, "components": [{"type": "BoxCollider", "size": [1, 0.5, 1]}]}
    ])");
    return engine::Template(templ);
}

// Flights of 0.5 s, 0.25 s apart (0.75 s for the hangar character).
inline std::unique_ptr<BoxesData> MakeBoxesData() {
    auto data = std::make_unique<BoxesData>();
    data->boxFlightDuration = 0.5f;
    data->boxFlightDelay = 0.25f;
    data->boxFlightDelayForHangarCharacter = 0.75f;
    for (BoxType kind : {BoxType::Default, BoxType::Blue, BoxType::Pink})
        data->boxTemplateByType[kind] = BoxTemplate(std::string(engine::EnumName(kind)));
    return data;
}

// A box of `type` from the data's template, named "<kind>#<n>" with n counted in `number`.
inline Box* NewBox(BoxesData& data, BoxType type, int& number) {
    engine::GameObject* go = engine::Instantiate(data.GetBoxByType(type));
    go->SetName(std::string(engine::EnumName(type)) + "#" + std::to_string(++number));
    Box* box = go->GetComponent<Box>();
    box->SetBoxType(type);
    return box;
}

}  // namespace game::test_boxes
