/*
 * Turns text into Json values and back, and moves Json in and out of C++ objects. ParseJson tries
 * FastParser first and hands the whole text to the lenient parser when that gives up, so syntax
 * errors are worded in one place. ReadFields and WriteFields walk a FieldList and call the
 * functions stored in its fields, while the JsonIO specialisations handle vectors, rotations and
 * colours. Mismatched data is reported to the ReadContext, whose path must mirror the current
 * nesting for the message to name the right field.
 */
#include "platform/json/json.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <deque>
#include <fstream>
#include <sstream>
#include <unordered_set>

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
            // The character after a backslash is copied together with it, so an escaped quote does
            // not end the string and expose its commas to removal.
            if (c == '\\' && i + 1 < text.size()) out.push_back(text[++i]);
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == ',') {
            size_t j = i + 1;
            while (j < text.size() && std::isspace(static_cast<unsigned char>(text[j]))) ++j;
            // Skips just the comma: i has not moved past the white space, which is still copied.
            // "[1, 2, ]" becomes "[1, 2 ]".
            if (j < text.size() && (text[j] == '}' || text[j] == ']')) continue;
        }
        out.push_back(c);
    }
    return out;
}

// The JSON our own files hold, read in one pass: strict JSON plus a comma before a closing brace or
// bracket. It builds the value nlohmann's parser builds from the same text (positive integers
// unsigned, negative ones signed, key order kept) and gives up on anything else, a comment, a BOM, bad
// UTF-8, a number out of range, a repeated key or an error, for that parser to read and word.
class FastParser {
public:
    explicit FastParser(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

    // Succeeds only if one value and white space make up the whole text. After a failure `out` may
    // be half built and must be thrown away.
    bool Parse(Json& out) {
        SkipSpace();
        if (!Value(out, 0)) return false;
        SkipSpace();
        return p_ == end_;
    }

private:
    // Bounds the recursion of Value, Array and Object; deeper text is left to the full parser.
    static constexpr int kMaxDepth = 256;
    using Members = std::vector<std::pair<std::string, Json>>;

    bool At(char c) const { return p_ != end_ && *p_ == c; }
    void SkipSpace() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }

    // `depth` counts the containers around this value, so an outermost object or array is entered
    // with depth 1.
    bool Value(Json& out, int depth) {
        if (p_ == end_) return false;
        switch (*p_) {
            case '{':
                return Object(out, depth + 1);
            case '[':
                return Array(out, depth + 1);
            case '"': {
                ++p_;
                std::string s;
                if (!String(s)) return false;
                out = std::move(s);
                return true;
            }
            case 't':
                return Word("true", out, true);
            case 'f':
                return Word("false", out, false);
            case 'n':
                return Word("null", out, nullptr);
            default:
                return Number(out);
        }
    }

