// Graphics: the renderer that draws the main camera's view each frame.
//
// Init picks a backend and joins the frame loop (Stage::Render): each frame it measures visibility
// against the main camera, then draws through the backend: the 3D scene, then the UI canvases in
// their sort order (platform/ui/draw_list.h) with sprites from the sprite table (sprites.h), then
// the overlays over every canvas: while Vantro::currentAd() shows an ad, a full-screen cover with
// its placement and the seconds left; with the debug overlay on, the last haptic pulses in the
// lower-left corner (off by default; HANGAR_DEBUG_OVERLAY=1 at Init turns it on). Backends:
//   Null    draws nothing (headless runs and tests): no geometry is built and no draw calls or
//           particles are counted; visibility and the particle simulation still run.
//   OpenGL  OpenGL 3.3 core in an SDL window, visible or hidden. The frame is drawn into an
//           offscreen buffer of the screen size, then shown in the window when it is visible, so
//           the same picture is on screen, in screenshots and in tests. With SDL_VIDEODRIVER=offscreen
//           it runs with no display (Mesa's software renderer).
// Init of OpenGL that fails (no display, no context) logs why, keeps the Null backend and returns
// false. Frames are drawn at the Screen size (platform/input/screen.h); a visible window sets it
// from its own size at start and on every resize.
//
// While initialised it also keeps the audio listener on the main camera: Stage::AfterLate, order
// ListenerOrder, after every LateUpdate has moved the camera and before the audio sources are
// placed for the frame. Main thread only.
#pragma once

#include <string>

#include "platform/json/enum_traits.h"
#include "platform/render/material.h"

namespace engine {

enum class RenderBackendKind { Null, OpenGL };
ENGINE_ENUM(RenderBackendKind, Null, OpenGL)

struct GraphicsOptions {
    RenderBackendKind backend = RenderBackendKind::Null;
    // OpenGL only: a visible, resizable window (else hidden: offscreen frames).
    bool visibleWindow = false;
    std::string title = "Hangar";
    int width = 1080;  // window size when visible; else the Screen size is set to it
    int height = 1920;
    int msaaSamples = 4;
};

struct FrameStats {
    int renderers = 0;  // enabled renderers considered
    int visibleRenderers = 0;
    int drawCalls = 0;  // submeshes drawn (shadow pass not counted)
    int particles = 0;
};

class Graphics {
public:
    // Starts the renderer (shutting down a previous one). False, logged, when the backend asked for
    // could not start; the Null backend then runs.
    static bool Init(const GraphicsOptions& options);
    // Leaves the frame loop and frees the backend (and its window).
    static void Shutdown();
    static bool isInitialized();
    static RenderBackendKind backend();

    // Measures visibility and draws one frame now (the Render stage calls it).
    static void RenderFrame();
    static const FrameStats& lastFrameStats();
    // The pixels of the last drawn frame; false when the backend draws none.
    static bool CaptureFrame(Bitmap& out);
    // Writes the last frame as PNG; false, logged, when there is none or it can't be written.
    static bool SaveScreenshot(const std::string& path);
    // A run without a window that only wants pictures: each frame is built as for a renderer that
    // draws nothing, and a screenshot draws the current state just before it is taken.
    static void SetDrawOnlyForScreenshots(bool on);

    // The recent haptic pulses drawn small in a corner over everything.
    static void SetDebugOverlay(bool on);
    static bool debugOverlay();

    static constexpr int ListenerOrder = 40;
};

}  // namespace engine
