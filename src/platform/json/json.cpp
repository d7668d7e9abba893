#include "platform/json/json.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

// Drops a comma that stands before a closing brace or bracket (outside strings).
std::string StripTrailingCommas(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            out.push_back(c);
            if (c == '\\' && i + 1 < text.size()) out.push_back(text[++i]);
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == ',') {
            size_t j = i + 1;
            while (j < text.size() && std::isspace(static_cast<unsigned char>(text[j]))) ++j;
            if (j < text.size() && (text[j] == '}' || text[j] == ']')) continue;
        }
        out.push_back(c);
    }
    return out;
}

std::string FieldPath(const std::vector<std::string>& path) {
    std::string s;
    for (const std::string& p : path) {
        if (!s.empty() && p.front() != '[') s += '.';
        s += p;
    }
    return s;
}

}  // namespace

JsonParseResult ParseJson(std::string_view text) {
    JsonParseResult result;
    std::string cleaned = StripTrailingCommas(text);
    try {
        result.value = Json::parse(cleaned, nullptr, true, /*ignore_comments=*/true);
        result.ok = true;
    } catch (const std::exception& e) {
        result.error = e.what();
    }
    return result;
}

std::string DumpJson(const Json& value, int indent) {
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

std::optional<std::string> ReadTextFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void ReadContext::Error(const std::string& message) {
    std::string text;
    if (!file_.empty()) text += file_ + ": ";
    if (!object_.empty()) text += "object '" + object_ + "': ";
    if (!path.empty()) text += "field '" + FieldPath(path) + "': ";
    text += message;
    errors_.push_back(std::move(text));
}

std::string JsonTypeName(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "a list";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::number_float:
            return "a number";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "an integer";
        default:
            return "an unknown value";
    }
}

void ExpectError(ReadContext& ctx, const char* expected, const Json& got) {
    ctx.Error(std::string("expected ") + expected + ", found " + JsonTypeName(got));
}

void ReadFields(const FieldList& fields, void* object, const Json& json, ReadContext& ctx,
                const std::vector<std::string>& ignoredKeys) {
    for (auto it = json.begin(); it != json.end(); ++it) {
        const std::string& key = it.key();
        const FieldInfo* field = fields.Find(key);
        if (!field) {
            bool ignored = false;
            for (const std::string& k : ignoredKeys) ignored |= k == key;
            if (!ignored && ctx.strictFields) ctx.Error("unknown field '" + key + "'");
            continue;
        }
        ctx.path.push_back(key);
        field->read(object, it.value(), ctx);
        ctx.path.pop_back();
    }
}

void WriteFields(const FieldList& fields, const void* object, Json& out, WriteContext& ctx) {
    for (const FieldInfo& f : fields.fields) {
        Json value;
        f.write(object, value, ctx);
        out[f.name] = std::move(value);
    }
}

namespace {
bool ReadFloats(const Json& j, float* out, size_t n, ReadContext& ctx, const char* what) {
    if (!j.is_array() || j.size() != n) {
        ExpectError(ctx, what, j);
        return false;
    }
    for (size_t i = 0; i < n; ++i) {
        if (!j[i].is_number()) {
            ExpectError(ctx, "a number", j[i]);
            return false;
        }
        out[i] = j[i].get<float>();
    }
    return true;
}
}  // namespace

void JsonIO<Vector2>::Read(const Json& j, Vector2& v, ReadContext& ctx) {
    float f[2];
    if (ReadFloats(j, f, 2, ctx, "[x, y]")) v = {f[0], f[1]};
}
void JsonIO<Vector2>::Write(const Vector2& v, Json& out, WriteContext&) { out = Json::array({v.x, v.y}); }

void JsonIO<Vector3>::Read(const Json& j, Vector3& v, ReadContext& ctx) {
    float f[3];
    if (ReadFloats(j, f, 3, ctx, "[x, y, z]")) v = {f[0], f[1], f[2]};
}
void JsonIO<Vector3>::Write(const Vector3& v, Json& out, WriteContext&) { out = Json::array({v.x, v.y, v.z}); }

void JsonIO<Vector4>::Read(const Json& j, Vector4& v, ReadContext& ctx) {
    float f[4];
    if (ReadFloats(j, f, 4, ctx, "[x, y, z, w]")) v = {f[0], f[1], f[2], f[3]};
}
void JsonIO<Vector4>::Write(const Vector4& v, Json& out, WriteContext&) { out = Json::array({v.x, v.y, v.z, v.w}); }

void JsonIO<Quaternion>::Read(const Json& j, Quaternion& v, ReadContext& ctx) {
    float f[4];
    if (j.is_array() && j.size() == 4) {
        if (ReadFloats(j, f, 4, ctx, "[x, y, z, w]")) v = glm::normalize(Quaternion(f[3], f[0], f[1], f[2]));
    } else if (ReadFloats(j, f, 3, ctx, "Euler angles [x, y, z]")) {
        v = Math::Euler(f[0], f[1], f[2]);
    }
}
void JsonIO<Quaternion>::Write(const Quaternion& v, Json& out, WriteContext&) {
    Vector3 e = Math::EulerAngles(v);
    out = Json::array({e.x, e.y, e.z});
}

void JsonIO<Color>::Read(const Json& j, Color& v, ReadContext& ctx) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (!s.empty() && s[0] == '#') s.erase(0, 1);
        if (s.size() != 6 && s.size() != 8)
            return ctx.Error("colour \"" + j.get<std::string>() + "\" is not #RRGGBB[AA]");
        if (!std::all_of(s.begin(), s.end(), [](unsigned char ch) { return std::isxdigit(ch) != 0; }))
            return ctx.Error("colour \"" + j.get<std::string>() + "\" is not #RRGGBB[AA]");
        unsigned long x = std::stoul(s, nullptr, 16);
        if (s.size() == 6) x = (x << 8) | 0xff;
        v = {float((x >> 24) & 0xff) / 255.0f, float((x >> 16) & 0xff) / 255.0f, float((x >> 8) & 0xff) / 255.0f,
             float(x & 0xff) / 255.0f};
        return;
    }
    float f[4] = {1, 1, 1, 1};
    if (j.is_array() && j.size() == 3) {
        if (ReadFloats(j, f, 3, ctx, "[r, g, b]")) v = {f[0], f[1], f[2], 1};
    } else if (ReadFloats(j, f, 4, ctx, "[r, g, b, a]")) {
        v = {f[0], f[1], f[2], f[3]};
    }
}
void JsonIO<Color>::Write(const Color& v, Json& out, WriteContext&) { out = Json::array({v.r, v.g, v.b, v.a}); }

}  // namespace engine
