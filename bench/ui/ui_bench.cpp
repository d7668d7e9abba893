// One layout rebuild of a 200-element screen: a vertical list of 40 rows, each a horizontal group
// holding an icon, a label with text, a price text and a button image, under a fitted content
// column, as a shop or upgrade screen has them.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/input/screen.h"
#include "platform/scene/game_object.h"
#include "platform/time/engine.h"
#include "platform/ui/ui.h"

namespace {

using namespace engine;

// Returns the new rect so that a caller can chain straight on to its game object and add
// components.
RectTransform* Child(const std::string& name, Transform* parent, Vector2 size) {
    RectTransform* rect = CreateUiObject(name, parent);
    rect->SetSizeDelta(size);
    return rect;
}

RectTransform* BuildScreen() {
    RectTransform* root = CreateUiObject("Canvas", nullptr);
    root->gameObject()->AddComponent<Canvas>();
    root->gameObject()->AddComponent<CanvasScaler>();
    // The height starts at 0 because the fitter below sets it from the rows: 40 rows of 120, 39
    // gaps of 12 and 40 of padding make 4800 + 468 + 40 = 5308.
    RectTransform* content = Child("Content", root->transform(), {1000, 0});
    auto* column = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    column->SetSpacing(12);
    column->SetPadding({20, 20, 20, 20});
    column->SetChildForceExpandHeight(false);
    content->gameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    for (int row = 0; row < 40; ++row) {
        RectTransform* line = Child("Row" + std::to_string(row), content->transform(), {0, 120});
        auto* group = line->gameObject()->AddComponent<HorizontalLayoutGroup>();
        group->SetSpacing(16);
        group->SetChildAlignment(TextAnchor::MiddleLeft);
        // Leaves the children their own heights, 100 for the images and 60 for the texts, instead
        // of having the group set them.
        group->SetChildControlHeight(false);
        group->SetChildForceExpandWidth(false);
        // Matches the 120 in the row's size delta, so the column arrives at the same row height
        // from either.
        line->gameObject()->AddComponent<LayoutElement>()->preferredHeightValue = 120;
        Child("Icon", line->transform(), {100, 100})->gameObject()->AddComponent<Image>();
        Text* name = Child("Name", line->transform(), {400, 60})->gameObject()->AddComponent<Text>();
        name->SetFontSize(40);
        // The row number makes every label a different string, as the price below does, running
        // from 150 to 6000.
        name->SetText("Upgrade <b>" + std::to_string(row + 1) + "</b>");
        Text* price = Child("Price", line->transform(), {200, 60})->gameObject()->AddComponent<Text>();
        price->SetFontSize(40);
        price->SetText(std::to_string((row + 1) * 150) + " $");
        Child("Buy", line->transform(), {180, 100})->gameObject()->AddComponent<Image>();
    }
    // The content column is returned, not the canvas, because it is the rect that the benchmarks
    // pass to the layout rebuild.
    return content;
}

void BM_LayoutRebuild200Elements(benchmark::State& state) {
    Engine::Reset();
    Screen::Reset();
    RectTransform* content = BuildScreen();
    // One rebuild before timing keeps first-time work out of the measured loop, which then repeats
    // the layout of an unchanged tree.
    LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    for (auto _ : state) {
        LayoutRebuilder::ForceRebuildLayoutImmediate(content);
        benchmark::DoNotOptimize(content->rect().height);
    }
    // The content column plus, for each row, the row itself and its four children, which makes
    // 201. The canvas is not counted.
    state.counters["elements"] = 1 + 40 * 5;
    Engine::Reset();
}
BENCHMARK(BM_LayoutRebuild200Elements)->Unit(benchmark::kMicrosecond);

void BM_DrawList200Elements(benchmark::State& state) {
    Engine::Reset();
    Screen::Reset();
    RectTransform* content = BuildScreen();
    // The layout is done once here, so that the loop times only the making of the draw list from
    // rects already in place.
    LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    UiDrawList list;
    // An untimed first build, into the same list that the loop goes on using.
    BuildUiDrawList(list);
    for (auto _ : state) {
        BuildUiDrawList(list);
        benchmark::DoNotOptimize(list.items.size());
    }
    Engine::Reset();
}
BENCHMARK(BM_DrawList200Elements)->Unit(benchmark::kMicrosecond);

}  // namespace
