/*
 * Turns a float into text according to a composite string such as "{0:N0}". FormatComposite copies
 * literal text and cuts out each item, and FormatItem sends the item's spec to General, to Fixed
 * or to a parsed pattern. All three first convert the value to a Decimal of at most seven
 * significant digits, so rounding, padding and grouping work on decimal characters and not on
 * binary fractions. An empty optional means the format is malformed or not supported, and one such
 * item fails the whole string.
 */
#include "framework/number_format.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace game::NumberFormat {
namespace {

constexpr int kFloatDigits = 7;

// value = sign * 0.digits * 10^exponent; digits has no leading or trailing zeros ("" for zero).
struct Decimal {
    // 1234.5 is held as "12345" with exponent 4, and 0.05 as "5" with exponent -1.
    std::string digits;
    int exponent = 0;
    bool negative = false;

    bool IsZero() const { return digits.empty(); }
};

void TrimTrailingZeros(Decimal& d) {
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    // Zero has a single form, no digits and exponent 0, which IsZero and the digit helpers rely
    // on.
    if (d.digits.empty()) d.exponent = 0;
}

Decimal ToDecimal(float value) {
    Decimal d;
    d.negative = std::signbit(value);
    const double magnitude = std::fabs(static_cast<double>(value));
    // Infinity and NaN come back as zero, so General tests for them before it calls this.
    if (magnitude == 0 || !std::isfinite(magnitude)) return d;
    char buffer[32];
    // One digit before the point and six after it make seven significant digits.
    std::snprintf(buffer, sizeof buffer, "%.*e", kFloatDigits - 1, magnitude);
    // "d.dddddde+XX"
    d.digits.push_back(buffer[0]);
    const char* p = buffer + 2;
    while (std::isdigit(static_cast<unsigned char>(*p))) d.digits.push_back(*p++);
    // p stands on the 'e', so atoi reads the signed exponent after it. The 1 is added because the
    // digits here start after the point: 1.2345e+03 becomes 0.12345 * 10^4.
    d.exponent = std::atoi(p + 1) + 1;
    TrimTrailingZeros(d);
    return d;
}

// Rounds to `decimals` digits after the point, halves away from zero.
void RoundToDecimals(Decimal& d, int decimals) {
    if (d.IsZero()) return;
    // keep is the number of digits that survive. For 0.004 at one decimal it is -2 + 1 = -1: even
    // the first dropped place is 0, so the value becomes zero.
    const int keep = d.exponent + decimals;
    if (keep < 0) {
        d.digits.clear();
    } else if (keep < static_cast<int>(d.digits.size())) {
        const bool up = d.digits[keep] >= '5';
        d.digits.resize(keep);
        if (up) {
            int i = keep - 1;
            // A carry runs left through the nines. 9.96 at one decimal keeps "99", which turns to
            // "00"; the inserted 1 and the raised exponent make it 10. With keep at 0, 0.06
            // becomes 0.1 in the same way.
            for (; i >= 0 && d.digits[i] == '9'; --i) d.digits[i] = '0';
            if (i >= 0) {
                ++d.digits[i];
            } else {
                d.digits.insert(d.digits.begin(), '1');
                ++d.exponent;
            }
        }
    }
    TrimTrailingZeros(d);
}

std::string IntegerDigits(const Decimal& d) {
    if (d.exponent <= 0) return {};
    std::string s = d.digits.substr(0, std::min<size_t>(d.digits.size(), d.exponent));
    // Puts back the zeros that trimming removed: "12" with exponent 7 gives "1200000". Values
    // below 1 return an empty string, and callers add a "0" if they want one.
    s.append(d.exponent - s.size(), '0');
    return s;
}

std::string FractionDigits(const Decimal& d) {
    if (d.IsZero()) return {};
    if (d.exponent >= static_cast<int>(d.digits.size())) return {};
    if (d.exponent >= 0) return d.digits.substr(d.exponent);
    // A negative exponent stands for zeros right after the point, so 0.05 gives "05".
    return std::string(-d.exponent, '0') + d.digits;
}

std::string Grouped(const std::string& digits) {
    std::string out;
    const int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        // A comma goes wherever the digits still to come are a multiple of three: 1234567 becomes
        // 1,234,567.
        if (i > 0 && (n - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

std::string Fixed(float value, int decimals, bool grouping) {
    Decimal d = ToDecimal(value);
    RoundToDecimals(d, decimals);
    std::string integer = IntegerDigits(d);
    if (integer.empty()) integer = "0";
    // The sign is chosen after rounding, so -0.004 at two decimals gives "0.00" without a minus.
    std::string out = d.negative && !d.IsZero() ? "-" : "";
    out += grouping ? Grouped(integer) : integer;
    if (decimals > 0) {
        std::string fraction = FractionDigits(d);
        fraction.resize(decimals, '0');
        out += "." + fraction;
    }
    return out;
}

// ---------------------------------------------------------------- custom patterns

struct Pattern {
    // Literal runs and placeholders in order; a placeholder is '0' or '#', the point is '.'.
    struct Token {
        enum Kind { Literal, Digit, Point } kind;
        char placeholder = 0;
        std::string text;
    };
    std::vector<Token> tokens;
    int integerPlaceholders = 0;
    // Counted from the first '0' to the last integer placeholder, so "#0#" needs 2 digits.
    int minIntegerDigits = 0;
    int maxDecimals = 0;
    // Reaches up to the last '0' after the point: ".0#0#" shows at least 3 decimals and at most 4.
    int minDecimals = 0;
    bool grouping = false;
    int scaleThousands = 0;
    int percent = 0;
};

// Refuses sections split by ';', exponent patterns, an unclosed quote, a backslash at the end, and
// a pattern without any placeholder.
std::optional<Pattern> ParsePattern(std::string_view format) {
    Pattern p;
    bool afterPoint = false;
    int firstZero = -1;  // integer placeholder index of the first '0'
    int pendingCommas = 0;
    bool seenDigit = false;
    auto literal = [&](std::string_view s) {
        if (s.empty()) return;
        if (!p.tokens.empty() && p.tokens.back().kind == Pattern::Token::Literal) p.tokens.back().text += s;
        else p.tokens.push_back({Pattern::Token::Literal, 0, std::string(s)});
    };
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '0' || c == '#') {
            // The meaning of a comma depends on what follows it. Between integer placeholders it
            // turns on grouping; right before the point or the end, each one divides by 1000.
            // "#,##0," does both, so 1234567 shows as 1,235.
            if (pendingCommas > 0 && seenDigit && !afterPoint) p.grouping = true;
            pendingCommas = 0;
            seenDigit = true;
            p.tokens.push_back({Pattern::Token::Digit, c, {}});
            if (afterPoint) {
                ++p.maxDecimals;
                if (c == '0') p.minDecimals = p.maxDecimals;
            } else {
                if (c == '0' && firstZero < 0) firstZero = p.integerPlaceholders;
                ++p.integerPlaceholders;
            }
        } else if (c == '.') {
            if (afterPoint) continue;
            p.scaleThousands += pendingCommas;
            pendingCommas = 0;
            afterPoint = true;
            p.tokens.push_back({Pattern::Token::Point, 0, {}});
        } else if (c == ',') {
            if (!afterPoint) ++pendingCommas;
        } else if (c == '%') {
            ++p.percent;
            literal("%");
        } else if (c == '\'' || c == '"') {
            const size_t end = format.find(c, i + 1);
            if (end == std::string_view::npos) return std::nullopt;
            literal(format.substr(i + 1, end - i - 1));
            i = end;
        } else if (c == '\\') {
            if (i + 1 >= format.size()) return std::nullopt;
            literal(format.substr(++i, 1));
        } else if (c == ';' || ((c == 'E' || c == 'e') && i + 1 < format.size() &&
                                (format[i + 1] == '0' || format[i + 1] == '+' || format[i + 1] == '-'))) {
            return std::nullopt;
        } else {
            literal(format.substr(i, 1));
        }
    }
    // Without a point, the trailing commas have not been counted yet.
    if (!afterPoint) p.scaleThousands += pendingCommas;
    if (!seenDigit) return std::nullopt;
    p.minIntegerDigits = firstZero < 0 ? 0 : p.integerPlaceholders - firstZero;
    return p;
}

std::string ApplyPattern(const Pattern& p, float value) {
    double scaled = value;
    for (int i = 0; i < p.percent; ++i) scaled *= 100;
    for (int i = 0; i < p.scaleThousands; ++i) scaled /= 1000;
    Decimal d = ToDecimal(static_cast<float>(scaled));
    RoundToDecimals(d, p.maxDecimals);
    std::string integer = IntegerDigits(d);
    // Pads on the left for the '0' placeholders: "000" shows 7 as 007.
    if (static_cast<int>(integer.size()) < p.minIntegerDigits)
        integer.insert(0, p.minIntegerDigits - integer.size(), '0');
    std::string fraction = FractionDigits(d);
    fraction.resize(std::max<size_t>(fraction.size(), p.minDecimals), '0');
    if (static_cast<int>(fraction.size()) > p.maxDecimals) fraction.resize(p.maxDecimals);

    std::string out = d.negative && !d.IsZero() ? "-" : "";
    const int n = static_cast<int>(integer.size());
    int placeholder = 0;  // integer placeholders passed
    int decimal = 0;      // fraction placeholders passed
    bool afterPoint = false;
    for (const Pattern::Token& t : p.tokens) {
        if (t.kind == Pattern::Token::Literal) {
            out += t.text;
        } else if (t.kind == Pattern::Token::Point) {
            afterPoint = true;
            // The point goes away with an empty fraction, so "0.##" shows 3 as "3".
            if (!fraction.empty()) out.push_back('.');
        } else if (afterPoint) {
            if (decimal < static_cast<int>(fraction.size())) out.push_back(fraction[decimal]);
            ++decimal;
        } else if (p.grouping) {
            // With grouping, the first integer placeholder writes the whole number and the others
            // write nothing, so literals between them end up after it.
            if (placeholder++ == 0) out += Grouped(integer);
        } else {
            // Placeholder k shows digit n - P + k; the first also takes every digit before it.
            const int index = n - p.integerPlaceholders + placeholder;
            // "0-00" with 12345 has P = 3 and n = 5: the first placeholder writes "12" and then
            // "3", the others "4" and "5", giving 123-45. A negative index means the number is
            // shorter than the pattern, and nothing is written.
            if (placeholder == 0 && index > 0) out += integer.substr(0, index);
            if (index >= 0 && index < n) out.push_back(integer[index]);
            ++placeholder;
        }
    }
    return out;
}

// ---------------------------------------------------------------- items

std::optional<std::string> FormatItem(std::string_view spec, float value) {
    if (spec.empty()) return General(value);
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(spec[0])));
    const std::string_view rest = spec.substr(1);
    // One letter with at most two digits is a standard spec, in either case. Anything else, such
    // as "0.0", is read as a custom pattern.
    const bool standard =
        std::isalpha(static_cast<unsigned char>(spec[0])) && rest.size() <= 2 &&
        std::all_of(rest.begin(), rest.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    if (!standard) {
        const std::optional<Pattern> pattern = ParsePattern(spec);
        if (!pattern) return std::nullopt;
        return ApplyPattern(*pattern, value);
    }
    const int precision = rest.empty() ? -1 : std::atoi(std::string(rest).c_str());
    switch (letter) {
        case 'G':
            // General has a fixed precision, so only G, G0 and G7 can be met.
            if (precision > 0 && precision != kFloatDigits) return std::nullopt;
            return General(value);
        case 'N':
            return Fixed(value, precision < 0 ? 2 : precision, true);
        case 'F':
            return Fixed(value, precision < 0 ? 2 : precision, false);
        default:
            return std::nullopt;
    }
}

}  // namespace

