// Materials, per-object property blocks, shader globals and textures.
//
// A Material is the look of a surface: a colour, an optional texture (assets/textures/NAME.png), and
// whether it is drawn transparent (blended by the colour's alpha, after the opaque objects, far to
// near). It also keeps named properties as shaders would; the built-in shader reads "_Color" (the
// colour itself), "_MainTex_ST" (texture scale xy and offset zw) and "_ColorDim" (when set, the colour
// of the side turned away from the light, in place of the colour times the ambient light). Materials are shared through
// shared_ptr: a renderer's shared material may be used by many renderers, its own instance only by itself.
//
// A MaterialPropertyBlock overrides properties for one renderer without touching the material; the
// renderer copies it when it is set (SetPropertyBlock), so later changes to the block need another set.
// Shader globals are values any shader may read ("_Positions"); they live for the run. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace engine {

// A named set of shader properties (used by materials and property blocks).
class ShaderProperties {
public:
    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    void SetColor(const std::string& name, const Color& value) {
        vectors_[name] = {value.r, value.g, value.b, value.a};
    }
    void SetVector(const std::string& name, const Vector4& value) { vectors_[name] = value; }

    float GetFloat(const std::string& name, float fallback = 0.0f) const;
    Color GetColor(const std::string& name, const Color& fallback = Color::White()) const;
    Vector4 GetVector(const std::string& name, const Vector4& fallback = Vector4(0)) const;
    bool HasFloat(const std::string& name) const { return floats_.contains(name); }
    bool HasVector(const std::string& name) const { return vectors_.contains(name); }
    bool isEmpty() const { return floats_.empty() && vectors_.empty(); }
    void Clear() {
        floats_.clear();
        vectors_.clear();
    }

private:
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Vector4, std::less<>> vectors_;
};

class MaterialPropertyBlock : public ShaderProperties {};

class Material : public ShaderProperties {
public:
    Material() { SetColor("_Color", Color::White()); }
    explicit Material(const Color& color, std::string texture = "", bool transparent = false);

    std::string name;
    // Texture name under assets/textures (".png" implied); empty for none.
    std::string texture;
    bool transparent = false;

    Color color() const { return GetColor("_Color"); }
    void SetColorValue(const Color& c) { SetColor("_Color", c); }
    // Texture scale (xy) and offset (zw).
    Vector4 mainTextureST() const { return GetVector("_MainTex_ST", {1, 1, 0, 0}); }
};

class Shader {
public:
    static void SetGlobalFloat(const std::string& name, float value);
    static void SetGlobalVector(const std::string& name, const Vector4& value);
    // Replaces the whole array.
    static void SetGlobalVectorArray(const std::string& name, const std::vector<Vector4>& values);
    static float GetGlobalFloat(const std::string& name);
    static Vector4 GetGlobalVector(const std::string& name);
    static const std::vector<Vector4>& GetGlobalVectorArray(const std::string& name);
    // Forgets every global (tests).
    static void ClearGlobals();
};

// An RGBA8 picture, rows bottom to top (as frames are read back and textures are uploaded).
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    bool empty() const { return width <= 0 || height <= 0; }
    // The pixel at (x, y) from the bottom-left, as 0..1 colour.
    Color Pixel(int x, int y) const;
    // Writes a PNG (top row first, as viewers expect); false, logged, when it can't be written.
    bool WritePng(const std::string& path) const;
};

struct Texture {
    std::string name;
    Bitmap image;
    bool repeat = true;  // wraps past its edges (mesh textures); false clamps (sprites)
    uint32_t id = 0;     // unique for the run; backends key uploads by it
};

class Textures {
public:
    // The texture of that name (assets/textures/NAME.png), or null, logged once per name.
    static const Texture* Get(const std::string& name);
};

}  // namespace engine
