// OpenGL 3.3 core backend in an SDL window (libepoxy for the GL entry points).
//
// Each frame: a shadow pass into a depth texture from the light, then the scene into a multisampled
// offscreen buffer of the screen size (opaque, transparent far to near, particles, then the UI
// canvases in screen pixels), resolved into a
// plain buffer that screenshots read; a visible window gets that buffer copied to it and swapped.
#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>
#include <unordered_map>

#include "platform/core/log.h"
#include "platform/render/render_backend.h"

namespace engine::render_detail {
namespace {

// Side of the square shadow map in texels. The texture storage, the shadow viewport and the texel
// step given to the lit shader all derive from it, so they stay in agreement when it changes.
constexpr int kShadowMapSize = 2048;

// Attribute locations 0, 1 and 2 must match the layout set up in Upload. uUvST holds the texture
// scale in xy and the offset in zw: uv (0.5, 0.5) with (2, 2, 0.5, 0) becomes (1.5, 1.0).
const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform vec4 uUvST;
uniform float uNormalOffset;
out vec3 vNormal;
out vec2 vUv;
out vec4 vLightPosition;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv * uUvST.xy + uUvST.zw;
    // Looked up a little off the surface, so a surface does not shadow itself (acne).
    vLightPosition = uLightViewProjection * vec4(world.xyz + normalize(vNormal) * uNormalOffset, 1.0);
    gl_Position = uViewProjection * world;
}
)";

// Lit scales the cosine by 1.3 and clamps it, so a cosine of 0.5 gives 0.65 and anything from
// about 0.77 up counts as fully lit. Soft shadows average 5 x 5 lookups spaced 1.5 texels apart:
// with 10 of 25 lit and strength 0.8, the factor is 1 - 0.8 * 0.6 = 0.52. Points outside the map
// count as unshadowed. A uDimColor with alpha above 0 replaces the ambient-tinted dark side, and
// max(full, dark) keeps the lit side from being darker than the unlit one.
const char* kLitFragment = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in vec4 vLightPosition;
uniform vec4 uColor;
uniform vec4 uDimColor;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uShadowStrength;
uniform int uShadows;
uniform int uSoftShadows;
uniform float uShadowTexel;
out vec4 fragColor;

// How much direct light reaches a surface, 0..1: faces turned well towards the light read as their
// full colour, so authored colours show as authored on the lit tops.
float Lit(vec3 n) {
    float ndl = clamp(dot(n, -uLightDirection) * 1.3, 0.0, 1.0);
    if (uShadows == 0 || ndl <= 0.0) return ndl;
    vec3 p = vLightPosition.xyz / vLightPosition.w * 0.5 + 0.5;
    if (p.z > 1.0 || p.x < 0.0 || p.y < 0.0 || p.x > 1.0 || p.y > 1.0) return ndl;
    float bias = 0.0005;
    int r = uSoftShadows == 1 ? 2 : 0;
    float sum = 0.0;
    for (int x = -r; x <= r; ++x)
        for (int y = -r; y <= r; ++y)
            sum += texture(uShadowMap, vec3(p.xy + vec2(x, y) * uShadowTexel * 1.5, p.z - bias));
    float light = sum / float((2 * r + 1) * (2 * r + 1));
    return ndl * (1.0 - uShadowStrength * (1.0 - light));
}

void main() {
    vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
    vec4 base = uColor * texture(uTexture, vUv);
    float lit = Lit(n);
    vec3 full = base.rgb * uLightColor;
    vec3 dark = uDimColor.a > 0.0 ? uDimColor.rgb : base.rgb * uAmbient;
    fragColor = vec4(mix(dark, max(full, dark), lit), base.a);
}
)";

// Uses only the position, at the same location 0 as the lit shader, so the vertex arrays built by
// Upload serve both passes.
const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * uModel * vec4(aPosition, 1.0); }
)";

