// The formatter behind every amount the player sees: composite format strings with one float
// argument, as the texts author them ("{0}", "{0:0.#}", "+{0:#,0}", "{0:N0}", "{0}%").
//
// One fixed culture: "." decimal point, "," group separator, "-" negative sign. A float argument
// carries 7 significant digits: the value is first rounded to 7 significant digits, then to the
// digits the format shows, halves away from zero (so 999.999 under "0.#" gives "1000").
//
// Composite form: literal text, "{{" and "}}" for braces, and the item "{0[,alignment][:format]}";
// only argument 0 exists. Item formats:
//   empty, G, G7   general: up to 7 significant digits, trailing zeros dropped; an exponent of 7 or
//                  more (or below -5) switches to "d.ddddddE+XX"
//   Nn / Fn        fixed n decimals (default 2), N with group separators
//   custom         "0" digit or zero, "#" digit if any, "." decimal point, "," between digits
//                  groups by thousands (before the point or the end it divides by 1000), "%" times
//                  100, '...' / "..." / \c literals, anything else literal
// Anything else (other standard letters, an exponent pattern, ";" sections, a bad item) is unknown:
// FormatComposite returns nothing and the caller decides what to show.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace game::NumberFormat {

// The composite format applied to `value`, or nothing when the format is unknown.
std::optional<std::string> FormatComposite(std::string_view composite, float value);

// The general format ("{0}") of a value.
std::string General(float value);

}  // namespace game::NumberFormat
