// The UI layer: include this for the whole of it, and the frame-loop wiring.
//
// Frame order of the UI systems (they join the loop when the first canvas or graphic wakes, or at
// InstallUiSystems(); the input systems come with them):
//   Stage::FrameBegin  -2000 scripted input, -1000 input (platform/input)
//   Stage::AfterUpdate -1000 "ui events": canvases follow the screen and pointer dispatch, while a
//                            pointer is hit-tested
//                            (event_system.h), so handlers run after Update and before tweens
//   LateUpdate                ScrollRect inertia and elasticity
//   Stage::AfterLate    1000 "ui layout": canvases follow the screen, marked layouts rebuild
//                            (layout.h), then became-visible / became-invisible notices
//   Stage::Render             the render layer builds the draw list (draw_list.h) and draws
// Visibility notices: a graphic whose screen rectangle starts to overlap the screen (inside its
// clip) sends OnBecameVisible to the enabled components of its active object; one that stops
// overlapping or is disabled sends OnBecameInvisible (an object made inactive hears nothing).
#pragma once

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/effects.h"
#include "platform/ui/event_system.h"
#include "platform/ui/font.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/ui_tweens.h"

namespace engine {

// Registers every UI component type for scenes and templates: RectTransform, Canvas, CanvasScaler,
// CanvasGroup, Image, Text, Shadow, Outline, Button, HorizontalLayoutGroup, VerticalLayoutGroup, GridLayoutGroup,
// ContentSizeFitter, LayoutElement, ScrollRect, RectMask2D.
void RegisterUiComponents();

// Joins the frame loop once (idempotent).
void InstallUiSystems();
inline constexpr int UiEventsOrder = -1000;
inline constexpr int UiLayoutOrder = 1000;

// The layout pass and the visibility notices of one frame (the ui layout system runs this).
void RunUiLayoutPass();

}  // namespace engine
