// JSON reading and writing for records, assets and saved state.
//
// Json is an ordered JSON value (objects keep their key order). Parse never throws: a text that
// does not parse comes back as an error for the caller to log in its own words. Reading is lenient
// where saved data needs it (a comma before a closing brace or bracket; comments).
//
// Records describe their serialised fields once:
//   struct Cost {
//       int value;
//       Currency currency;
//       static void Describe(engine::Fields<Cost>& f) { f("value", &Cost::value)("currency", &Cost::currency); }
//   };
// and the same description reads and writes JSON (ToJson / FromJson), loads components and data
// assets, and lets the content test check every file. Enumerations are written as numbers inside
// records by default and read from a name or a number; dictionaries keyed by an enum use its names.
#pragma once

#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"
#include "platform/json/enum_traits.h"

namespace engine {

using Json = nlohmann::ordered_json;

struct JsonParseResult {
    bool ok = false;
    Json value;
    std::string error;  // the parser's message when !ok
    explicit operator bool() const { return ok; }
};

// Lenient parse: trailing commas and comments accepted. Never throws.
JsonParseResult ParseJson(std::string_view text);
namespace json_detail {
// The general reading behind ParseJson, for texts its quick path leaves alone (comments, errors).
JsonParseResult ParseLenient(std::string_view text);
}  // namespace json_detail
// Compact text, fields in declared order.
std::string DumpJson(const Json& value, int indent = -1);
// Reads a whole file; nullopt when it cannot be read.
std::optional<std::string> ReadTextFile(const std::string& path);

// Where a read happens, for error messages ("file: object 'X': field 'y': ...").
class ReadContext {
public:
    ReadContext() = default;
    explicit ReadContext(std::string file) : file_(std::move(file)) {}
    virtual ~ReadContext() = default;

    void SetObject(std::string object) { object_ = std::move(object); }
    const std::string& File() const { return file_; }
    const std::string& ObjectName() const { return object_; }

    // Collects an error naming the file, the object and the field path.
    void Error(const std::string& message);
    const std::vector<std::string>& Errors() const { return errors_; }
    bool Failed() const { return !errors_.empty(); }

    // How enums are read: names compared without case when set.
    bool enumIgnoreCase = true;
    // Unknown keys in a record are errors when set (content), skipped otherwise (saved data).
    bool strictFields = true;

    // Field path maintained by the readers.
    std::vector<std::string> path;

private:
    std::string file_;
    std::string object_;
    std::vector<std::string> errors_;
};

class WriteContext {
public:
    virtual ~WriteContext() = default;
    // Enums stored by themselves inside records are written as numbers (the save format) unless set.
    bool enumsAsNames = false;
};

// JsonIO<T>: how one type reads and writes. Specialise for new value types.
template <typename T, typename = void>
struct JsonIO;

template <typename T>
class Fields;

template <typename T>
concept Described = requires(Fields<T>& f) {
    T::Describe(f);
};

// One serialised field, type-erased over the owning object.
struct FieldInfo {
    std::string name;
    std::function<void(void* object, const Json& value, ReadContext& ctx)> read;
    std::function<void(const void* object, Json& out, WriteContext& ctx)> write;
};

struct FieldList {
    std::vector<FieldInfo> fields;
    const FieldInfo* Find(std::string_view name) const {
        for (const FieldInfo& f : fields)
            if (f.name == name) return &f;
        return nullptr;
    }
};

// The builder handed to T::Describe. Derived types add their bases' fields with Inherit<B>().
template <typename T>
class Fields {
public:
    explicit Fields(FieldList& list, std::function<void*(void*)> adjust = nullptr)
        : list_(list), adjust_(std::move(adjust)) {}