// Empty because the shadow framebuffer has no colour attachment; the depth is written by the fixed
// pipeline stage.
const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// Positions arrive already expanded to world-space quad corners by DrawParticles, so there is no
// model matrix here.
const char* kParticleVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vCorner = aCorner;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Turns the square quad into a soft disc. Corners lie at +-0.5, so d is 1 at the middle of an edge
// and about 1.41 at a corner. Alpha is full up to 0.6 and fades to nothing at 1: at d = 0.8 half
// of it is left. Nearly invisible fragments are discarded rather than blended.
const char* kParticleFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float d = length(vCorner) * 2.0;
    float a = vColor.a * (1.0 - smoothstep(0.6, 1.0, d));
    if (a <= 0.004) discard;
    fragColor = vec4(vColor.rgb, a);
}
)";

// Maps pixels counted from the bottom-left to clip space: on an 800 pixel wide screen, x = 200
// becomes 200 / 800 * 2 - 1 = -0.5. Depth is fixed at 0, so stacking comes from draw order alone.
const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// For glyph batches the texture is the single-channel atlas, whose red value is coverage that
// scales the vertex alpha; other batches multiply the vertex colour by the full texel.
const char* kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uGlyphs;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUv);
    fragColor = uGlyphs == 1 ? vec4(vColor.rgb, vColor.a * t.r) : vColor * t;
}
)";

// GL names of one uploaded mesh. It has no destructor, so copies are harmless and
// GlBackend::Destroy does the deleting.
struct GpuMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
};

// One corner of a particle quad as laid out in the vertex buffer. The attribute pointers in
// CreateStaticObjects use offsetof on these fields, in the order of kParticleVertex's locations.
struct ParticleVertex {
    Vector3 position;
    Vector2 corner;
    Color color;
};