    template <typename V>
    bool Word(std::string_view word, Json& out, V value) {
        // Compares just the word's own length. In "truex" the word matches, and the caller then
        // fails because "x" is no comma, closing bracket or end of text.
        if (size_t(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word) return false;
        p_ += word.size();
        out = value;
        return true;
    }

    bool Array(Json& out, int depth) {
        if (depth > kMaxDepth) return false;
        ++p_;
        out = Json::array();
        // The reference stays good while items are read, since nested values fill their own
        // storage and `out` is not assigned again.
        Json::array_t& items = out.get_ref<Json::array_t&>();
        for (;;) {
            SkipSpace();
            if (At(']')) break;  // empty, or a comma before the bracket
            // The slot is added first and filled in place, which saves moving the finished value.
            // In "[,]" the comma reaches Value, which refuses it, so a comma is accepted only
            // after an item.
            items.emplace_back();
            if (!Value(items.back(), depth)) return false;
            SkipSpace();
            if (At(',')) ++p_;
            else if (!At(']')) return false;
            else break;
        }
        ++p_;
        return true;
    }

    // Members are gathered apart first: the object's own vector holds const keys, so growing it
    // would copy every value.
    bool Object(Json& out, int depth) {
        if (depth > kMaxDepth) return false;
        ++p_;
        // Depth 1 uses slot 0, and so on. Growing a deque at its end keeps references to existing
        // elements valid, so outer objects may go on using their `members` while an inner one adds
        // a slot. Arrays count towards depth too, so some slots can stay unused.
        if (scratch_.size() < size_t(depth)) scratch_.resize(size_t(depth));
        Members& members = scratch_[size_t(depth) - 1];
        // Clearing keeps the vector's capacity, so sibling objects at the same depth reuse it.
        members.clear();
        for (;;) {
            SkipSpace();
            if (At('}')) break;  // empty, or a comma before the brace
            if (!At('"')) return false;
            ++p_;
            std::string key;
            if (!String(key)) return false;
            SkipSpace();
            if (!At(':')) return false;
            ++p_;
            SkipSpace();
            members.emplace_back(std::move(key), Json());
            if (!Value(members.back().second, depth)) return false;
            SkipSpace();
            if (At(',')) ++p_;
            else if (!At('}')) return false;
            else break;
        }
        ++p_;
        // Must come before the move below, which empties the keys, and before the appends, which
        // do not look for an existing key.
        if (HasRepeatedKey(members)) return false;
        out = Json::object();
        // Reaches the vector beneath the ordered map, so members can be reserved and appended in
        // their order in the text, without a key search for each one.
        auto& object = static_cast<Json::object_t::Container&>(out.get_ref<Json::object_t&>());
        object.reserve(members.size());
        for (auto& [key, value] : members) object.emplace_back(std::move(key), std::move(value));
        members.clear();
        return true;
    }

    static bool HasRepeatedKey(const Members& members) {
        if (members.size() < 2) return false;
        // For up to 16 members, at most 120 comparisons are cheaper than building a hash set;
        // larger objects use the set to avoid quadratic time.
        if (members.size() <= 16) {
            for (size_t i = 1; i < members.size(); ++i)
                for (size_t j = 0; j < i; ++j)
                    if (members[i].first == members[j].first) return true;
            return false;
        }
        // The views point into the members' own keys, which do not change during this check.
        std::unordered_set<std::string_view> seen;
        seen.reserve(members.size());
        for (const auto& m : members)
            if (!seen.insert(m.first).second) return true;
        return false;
    }

    // After the opening quote; leaves p_ past the closing one.
    bool String(std::string& out) {
        for (;;) {
            // Plain ASCII is copied a run at a time; the scan stops at a quote, a backslash, a
            // control character or a byte from 0x80 up, each handled below.
            const char* run = p_;
            while (p_ != end_ && *p_ != '"' && *p_ != '\\' && static_cast<unsigned char>(*p_) >= 0x20 &&
                   static_cast<unsigned char>(*p_) < 0x80)
                ++p_;
            out.append(run, p_);
            if (p_ == end_) return false;
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                ++p_;
                return true;
            }
            // JSON allows control characters in strings only as escapes, so a raw line break ends
            // the fast path.
            if (c < 0x20) return false;
            if (c == '\\') {
                if (!Escape(out)) return false;
            } else if (!Utf8(out)) {
                return false;
            }
        }
    }