    template <typename M, typename Owner>
    Fields& Field(const char* name, M Owner::*member) {
        static_assert(std::is_base_of_v<Owner, T>, "a field of another type");
        auto adjust = adjust_;
        FieldInfo info;
        info.name = name;
        info.read = [member, adjust](void* object, const Json& value, ReadContext& ctx) {
            T* self = static_cast<T*>(adjust ? adjust(object) : object);
            JsonIO<M>::Read(value, static_cast<Owner*>(self)->*member, ctx);
        };
        info.write = [member, adjust](const void* object, Json& out, WriteContext& ctx) {
            const T* self = static_cast<const T*>(adjust ? adjust(const_cast<void*>(object)) : object);
            JsonIO<M>::Write(static_cast<const Owner*>(self)->*member, out, ctx);
        };
        list_.fields.push_back(std::move(info));
        return *this;
    }
    template <typename M, typename Owner>
    Fields& operator()(const char* name, M Owner::*member) {
        return Field(name, member);
    }

    // Adds the fields that base class B describes (call first in Describe).
    template <typename B>
    Fields& Inherit() {
        static_assert(std::is_base_of_v<B, T> && Described<B>, "Inherit needs a described base class");
        Fields<B> base = Base<B>();
        B::Describe(base);
        return *this;
    }

    // A builder that describes the fields of a base class into the same list.
    template <typename B>
    Fields<B> Base() {
        static_assert(std::is_base_of_v<B, T>, "Base needs a base class");
        auto adjust = adjust_;
        return Fields<B>(list_, [adjust](void* object) -> void* {
            T* self = static_cast<T*>(adjust ? adjust(object) : object);
            return static_cast<B*>(self);
        });
    }

private:
    FieldList& list_;
    std::function<void*(void*)> adjust_;
};

// The field list of a described type, built once.
template <Described T>
const FieldList& FieldsOf() {
    static const FieldList list = [] {
        FieldList l;
        Fields<T> f(l);
        T::Describe(f);
        return l;
    }();
    return list;
}

// Reads every present field of `object` from a JSON object; fields missing from the JSON keep their value.
void ReadFields(const FieldList& fields, void* object, const Json& json, ReadContext& ctx,
                const std::vector<std::string>& ignoredKeys = {});
void WriteFields(const FieldList& fields, const void* object, Json& out, WriteContext& ctx);

// ---- JsonIO for built-in types ----

std::string JsonTypeName(const Json& j);
void ExpectError(ReadContext& ctx, const char* expected, const Json& got);

template <>
struct JsonIO<bool> {
    static void Read(const Json& j, bool& v, ReadContext& ctx) {
        if (j.is_boolean()) v = j.get<bool>();
        else if (j.is_number_integer()) v = j.get<int64_t>() != 0;
        else ExpectError(ctx, "a boolean", j);
    }
    static void Write(bool v, Json& out, WriteContext&) { out = v; }
};

template <typename T>
struct JsonIO<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(const Json& j, T& v, ReadContext& ctx) {
        if (j.is_number_integer()) v = T(j.get<int64_t>());
        else if (j.is_number_float() && j.get<double>() == double(int64_t(j.get<double>()))) v = T(j.get<double>());
        else ExpectError(ctx, "an integer", j);
    }
    static void Write(T v, Json& out, WriteContext&) { out = v; }
};

template <typename T>
struct JsonIO<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void Read(const Json& j, T& v, ReadContext& ctx) {
        if (j.is_number()) v = T(j.get<double>());
        else ExpectError(ctx, "a number", j);
    }
    static void Write(T v, Json& out, WriteContext&) { out = v; }
};

template <>
struct JsonIO<std::string> {
    static void Read(const Json& j, std::string& v, ReadContext& ctx) {
        if (j.is_string()) v = j.get<std::string>();
        else if (j.is_null()) v.clear();
        else ExpectError(ctx, "a string", j);
    }
    static void Write(const std::string& v, Json& out, WriteContext&) { out = v; }
};