std::string General(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    const Decimal d = ToDecimal(value);
    if (d.IsZero()) return "0";
    std::string out = d.negative ? "-" : "";
    const int scientific = d.exponent - 1;
    // Plain notation covers exponents from -5 to 6: 0.00001 stays as it is, while 0.000001 becomes
    // 1E-06 and 12345678 becomes 1.234568E+07.
    if (scientific >= kFloatDigits || scientific < -5) {
        out.push_back(d.digits[0]);
        if (d.digits.size() > 1) out += "." + d.digits.substr(1);
        char exponent[16];
        std::snprintf(exponent, sizeof exponent, "E%c%02d", scientific < 0 ? '-' : '+', std::abs(scientific));
        return out + exponent;
    }
    const std::string integer = IntegerDigits(d);
    out += integer.empty() ? "0" : integer;
    const std::string fraction = FractionDigits(d);
    if (!fraction.empty()) out += "." + fraction;
    return out;
}

std::optional<std::string> FormatComposite(std::string_view composite, float value) {
    std::string out;
    for (size_t i = 0; i < composite.size(); ++i) {
        const char c = composite[i];
        if (c == '}') {
            if (i + 1 < composite.size() && composite[i + 1] == '}') {
                out.push_back('}');
                ++i;
                continue;
            }
            return std::nullopt;
        }
        if (c != '{') {
            out.push_back(c);
            continue;
        }
        if (i + 1 < composite.size() && composite[i + 1] == '{') {
            out.push_back('{');
            ++i;
            continue;
        }
        // The item ends at the first '}', even inside quotes, so a spec cannot contain that
        // character.
        const size_t end = composite.find('}', i);
        if (end == std::string_view::npos) return std::nullopt;
        std::string_view item = composite.substr(i + 1, end - i - 1);
        std::string_view spec;
        // The spec is cut off before the comma is looked for; otherwise the comma in "{0:#,##0}"
        // would be taken for an alignment.
        if (const size_t colon = item.find(':'); colon != std::string_view::npos) {
            spec = item.substr(colon + 1);
            item = item.substr(0, colon);
        }
        int alignment = 0;
        if (const size_t comma = item.find(','); comma != std::string_view::npos) {
            const std::string width(item.substr(comma + 1));
            char* stop = nullptr;
            alignment = static_cast<int>(std::strtol(width.c_str(), &stop, 10));
            if (width.empty() || *stop != '\0') return std::nullopt;
            item = item.substr(0, comma);
        }
        while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
        // There is a single argument, so 0 is the only index accepted.
        if (item != "0") return std::nullopt;
        std::optional<std::string> text = FormatItem(spec, value);
        if (!text) return std::nullopt;
        const size_t width = static_cast<size_t>(std::abs(alignment));
        if (text->size() < width) {
            // A positive width pads on the left and a negative one on the right: "{0,6}" puts four
            // spaces before 42. Longer text is not cut.
            if (alignment > 0) text->insert(0, width - text->size(), ' ');
            else text->append(width - text->size(), ' ');
        }
        out += *text;
        i = end;
    }
    return out;
}

}  // namespace game::NumberFormat
