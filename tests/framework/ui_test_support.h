// Helpers of the UI tests: the real UiManager template and small in-memory templates.
#pragma once

#include <memory>
#include <string>

#include "framework/register.h"
#include "framework/ui_manager.h"
#include "framework/ui_widgets_register.h"
#include "platform/json/json.h"
#include "platform/scene/resources.h"
#include "platform/ui/ui.h"

namespace game::ui_test {

inline void RegisterTypes() {
    engine::RegisterUiComponents();
    RegisterFrameworkComponents();
    RegisterUiWidgetComponents();
}

// The game's UiManager from its template (the loader showing).
inline UiManager* CreateUiManager() {
    RegisterTypes();
    engine::GameObject* go = engine::Instantiate(engine::Resources::Load("Ui/UiManager"));
    return go ? go->GetComponent<UiManager>() : nullptr;
}

// A template of one object list given as JSON text.
inline engine::Template TemplateOf(const std::string& path, const std::string& objects) {
    auto data = std::make_shared<engine::TemplateData>();
    data->path = path;
    data->file = path + ".json";
    data->objects = engine::Json::parse(objects);
    return engine::Template(data);
}

// A template of one UI object with that name.
inline engine::Template MakeTemplate(const std::string& name) {
    return TemplateOf("Test/" + name,
                      R"([{"id": 1, "name": ")" + name + R"(", "components": [{"type": "RectTransform"}]}])");
}

}  // namespace game::ui_test