template <DescribedEnum E>
struct JsonIO<E> {
    static void Read(const Json& j, E& v, ReadContext& ctx) {
        if (j.is_number_integer()) {
            v = E(j.get<int64_t>());
        } else if (j.is_string()) {
            if (!EnumParse(j.get<std::string>(), v, ctx.enumIgnoreCase))
                ctx.Error("unknown value \"" + j.get<std::string>() + "\"");
        } else {
            ExpectError(ctx, "an enum name or number", j);
        }
    }
    static void Write(E v, Json& out, WriteContext& ctx) {
        if (ctx.enumsAsNames) out = EnumName(v);
        else out = int64_t(v);
    }
};

template <>
struct JsonIO<Vector2> {
    static void Read(const Json& j, Vector2& v, ReadContext& ctx);
    static void Write(const Vector2& v, Json& out, WriteContext&);
};
template <>
struct JsonIO<Vector3> {
    static void Read(const Json& j, Vector3& v, ReadContext& ctx);
    static void Write(const Vector3& v, Json& out, WriteContext&);
};
template <>
struct JsonIO<Vector4> {
    static void Read(const Json& j, Vector4& v, ReadContext& ctx);
    static void Write(const Vector4& v, Json& out, WriteContext&);
};
// Quaternions are written as Euler angles in degrees [x, y, z]; four numbers read as x, y, z, w.
template <>
struct JsonIO<Quaternion> {
    static void Read(const Json& j, Quaternion& v, ReadContext& ctx);
    static void Write(const Quaternion& v, Json& out, WriteContext&);
};
// Colours: "#RRGGBB", "#RRGGBBAA", [r, g, b] or [r, g, b, a] in 0..1.
template <>
struct JsonIO<Color> {
    static void Read(const Json& j, Color& v, ReadContext& ctx);
    static void Write(const Color& v, Json& out, WriteContext&);
};

template <>
struct JsonIO<Json> {
    static void Read(const Json& j, Json& v, ReadContext&) { v = j; }
    static void Write(const Json& v, Json& out, WriteContext&) { out = v; }
};

template <typename T>
struct JsonIO<std::vector<T>> {
    static void Read(const Json& j, std::vector<T>& v, ReadContext& ctx) {
        if (j.is_null()) {
            v.clear();
            return;
        }
        if (!j.is_array()) return ExpectError(ctx, "a list", j);
        v.clear();
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            // Appended piecewise: GCC 12's -Wrestrict misfires on "[" + to_string(i) in release builds.
            std::string step = std::to_string(i);
            step.insert(step.begin(), '[');
            step.push_back(']');
            ctx.path.push_back(std::move(step));
            JsonIO<T>::Read(j[i], v[i], ctx);
            ctx.path.pop_back();
        }
    }
    static void Write(const std::vector<T>& v, Json& out, WriteContext& ctx) {
        out = Json::array();
        for (const T& e : v) {
            Json item;
            JsonIO<T>::Write(e, item, ctx);
            out.push_back(std::move(item));
        }
    }
};

// Dictionary keys: strings as they are, enums by name, integers as decimal text.
template <typename K>
struct JsonKey;
template <>
struct JsonKey<std::string> {
    static bool Parse(const std::string& s, std::string& k, ReadContext&) {
        k = s;
        return true;
    }
    static std::string Text(const std::string& k) { return k; }
};
template <DescribedEnum E>
struct JsonKey<E> {
    static bool Parse(const std::string& s, E& k, ReadContext& ctx) {
        if (EnumParse(s, k, ctx.enumIgnoreCase)) return true;
        ctx.Error("unknown key \"" + s + "\"");
        return false;
    }
    static std::string Text(E k) { return EnumName(k); }
};
template <std::integral I>
struct JsonKey<I> {
    static bool Parse(const std::string& s, I& k, ReadContext& ctx) {
        try {
            k = I(std::stoll(s));
            return true;
        } catch (...) {
            ctx.Error("key \"" + s + "\" is not a number");
            return false;
        }
    }
    static std::string Text(I k) { return std::to_string(k); }
};