// Returns 0 on failure, which GL never uses as a shader name, and puts the driver's log in error,
// cut to the size of the buffer. The caller owns a non-zero result.
GLuint Compile(GLenum type, const char* source, std::string& error) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string("shader: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint Link(const char* vertex, const char* fragment, std::string& error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex, error);
    // Skipped when the vertex shader failed, so its message in error is kept and a single test of
    // fs covers both failures.
    GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, fragment, error) : 0;
    if (!fs) {
        if (vs) glDeleteShader(vs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Shaders attached to a program are only marked for deletion here; GL frees them together with
    // the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        error = std::string("link: ") + log;
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// Uniform locations of a program, looked up once.
class Uniforms {
public:
    Uniforms() = default;
    explicit Uniforms(GLuint program) : program_(program) {}
    // The key is the pointer, not the text, so names should be string literals that live as long
    // as the program. The same text at another address only costs one more lookup. A name GL
    // doesn't know is cached as -1, which the glUniform calls silently ignore.
    GLint operator[](const char* name) {
        auto it = cache_.find(name);
        if (it != cache_.end()) return it->second;
        return cache_[name] = glGetUniformLocation(program_, name);
    }

private:
    GLuint program_ = 0;
    std::unordered_map<const char*, GLint> cache_;
};

void SetColor3(GLint location, const Color& c) { glUniform3f(location, c.r, c.g, c.b); }
void SetColor4(GLint location, const Color& c) { glUniform4f(location, c.r, c.g, c.b, c.a); }

// Owns the SDL window, the GL context and every GL object made in it. Start has to succeed before
// anything is drawn. Meshes and textures are uploaded on first use and found by id afterwards,
// while the offscreen targets follow the size of the frame. The passes share GL's global state, so
// each sets what it depends on and their order in Draw and DrawScene matters.
class GlBackend final : public RenderBackend {
public:
    ~GlBackend() override { Destroy(); }

    bool Start(const GraphicsOptions& options, std::string& error) {
        visible_ = options.visibleWindow;
        // Zero is allowed and asks for single-sampled storage; the upper limit of the hardware is
        // applied in EnsureTargets.
        samples_ = std::max(0, options.msaaSamples);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("SDL video: ") + SDL_GetError();
            return false;
        }
        // Set only once SDL video is up, so that Destroy balances exactly the initialisation that
        // succeeded, even when a later step fails.
        sdlVideo_ = true;
        // These attributes take effect only for windows and contexts created afterwards, so they
        // must precede SDL_CreateWindow.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        // A hidden window is still created when none is to be shown, because SDL needs one to make
        // a GL context.
        Uint32 flags =
            SDL_WINDOW_OPENGL | (visible_ ? SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI : SDL_WINDOW_HIDDEN);
        window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   std::max(1, options.width), std::max(1, options.height), flags);
        if (!window_) {
            error = std::string("window: ") + SDL_GetError();
            return false;
        }
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) {
            error = std::string("OpenGL 3.3 core context: ") + SDL_GetError();
            return false;
        }
        // epoxy encodes the version as ten times the major plus the minor, so 3.3 reads 33. It
        // queries the current context, which SDL_GL_CreateContext has just made current.
        if (epoxy_gl_version() < 33) {
            error = "OpenGL " + std::to_string(epoxy_gl_version()) + " is older than 3.3";
            return false;
        }
        // Swaps wait for the display's refresh. Without a visible window nothing is ever swapped,
        // so drawing isn't held to that rate.
        if (visible_) SDL_GL_SetSwapInterval(1);
        if (!CreatePrograms(error)) return false;
        CreateStaticObjects();
        Log::Info(std::string("Renderer: OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
                  reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
        return true;
    }

    RenderBackendKind kind() const override { return RenderBackendKind::OpenGL; }
    bool hasWindow() const override { return visible_; }

    void Draw(const FrameData& frame) override {
        SDL_GL_MakeCurrent(window_, context_);
        EnsureTargets(frame.width, frame.height);
        // Must come before DrawScene, which samples the map. When shadows are off the map keeps
        // its old content, and DrawLit turns the lookup off for each item instead.
        if (frame.shadows) DrawShadowMap(frame);
        DrawScene(frame);
        Resolve();
        if (visible_) Present();
        // From here on ReadPixels has a resolved image to return.
        hasFrame_ = true;
    }

    // Returns false, leaving out untouched, until a frame has been drawn. Otherwise it fills out
    // with four bytes per pixel of the last resolved frame, with the bottom row first, as GL
    // orders them.
    bool ReadPixels(Bitmap& out) override {
        if (!hasFrame_) return false;
        SDL_GL_MakeCurrent(window_, context_);
        out.width = width_;
        out.height = height_;
        out.rgba.resize(size_t(width_) * size_t(height_) * 4);
        // Reads the resolved buffer because glReadPixels can't read from a multisampled one.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        return true;
    }

    // Empties SDL's queue and translates the events of interest; the rest are dropped. Pointer
    // positions come out in screen pixels, and moves are reported whether or not a button is held.
    std::vector<WindowEvent> PollEvents() override {
        std::vector<WindowEvent> events;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT:
                    events.push_back({WindowEvent::Kind::Quit});
                    break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                        int w = 0, h = 0;
                        // The event carries window points, while the sizes reported here are
                        // drawable pixels, which can be larger on high-density displays.
                        SDL_GL_GetDrawableSize(window_, &w, &h);
                        events.push_back({WindowEvent::Kind::Resized, {0, 0}, w, h});
                    }
                    break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP:
                    // Other mouse buttons produce no pointer events.
                    if (e.button.button == SDL_BUTTON_LEFT)
                        events.push_back({e.type == SDL_MOUSEBUTTONDOWN ? WindowEvent::Kind::PointerDown
                                                                        : WindowEvent::Kind::PointerUp,
                                          ToScreen(e.button.x, e.button.y)});
                    break;
                case SDL_MOUSEMOTION:
                    events.push_back({WindowEvent::Kind::PointerMove, ToScreen(e.motion.x, e.motion.y)});
                    break;
                default:
                    break;
            }
        }
        return events;
    }

    // The drawable size of a visible window (its pixels may differ from its points).
    bool DrawableSize(int& w, int& h) const override {
        if (!window_ || !visible_) return false;
        SDL_GL_GetDrawableSize(window_, &w, &h);
        // A drawable with no area also counts as no size, though w and h have been written by
        // then.
        return w > 0 && h > 0;
    }

