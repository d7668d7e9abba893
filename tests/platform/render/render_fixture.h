// Shared set-up of the render tests: a reset world with the render components registered, a
// renderer on the chosen backend, and small scene builders.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/input/screen.h"
#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/register.h"
#include "platform/scene/game_object.h"
#include "support/test_world.h"

namespace render_test {

using namespace engine;

// Colours equal within `tolerance` in every channel (alpha ignored: frames are opaque).
inline bool Near(const Color& a, const Color& b, float tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

class RenderTest : public ::testing::Test {
protected:
    // Starts the OpenGL backend offscreen; fails the test loudly (never skips) when no context opens.
    void StartOpenGL(int width, int height) {
        GraphicsOptions options;
        options.backend = RenderBackendKind::OpenGL;
        options.width = width;
        options.height = height;
        const char* driver = std::getenv("SDL_VIDEODRIVER");
        ASSERT_TRUE(Graphics::Init(options)) << "No OpenGL 3.3 context (SDL_VIDEODRIVER=" << (driver ? driver : "unset")
                                             << "); the render tests need Mesa's offscreen driver. Log: "
                                             << (world_.errors().empty() ? "" : world_.errors().back());
        ASSERT_EQ(Graphics::backend(), RenderBackendKind::OpenGL);
    }

    void SetUp() override {
        RegisterRenderComponents();
        RenderSettings::Reset();
        Screen::Reset();
    }
    void TearDown() override {
        Graphics::Shutdown();
        Screen::Reset();
    }

    // A camera at (0, 10, -10) turned 45 degrees down, looking at the origin.
    static Camera* MakeCamera(float fov = 60.0f, const std::string& tag = "MainCamera") {
        GameObject* go = GameObject::Create("Camera");
        go->SetTag(tag);
        go->transform()->SetPosition({0, 10, -10});
        go->transform()->SetRotation(Math::Euler(45, 0, 0));
        Camera* camera = go->AddComponent<Camera>();
        camera->fieldOfView = fov;
        return camera;
    }

    static MeshRenderer* MakeObject(const std::string& mesh, const Vector3& position, const Color& color,
                                    const Vector3& scale = Vector3(1)) {
        GameObject* go = GameObject::Create(mesh);
        go->transform()->SetPosition(position);
        go->transform()->SetLocalScale(scale);
        MeshRenderer* r = go->AddComponent<MeshRenderer>();
        r->SetMesh(mesh);
        r->sharedMaterial()->SetColorValue(color);
        return r;
    }

    static Light* MakeSun(const Vector3& euler) {
        GameObject* go = GameObject::Create("Sun");
        go->transform()->SetRotation(Math::Euler(euler));
        return go->AddComponent<Light>();
    }

    testing_support::TestWorld world_;
};

}  // namespace render_test