template <typename Map>
struct JsonMapIO {
    using K = typename Map::key_type;
    using V = typename Map::mapped_type;
    static void Read(const Json& j, Map& m, ReadContext& ctx) {
        if (j.is_null()) {
            m.clear();
            return;
        }
        m.clear();
        if (j.is_object()) {
            for (auto it = j.begin(); it != j.end(); ++it) {
                K key{};
                if (!JsonKey<K>::Parse(it.key(), key, ctx)) continue;
                ctx.path.push_back(it.key());
                JsonIO<V>::Read(it.value(), m[key], ctx);
                ctx.path.pop_back();
            }
        } else if (j.is_array()) {
            // A list of {"Key": k, "Value": v} pairs (the layout some saved data uses).
            for (const Json& e : j) {
                if (!e.is_object() || !e.contains("Key") || !e.contains("Value"))
                    return ExpectError(ctx, "a dictionary", j);
                K key{};
                if constexpr (std::is_same_v<K, std::string>) {
                    if (!e["Key"].is_string()) return ExpectError(ctx, "a string key", e["Key"]);
                    key = e["Key"].template get<std::string>();
                } else {
                    JsonIO<K>::Read(e["Key"], key, ctx);
                }
                JsonIO<V>::Read(e["Value"], m[key], ctx);
            }
        } else {
            ExpectError(ctx, "a dictionary", j);
        }
    }
    static void Write(const Map& m, Json& out, WriteContext& ctx) {
        out = Json::object();
        for (const auto& [k, v] : m) {
            Json item;
            JsonIO<V>::Write(v, item, ctx);
            out[JsonKey<K>::Text(k)] = std::move(item);
        }
    }
};
template <typename K, typename V>
struct JsonIO<std::map<K, V>> : JsonMapIO<std::map<K, V>> {};
template <typename K, typename V>
struct JsonIO<std::unordered_map<K, V>> : JsonMapIO<std::unordered_map<K, V>> {};

template <typename T>
struct JsonIO<std::optional<T>> {
    static void Read(const Json& j, std::optional<T>& v, ReadContext& ctx) {
        if (j.is_null()) {
            v.reset();
            return;
        }
        v.emplace();
        JsonIO<T>::Read(j, *v, ctx);
    }
    static void Write(const std::optional<T>& v, Json& out, WriteContext& ctx) {
        if (!v) out = nullptr;
        else JsonIO<T>::Write(*v, out, ctx);
    }
};

// Records with Describe.
template <Described T>
struct JsonIO<T> {
    static void Read(const Json& j, T& v, ReadContext& ctx) {
        if (j.is_null()) return;
        if (!j.is_object()) return ExpectError(ctx, "an object", j);
        ReadFields(FieldsOf<T>(), &v, j, ctx);
    }
    static void Write(const T& v, Json& out, WriteContext& ctx) {
        out = Json::object();
        WriteFields(FieldsOf<T>(), &v, out, ctx);
    }
};

// ---- Convenience ----

template <typename T>
Json ToJson(const T& value, bool enumsAsNames = false) {
    WriteContext ctx;
    ctx.enumsAsNames = enumsAsNames;
    Json out;
    JsonIO<T>::Write(value, out, ctx);
    return out;
}

template <typename T>
std::string ToJsonText(const T& value, bool enumsAsNames = false) {
    return DumpJson(ToJson(value, enumsAsNames));
}

// Reads `value` from JSON. Returns the first error ("" on success); `value` holds what was read.
// Saved data is read leniently: unknown keys are skipped.
template <typename T>
std::string FromJson(const Json& json, T& value, bool strict = false) {
    ReadContext ctx;
    ctx.strictFields = strict;
    JsonIO<T>::Read(json, value, ctx);
    return ctx.Failed() ? ctx.Errors().front() : std::string();
}

// Parses text into `value`. Returns the parse or read error ("" on success).
template <typename T>
std::string FromJsonText(std::string_view text, T& value, bool strict = false) {
    JsonParseResult parsed = ParseJson(text);
    if (!parsed) return parsed.error;
    return FromJson(parsed.value, value, strict);
}

}  // namespace engine