private:
    // Window points from the top-left to screen pixels from the bottom-left.
    Vector2 ToScreen(int x, int y) const {
        // A window of 800 x 600 points with a 1600 x 1200 pixel drawable has a scale of 2, so a
        // click at (100, 50) becomes (200, 1200 - 100) = (200, 1100). The lower bound of 1 keeps
        // the divisions defined for a window without area.
        int ww = 1, wh = 1, dw = 1, dh = 1;
        SDL_GetWindowSize(window_, &ww, &wh);
        SDL_GL_GetDrawableSize(window_, &dw, &dh);
        float sx = float(dw) / float(std::max(1, ww)), sy = float(dh) / float(std::max(1, wh));
        return {float(x) * sx, float(dh) - float(y) * sy};
    }

    bool CreatePrograms(std::string& error) {
        // Each link runs only if the one before succeeded, so error holds the first failure and
        // testing ui_ alone covers all four. Programs that were already linked are deleted by
        // Destroy.
        lit_ = Link(kLitVertex, kLitFragment, error);
        depth_ = lit_ ? Link(kDepthVertex, kDepthFragment, error) : 0;
        particle_ = depth_ ? Link(kParticleVertex, kParticleFragment, error) : 0;
        ui_ = particle_ ? Link(kUiVertex, kUiFragment, error) : 0;
        if (!ui_) return false;
        uiU_ = Uniforms(ui_);
        litU_ = Uniforms(lit_);
        depthU_ = Uniforms(depth_);
        particleU_ = Uniforms(particle_);
        return true;
    }

    // Makes the objects that don't depend on frame size or content: the white texture, the shadow
    // map with its framebuffer, and the vertex arrays for UI and particles. It needs a current
    // context and runs once, from Start.
    void CreateStaticObjects() {
        // Stands in for a missing texture: multiplying by white leaves the item's own colour
        // unchanged, so the shaders need no untextured variant.
        const uint8_t white[4] = {255, 255, 255, 255};
        glGenTextures(1, &white_);
        glBindTexture(GL_TEXTURE_2D, white_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        // GL's default minifying filter expects mipmaps; without this the texture would be
        // incomplete and would not sample as white.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

        glGenTextures(1, &shadowMap_);
        glBindTexture(GL_TEXTURE_2D, shadowMap_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0, GL_DEPTH_COMPONENT,
                     GL_FLOAT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Makes lookups return the result of comparing against the stored depth, as
        // sampler2DShadow requires: 1 where the reference is at most the stored depth, 0 where it
        // is farther. With linear filtering the results of neighbouring texels can be blended.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &shadowFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
        // With only a depth attachment there is no colour buffer to write or read, and GL 3.3
        // would otherwise consider the framebuffer incomplete.
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);

        glGenVertexArrays(1, &uiVao_);
        glGenBuffers(1, &uiVbo_);
        // glVertexAttribPointer records the buffer bound at that moment in the bound vertex array,
        // so both must be bound before the attributes are described. The draw code then only
        // refills the buffer.
        glBindVertexArray(uiVao_);
        glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), (void*)offsetof(UiVertex, position));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), (void*)offsetof(UiVertex, uv));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), (void*)offsetof(UiVertex, color));
        // Only the name is reserved here; UploadAtlas gives it storage when the first frame with
        // atlas pixels and UI arrives.
        glGenTextures(1, &atlas_);

        glGenVertexArrays(1, &particleVao_);
        glGenBuffers(1, &particleVbo_);
        glBindVertexArray(particleVao_);
        glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex),
                              (void*)offsetof(ParticleVertex, position));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex),
                              (void*)offsetof(ParticleVertex, corner));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex), (void*)offsetof(ParticleVertex, color));
        glBindVertexArray(0);
    }

    // Rebuilds the multisampled scene buffer and the plain resolve buffer when the frame size
    // changes, and keeps them otherwise. The test of sceneFbo_ forces creation on the first call,
    // whatever size is asked for.
    void EnsureTargets(int width, int height) {
        if (width == width_ && height == height_ && sceneFbo_) return;
        DestroyTargets();
        width_ = width;
        height_ = height;
        GLint maxSamples = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        // Asking for more samples than the hardware offers is a GL error, so a request for 8 with
        // a maximum of 4 becomes 4.
        const int samples = std::min(samples_, int(maxSamples));
        glGenRenderbuffers(1, &sceneColor_);
        glBindRenderbuffer(GL_RENDERBUFFER, sceneColor_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glGenRenderbuffers(1, &sceneDepth_);
        glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
        glGenFramebuffers(1, &sceneFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sceneColor_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            Log::Error("Renderer: the offscreen buffer is incomplete");

        // Colour only: depth isn't needed once the scene has been drawn, and Resolve copies only
        // colour.
        glGenRenderbuffers(1, &resolveColor_);
        glBindRenderbuffer(GL_RENDERBUFFER, resolveColor_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glGenFramebuffers(1, &resolveFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor_);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    // Deleting the name 0 does nothing in GL, so this also works before any targets exist. Zeroing
    // the names afterwards keeps a second call from deleting names GL may have reused.
    void DestroyTargets() {
        glDeleteFramebuffers(1, &sceneFbo_);
        glDeleteFramebuffers(1, &resolveFbo_);
        glDeleteRenderbuffers(1, &sceneColor_);
        glDeleteRenderbuffers(1, &sceneDepth_);
        glDeleteRenderbuffers(1, &resolveColor_);
        sceneFbo_ = resolveFbo_ = sceneColor_ = sceneDepth_ = resolveColor_ = 0;
    }

    // Sends a mesh to the GPU on first sight and returns the cached entry after that. The id is
    // the only key, so changed vertices under an id already seen are not picked up. The returned
    // reference stays valid as the map grows, since unordered_map doesn't move its elements.
    const GpuMesh& Upload(const Mesh& mesh) {
        auto it = meshes_.find(mesh.id());
        if (it != meshes_.end()) return it->second;
        GpuMesh g;
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ebo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.vertices.size() * sizeof(Vertex)), mesh.vertices.data(),
                     GL_STATIC_DRAW);
        // The index buffer binding is part of the vertex array's state, so it is made while g.vao
        // is bound and must not be undone before that array is unbound.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(uint32_t)), mesh.indices.data(),
                     GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, position));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, normal));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, uv));
        glBindVertexArray(0);
        return meshes_[mesh.id()] = g;
    }

    // Gives the GL texture for an image, uploading it with mipmaps on first use, or the white
    // texel for null. An upload binds the new texture to the active unit, so callers keep unit 0
    // active and bind the result themselves afterwards. Like meshes, textures are cached by id
    // alone.
    GLuint TextureOf(const Texture* texture) {
        if (!texture) return white_;
        auto it = textures_.find(texture->id);
        if (it != textures_.end()) return it->second;
        GLuint t = 0;
        glGenTextures(1, &t);
        glBindTexture(GL_TEXTURE_2D, t);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->image.width, texture->image.height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, texture->image.rgba.data());
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        const GLint wrap = texture->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        return textures_[texture->id] = t;
    }

    // Issues the draw for one submesh; the program and its uniforms must already be set. With an
    // index buffer bound, GL takes the last argument as a byte offset, so firstIndex 36 becomes 36
    // * 4 = 144.
    void DrawItem(const render_detail::DrawItem& d) {
        const GpuMesh& g = Upload(*d.mesh);
        glBindVertexArray(g.vao);
        glDrawElements(GL_TRIANGLES, GLsizei(d.submesh.indexCount), GL_UNSIGNED_INT,
                       (void*)(uintptr_t(d.submesh.firstIndex) * sizeof(uint32_t)));
    }

    // Renders the opaque casters' depth as seen from the light. Transparent items, particles and
    // UI cast no shadow here, while items marked shadowOnly are drawn in this pass and skipped in
    // DrawScene.
    void DrawShadowMap(const FrameData& frame) {
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
        glViewport(0, 0, kShadowMapSize, kShadowMapSize);
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        // glClear and depth writes both obey the depth mask, so it has to be on; note that the
        // clear above relies on DrawScene having restored it.
        glDepthMask(GL_TRUE);
        // Both sides of a face are drawn, so open or single-sided meshes cast shadows from either
        // direction.
        glDisable(GL_CULL_FACE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Pushes the stored depth slightly away from the light, more on steeply tilted faces, so
        // that surfaces don't shadow themselves. It is switched off again below, because the scene
        // pass must not be offset.
        glPolygonOffset(1.5f, 3.0f);
        glUseProgram(depth_);
        glUniformMatrix4fv(depthU_["uLightViewProjection"], 1, GL_FALSE, glm::value_ptr(frame.lightViewProjection));
        const GLint model = depthU_["uModel"];
        for (const auto& d : frame.opaque) {
            if (!d.castShadows) continue;
            glUniformMatrix4fv(model, 1, GL_FALSE, glm::value_ptr(d.model));
            DrawItem(d);
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
    }

    // Sets the lit shader's values that hold for the whole frame; DrawLit adds those of each item.
    // The lit program stays in use for the items that follow, and unit 0 is left active for their
    // textures.
    void SetFrameUniforms(const FrameData& frame, const Matrix4& viewProjection) {
        glUseProgram(lit_);
        glUniformMatrix4fv(litU_["uViewProjection"], 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniformMatrix4fv(litU_["uLightViewProjection"], 1, GL_FALSE, glm::value_ptr(frame.lightViewProjection));
        // Without a light the intensity is 0, so the light colour is black and only the dark side
        // of the shader's mix remains.
        const float intensity = frame.hasLight ? frame.lightIntensity : 0.0f;
        const Vector3 lightColor = Vector3(frame.lightColor.r, frame.lightColor.g, frame.lightColor.b) * intensity;
        glUniform3f(litU_["uLightColor"], lightColor.x, lightColor.y, lightColor.z);
        glUniform3f(litU_["uLightDirection"], frame.lightDirection.x, frame.lightDirection.y, frame.lightDirection.z);
        SetColor3(litU_["uAmbient"], frame.ambient);
        glUniform1f(litU_["uShadowStrength"], frame.shadowStrength);
        glUniform1i(litU_["uSoftShadows"], frame.softShadows ? 1 : 0);
        glUniform1f(litU_["uShadowTexel"], 1.0f / float(kShadowMapSize));
        // Past the soft-shadow filter's reach (about 3 texels).
        glUniform1f(litU_["uNormalOffset"], frame.shadowTexelWorld * 4.0f);
        // The two samplers have different types and would both default to unit 0, which GL refuses
        // at draw time, so they get separate units even when shadows are off.
        glUniform1i(litU_["uTexture"], 0);
        glUniform1i(litU_["uShadowMap"], 1);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadowMap_);
        // TextureOf and DrawLit bind to the active unit; leaving unit 1 active would replace the
        // shadow map with an item's texture.
        glActiveTexture(GL_TEXTURE0);
    }

    void DrawLit(const FrameData& frame, const render_detail::DrawItem& d) {
        glUniformMatrix4fv(litU_["uModel"], 1, GL_FALSE, glm::value_ptr(d.model));
        // The inverse transpose keeps normals perpendicular to their surface when the model is
        // scaled unevenly. It can change their length, which the shaders correct by normalising.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(d.model)));
        glUniformMatrix3fv(litU_["uNormalMatrix"], 1, GL_FALSE, glm::value_ptr(normalMatrix));
        SetColor4(litU_["uColor"], d.color);
        SetColor4(litU_["uDimColor"], d.dimColor);
        glUniform4f(litU_["uUvST"], d.uvST.x, d.uvST.y, d.uvST.z, d.uvST.w);
        // Two conditions must hold: the frame has a freshly drawn shadow map and the item accepts
        // shadows.
        glUniform1i(litU_["uShadows"], frame.shadows && d.receiveShadows ? 1 : 0);
        glBindTexture(GL_TEXTURE_2D, TextureOf(d.texture));
        DrawItem(d);
    }

    // Fills the scene buffer in a fixed order: opaque items with depth writes, then blended items,
    // particles and UI without them. Transparent items are drawn in the order the frame lists
    // them.
    void DrawScene(const FrameData& frame) {
        glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
        glViewport(0, 0, width_, height_);
        glClearColor(frame.background.r, frame.background.g, frame.background.b, 1.0f);
        // The depth clear below is ignored while the depth mask is off.
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        const Matrix4 viewProjection = frame.projection * frame.view;
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CW);  // left-handed space: outward faces wind clockwise on screen
        glDisable(GL_BLEND);
        SetFrameUniforms(frame, viewProjection);
        for (const auto& d : frame.opaque)
            if (!d.shadowOnly) DrawLit(frame, d);

        glEnable(GL_BLEND);
        // Colour blends by source alpha, while alpha has factors of its own so that the image
        // stays opaque: 0.5 over 1 gives 0.5 + 1 * 0.5 = 1, where the colour factors would give
        // 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Blended surfaces are still hidden by opaque ones in front, but don't write depth, so
        // they can't block what is blended after them.
        glDepthMask(GL_FALSE);
        for (const auto& d : frame.transparent) DrawLit(frame, d);
        DrawParticles(frame, viewProjection);
        DrawUi(frame);
        // Restores the state that the next frame's shadow pass and clear depend on.
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }

    // Uploads the glyph atlas only when its version or height differs from the last upload, or
    // when nothing has been uploaded yet. The loaded flag covers a first atlas whose version
    // equals the initial 0. Without pixels the existing texture is kept.
    void UploadAtlas(const FrameData& frame) {
        if (!frame.atlasPixels ||
            (frame.atlasVersion == atlasVersion_ && frame.atlasHeight == atlasHeight_ && atlasLoaded_))
            return;
        glBindTexture(GL_TEXTURE_2D, atlas_);
        // With one byte per pixel, rows need not be a multiple of 4 bytes long; GL's default
        // alignment would then skew the image.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, frame.atlasWidth, frame.atlasHeight, 0, GL_RED, GL_UNSIGNED_BYTE,
                     frame.atlasPixels->data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        atlasVersion_ = frame.atlasVersion;
        atlasHeight_ = frame.atlasHeight;
        atlasLoaded_ = true;
    }

    // Canvases over the scene, back to front, in screen pixels.
    void DrawUi(const FrameData& frame) {
        if (frame.uiBatches.empty()) return;
        UploadAtlas(frame);
        // Canvases cover the scene whatever its depth, and later batches cover earlier ones.
        // Culling is off as well, so the winding of UI triangles doesn't matter.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glUseProgram(ui_);
        glUniform2f(uiU_["uScreen"], float(width_), float(height_));
        glUniform1i(uiU_["uTexture"], 0);
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(uiVao_);
        glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
        // All batches share this one upload; each draws its own range, given by first and count.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(frame.uiVertices.size() * sizeof(UiVertex)), frame.uiVertices.data(),
                     GL_STREAM_DRAW);
        const GLint glyphs = uiU_["uGlyphs"];
        for (const UiBatch& b : frame.uiBatches) {
            if (b.count == 0) continue;
            if (b.clipped) {
                glEnable(GL_SCISSOR_TEST);
                // The clip holds x, y, width and height in pixels from the bottom-left, which is
                // GL's scissor convention. The corner is rounded down and the size up: x = 10.6
                // and width 20.2 give 10 and 21.
                glScissor(GLint(std::floor(b.clip.x)), GLint(std::floor(b.clip.y)), GLsizei(std::ceil(b.clip.z)),
                          GLsizei(std::ceil(b.clip.w)));
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            glUniform1i(glyphs, b.glyphs ? 1 : 0);
            glBindTexture(GL_TEXTURE_2D, b.glyphs ? atlas_ : TextureOf(b.texture));
            glDrawArrays(GL_TRIANGLES, GLint(b.first), GLsizei(b.count));
        }
        // The scissor also limits clears and blits, so leaving it on would cut off Resolve,
        // Present and the next frame.
        glDisable(GL_SCISSOR_TEST);
        glBindVertexArray(0);
        glEnable(GL_DEPTH_TEST);
    }

    // Expands each particle into two triangles facing the camera and draws them all in one call.
    // It relies on DrawScene having blending on and depth writes off; the depth test still hides
    // particles behind opaque surfaces.
    void DrawParticles(const FrameData& frame, const Matrix4& viewProjection) {
        if (frame.particles.empty()) return;
        particleVertices_.clear();
        const Vector2 corners[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
        // Two triangles that share the diagonal from corner 0 to corner 2, giving six vertices per
        // particle without an index buffer.
        const int order[6] = {0, 1, 2, 0, 2, 3};
        for (const ParticleQuad& p : frame.particles)
            for (int i : order) {
                const Vector2 c = corners[i];
                // Corners are half a unit from the centre, so p.size is the full edge length: size
                // 2 puts corner 0 one unit left and one unit down.
                const Vector3 position = p.center + (frame.cameraRight * c.x + frame.cameraUp * c.y) * p.size;
                particleVertices_.push_back({position, c, p.color});
            }
        // The corners run counter-clockwise with cameraRight to the right and cameraUp up, while
        // DrawScene treats clockwise as front, so culling would remove every quad.
        glDisable(GL_CULL_FACE);
        glUseProgram(particle_);
        glUniformMatrix4fv(particleU_["uViewProjection"], 1, GL_FALSE, glm::value_ptr(viewProjection));
        glBindVertexArray(particleVao_);
        glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(particleVertices_.size() * sizeof(ParticleVertex)),
                     particleVertices_.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, GLsizei(particleVertices_.size()));
        glBindVertexArray(0);
    }

    // Averages the samples into the plain buffer. GL demands equal source and target sizes when
    // resolving samples, so any scaling to the window is left to Present.
    void Resolve() {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    void Present() {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window_, &w, &h);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // The frame is stretched to the whole drawable when the sizes differ, without keeping its
        // proportions; linear filtering smooths the scaling.
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        SDL_GL_SwapWindow(window_);
    }

    // Also cleans up after a Start that stopped halfway, since each stage is tested before it is
    // undone. The context must be current while its objects are deleted, then the context goes
    // before the window and SDL video last. Clearing the handles makes a second call do nothing.
    void Destroy() {
        if (context_) {
            SDL_GL_MakeCurrent(window_, context_);
            for (auto& [id, g] : meshes_) {
                glDeleteVertexArrays(1, &g.vao);
                glDeleteBuffers(1, &g.vbo);
                glDeleteBuffers(1, &g.ebo);
            }
            for (auto& [id, t] : textures_) glDeleteTextures(1, &t);
            DestroyTargets();
            glDeleteFramebuffers(1, &shadowFbo_);
            glDeleteTextures(1, &shadowMap_);
            glDeleteTextures(1, &white_);
            glDeleteVertexArrays(1, &particleVao_);
            glDeleteBuffers(1, &particleVbo_);
            glDeleteProgram(lit_);
            glDeleteProgram(depth_);
            glDeleteProgram(particle_);
            glDeleteProgram(ui_);
            glDeleteVertexArrays(1, &uiVao_);
            glDeleteBuffers(1, &uiVbo_);
            glDeleteTextures(1, &atlas_);
            SDL_GL_DeleteContext(context_);
        }
        if (window_) SDL_DestroyWindow(window_);
        if (sdlVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        context_ = nullptr;
        window_ = nullptr;
        sdlVideo_ = false;
    }

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool sdlVideo_ = false;
    bool visible_ = false;
    bool hasFrame_ = false;
    // The requested count, overwritten by Start; the count really used is worked out in
    // EnsureTargets.
    int samples_ = 4;
    // Size of the current offscreen targets, which can differ from the window's drawable size.
    int width_ = 0, height_ = 0;
    GLuint lit_ = 0, depth_ = 0, particle_ = 0, ui_ = 0;
    Uniforms litU_, depthU_, particleU_, uiU_;
    GLuint uiVao_ = 0, uiVbo_ = 0, atlas_ = 0;
    uint32_t atlasVersion_ = 0;
    int atlasHeight_ = 0;
    bool atlasLoaded_ = false;
    GLuint sceneFbo_ = 0, sceneColor_ = 0, sceneDepth_ = 0, resolveFbo_ = 0, resolveColor_ = 0;
    GLuint shadowFbo_ = 0, shadowMap_ = 0, white_ = 0;
    GLuint particleVao_ = 0, particleVbo_ = 0;
    // Keyed by the ids of Mesh and Texture. Entries are never evicted and stay on the GPU until
    // Destroy.
    std::unordered_map<uint32_t, GpuMesh> meshes_;
    std::unordered_map<uint32_t, GLuint> textures_;
    // Kept between frames only to reuse its memory; DrawParticles refills it each time.
    std::vector<ParticleVertex> particleVertices_;
};

}  // namespace

// Returns null with the reason in error when Start fails; the half-started backend is then
// destroyed on return, which releases whatever it had acquired.
std::unique_ptr<RenderBackend> MakeGlBackend(const GraphicsOptions& options, std::string& error) {
    auto backend = std::make_unique<GlBackend>();
    if (!backend->Start(options, error)) return nullptr;
    return backend;
}

}  // namespace engine::render_detail