    // Entered with p_ on the backslash. On failure p_ may have moved, which does no harm because
    // the whole fast parse is then dropped.
    bool Escape(std::string& out) {
        if (end_ - p_ < 2) return false;
        const char e = p_[1];
        p_ += 2;
        // The two strings are matched by index: 'n' is at 5 in the first, and the line feed is at
        // 5 in the second. A change to one needs the same change in the other.
        static constexpr std::string_view kNamed = "\"\\/bfnrt", kMeant = "\"\\/\b\f\n\r\t";
        if (size_t i = kNamed.find(e); i != std::string_view::npos) {
            out.push_back(kMeant[i]);
            return true;
        }
        if (e != 'u') return false;
        // A code point of the basic plane; surrogate pairs are left to the full parser.
        if (end_ - p_ < 4) return false;
        unsigned code = 0;
        for (int i = 0; i < 4; ++i) {
            const char h = *p_++;
            code <<= 4;
            if (h >= '0' && h <= '9') code |= unsigned(h - '0');
            else if (h >= 'a' && h <= 'f') code |= unsigned(h - 'a' + 10);
            else if (h >= 'A' && h <= 'F') code |= unsigned(h - 'A' + 10);
            else return false;
        }
        if (code >= 0xD800 && code <= 0xDFFF) return false;
        if (code < 0x80) {
            out.push_back(char(code));
        } else if (code < 0x800) {
            out.push_back(char(0xC0 | (code >> 6)));
            out.push_back(char(0x80 | (code & 0x3F)));
        } else {
            out.push_back(char(0xE0 | (code >> 12)));
            out.push_back(char(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(char(0x80 | (code & 0x3F)));
        }
        return true;
    }

    // One well-formed UTF-8 sequence (no overlong forms, surrogates or code points past U+10FFFF).
    bool Utf8(std::string& out) {
        const auto* s = reinterpret_cast<const unsigned char*>(p_);
        const size_t left = size_t(end_ - p_);
        // Checks the bound before reading, so a sequence cut off by the end of the text fails
        // instead of reading past it.
        auto in = [&](size_t i, unsigned lo, unsigned hi) { return i < left && s[i] >= lo && s[i] <= hi; };
        size_t n = 0;
        // The second byte's range depends on the first. After 0xE0 it starts at 0xA0, as lower
        // values would fit in two bytes; after 0xED it stops at 0x9F, just before the surrogates;
        // after 0xF4 it stops at 0x8F, which caps the code at U+10FFFF. Lead bytes matching no
        // branch leave n at 0.
        if (s[0] >= 0xC2 && s[0] <= 0xDF) n = in(1, 0x80, 0xBF) ? 2 : 0;
        else if (s[0] == 0xE0) n = in(1, 0xA0, 0xBF) && in(2, 0x80, 0xBF) ? 3 : 0;
        else if ((s[0] >= 0xE1 && s[0] <= 0xEC) || s[0] == 0xEE || s[0] == 0xEF)
            n = in(1, 0x80, 0xBF) && in(2, 0x80, 0xBF) ? 3 : 0;
        else if (s[0] == 0xED) n = in(1, 0x80, 0x9F) && in(2, 0x80, 0xBF) ? 3 : 0;
        else if (s[0] == 0xF0) n = in(1, 0x90, 0xBF) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
        else if (s[0] >= 0xF1 && s[0] <= 0xF3) n = in(1, 0x80, 0xBF) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
        else if (s[0] == 0xF4) n = in(1, 0x80, 0x8F) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
        if (n == 0) return false;
        out.append(p_, n);
        p_ += n;
        return true;
    }

    static bool Digit(char c) { return c >= '0' && c <= '9'; }
    void Digits() {
        while (p_ != end_ && Digit(*p_)) ++p_;
    }

    // Checks the JSON grammar first, then converts the span from `start` to p_. The form decides
    // the type: 5 is unsigned, -5 signed, and both 5.0 and 5e0 are floats.
    bool Number(Json& out) {
        const char* start = p_;
        const bool negative = At('-');
        if (negative) ++p_;
        // A leading zero stands alone: "01" is read as 0, and the caller then fails on the 1.
        if (At('0')) ++p_;
        else if (p_ != end_ && Digit(*p_)) Digits();
        else return false;
        bool integer = true;
        if (At('.')) {
            ++p_;
            if (p_ == end_ || !Digit(*p_)) return false;
            Digits();
            integer = false;
        }
        if (At('e') || At('E')) {
            ++p_;
            if (At('+') || At('-')) ++p_;
            if (p_ == end_ || !Digit(*p_)) return false;
            Digits();
            integer = false;
        }
        // Out of range reads differently there (as a float): left to the full parser.
        if (integer && negative) return Convert<Json::number_integer_t>(start, out);
        if (integer) return Convert<Json::number_unsigned_t>(start, out);
        return Convert<Json::number_float_t>(start, out);
    }

    template <typename N>
    bool Convert(const char* start, Json& out) {
        N value{};
        auto [end, ec] = std::from_chars(start, p_, value);
        // Fails on a value that does not fit N, such as an integer above the 64-bit range, and
        // also if the conversion stops short of the span's end.
        if (ec != std::errc() || end != p_) return false;
        out = value;
        return true;
    }

    const char* p_;
    const char* end_;
    std::deque<Members> scratch_;  // one list per depth of object being read (a deque: they stay put)
};

// Joins steps with dots, except that a step starting with '[' attaches directly: "items", "[2]",
// "name" gives "items[2].name".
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
    try {
        // The fast parser writes into a result that is returned only on success. After a refusal
        // or an exception the text is read again from its start, so nothing half built gets out.
        if (FastParser(text).Parse(result.value)) {
            result.ok = true;
            return result;
        }
    } catch (const std::exception&) {
    }
    return json_detail::ParseLenient(text);
}

JsonParseResult json_detail::ParseLenient(std::string_view text) {
    JsonParseResult result;
    std::string cleaned = StripTrailingCommas(text);
    try {
        // Comments are skipped by nlohmann's parser itself, but commas before a closing bracket
        // had to be removed beforehand.
        result.value = Json::parse(cleaned, nullptr, true, /*ignore_comments=*/true);
        result.ok = true;
    } catch (const std::exception& e) {
        result.error = e.what();
    }
    return result;
}

std::string DumpJson(const Json& value, int indent) {
    // Non-ASCII text is written as it is, and invalid UTF-8 is replaced instead of making dump
    // throw.
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

std::optional<std::string> ReadTextFile(const std::string& path) {
    // Binary mode keeps line endings as they are in the file. No value means the file could not be
    // opened, while an empty file gives an empty string.
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Adds a message and returns, so one read can gather several errors. Parts that are not set are
// left out; a full one looks like "a.json: object 'b': field 'c[0]': expected a number, found a
// string".
void ReadContext::Error(const std::string& message) {
    std::string text;
    if (!file_.empty()) text += file_ + ": ";
    if (!object_.empty()) text += "object '" + object_ + "': ";
    if (!path.empty()) text += "field '" + FieldPath(path) + "': ";
    text += message;
    errors_.push_back(std::move(text));
}

// The names carry their article because ExpectError puts them straight after "found".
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

// Goes through the keys in the JSON, not the fields, so a field absent from it keeps the value the
// object already had. `json` should be an object, since key() throws on the iterators of other
// kinds.
void ReadFields(const FieldList& fields, void* object, const Json& json, ReadContext& ctx,
                const std::vector<std::string>& ignoredKeys) {
    for (auto it = json.begin(); it != json.end(); ++it) {
        const std::string& key = it.key();
        const FieldInfo* field = fields.Find(key);
        if (!field) {
            bool ignored = false;
            for (const std::string& k : ignoredKeys) ignored |= k == key;
            // An unknown key is reported only in strict mode and when not listed as ignored;
            // either way its value is skipped.
            if (!ignored && ctx.strictFields) ctx.Error("unknown field '" + key + "'");
            continue;
        }
        // The key is on the path just while its field is read, so errors raised inside name it and
        // later siblings do not inherit it.
        ctx.path.push_back(key);
        field->read(object, it.value(), ctx);
        ctx.path.pop_back();
    }
}

void WriteFields(const FieldList& fields, const void* object, Json& out, WriteContext& ctx) {
    for (const FieldInfo& f : fields.fields) {
        Json value;
        f.write(object, value, ctx);
        // Indexing by name turns a null `out` into an object. Every listed field is written, in
        // list order.
        out[f.name] = std::move(value);
    }
}

namespace {
// On failure `out` may hold the elements before the bad one, so callers read into a local array
// and assign the target only on true. The target then keeps its old value. `what` only words the
// error.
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
    // The length picks the form: four numbers are a quaternion, anything else is read as three
    // Euler angles and reported as such on a mismatch.
    if (j.is_array() && j.size() == 4) {
        // The list ends with w, but the constructor takes it first. Normalising lets the input
        // have any non-zero length: [0, 0, 0, 2] reads as [0, 0, 0, 1].
        if (ReadFloats(j, f, 4, ctx, "[x, y, z, w]")) v = glm::normalize(Quaternion(f[3], f[0], f[1], f[2]));
    } else if (ReadFloats(j, f, 3, ctx, "Euler angles [x, y, z]")) {
        v = Math::Euler(f[0], f[1], f[2]);
    }
}
void JsonIO<Quaternion>::Write(const Quaternion& v, Json& out, WriteContext&) {
    // Writing uses the three-angle form, so a rotation read from four numbers comes back as three.
    Vector3 e = Math::EulerAngles(v);
    out = Json::array({e.x, e.y, e.z});
}

void JsonIO<Color>::Read(const Json& j, Color& v, ReadContext& ctx) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (!s.empty() && s[0] == '#') s.erase(0, 1);
        if (s.size() != 6 && s.size() != 8)
            return ctx.Error("colour \"" + j.get<std::string>() + "\" is not #RRGGBB[AA]");
        // Needed before stoul, which would also accept a sign or a "0x" prefix: "0x1234" has six
        // characters and would pass the length check.
        if (!std::all_of(s.begin(), s.end(), [](unsigned char ch) { return std::isxdigit(ch) != 0; }))
            return ctx.Error("colour \"" + j.get<std::string>() + "\" is not #RRGGBB[AA]");
        unsigned long x = std::stoul(s, nullptr, 16);
        // Six digits get an opaque alpha, so both lengths unpack alike: "#FF8000" becomes
        // 0xFF8000FF, giving red 1, green 128/255, blue 0 and alpha 1.
        if (s.size() == 6) x = (x << 8) | 0xff;
        v = {float((x >> 24) & 0xff) / 255.0f, float((x >> 16) & 0xff) / 255.0f, float((x >> 8) & 0xff) / 255.0f,
             float(x & 0xff) / 255.0f};
        return;
    }
    float f[4] = {1, 1, 1, 1};
    // Three numbers mean alpha 1; any other shape goes to the four-number read, whose error asks
    // for [r, g, b, a].
    if (j.is_array() && j.size() == 3) {
        if (ReadFloats(j, f, 3, ctx, "[r, g, b]")) v = {f[0], f[1], f[2], 1};
    } else if (ReadFloats(j, f, 4, ctx, "[r, g, b, a]")) {
        v = {f[0], f[1], f[2], f[3]};
    }
}
// Colours are written as four numbers, even those read from a hex string.
void JsonIO<Color>::Write(const Color& v, Json& out, WriteContext&) { out = Json::array({v.r, v.g, v.b, v.a}); }

}  // namespace engine
