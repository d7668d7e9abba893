/*
 * Turns the command line into the Options that app::Run works from. ParseOptions goes through the
 * arguments from left to right, and a flag that takes values pulls them from the list itself,
 * moving the shared index on. The first bad argument ends parsing with false and a message, which
 * main prints ahead of the usage text. Flags before it have already been written to out by then,
 * so out is complete only when the result is true. A flag given twice keeps its last value.
 */
#include "app/options.h"

#include <algorithm>
#include <charconv>

namespace app {
namespace {

// Accepts only text that is a whole non-negative number: "60fps" stops short of the end, and empty
// or overflowing text gives an error code. "-5" is stored in out before it is refused, so out
// means nothing after false.
bool ParseCount(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && out >= 0;
}

}  // namespace

const char* Usage() {
    return "usage: hangar [--data-dir DIR] [--headless] [--frames N] [--scene NAME] [--screenshot FILE]\n"
           "              [--screenshot-every N DIR] [--script drag|player] [--remote-config FILE] [--ads "
           "none|simulate]\n";
}

bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i on to the value, and the loop's own ++i then steps past it. The reference a
        // still names the flag, which the messages rely on.
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = a + " needs " + what;
                return nullptr;
            }
            return &args[++i];
        };
        const std::string* v = nullptr;
        if (a == "--headless") {
            out.headless = true;
        } else if (a == "--data-dir") {
            if (!(v = value("a folder"))) return false;
            out.dataDir = *v;
        } else if (a == "--frames") {
            if (!(v = value("a number of frames"))) return false;
            // The comma operator stores the message and then yields false. Zero passes and runs no
            // frames; a negative count, which RunFrames takes as no limit, is refused here.
            if (!ParseCount(*v, out.frames)) return error = "--frames needs a number, not \"" + *v + "\"", false;
        } else if (a == "--scene") {
            if (!(v = value("a scene name"))) return false;
            out.scene = *v;
        } else if (a == "--screenshot") {
            if (!(v = value("a file"))) return false;
            out.screenshot = *v;
        } else if (a == "--screenshot-every") {
            if (!(v = value("a number of frames and a folder"))) return false;
            // Zero is refused as well, since Screenshots treats it as switched off.
            if (!ParseCount(*v, out.screenshotEvery) || out.screenshotEvery == 0)
                return error = "--screenshot-every needs a positive number, not \"" + *v + "\"", false;
            if (!(v = value("a folder"))) return false;
            out.screenshotDir = *v;
        } else if (a == "--script") {
            if (!(v = value("a script name"))) return false;
            if (*v != "drag" && *v != "player" && *v != "levels")
                return error = "unknown --script \"" + *v + "\" (known: drag, player, levels)", false;
            out.script = *v;
        } else if (a == "--levels") {
            if (!(v = value("level names, comma-separated"))) return false;
            out.levels.clear();
            for (size_t start = 0; start <= v->size();) {
                // Clamping npos to the size lets the last name end at the end of the text and the
                // loop finish. "A,,B" gives A from 0 to 1, nothing at 2, then B from 3 to 4, and
                // start becomes 5, past the size of 4. Empty names are dropped.
                const size_t comma = std::min(v->find(',', start), v->size());
                if (comma > start) out.levels.push_back(v->substr(start, comma - start));
                start = comma + 1;
            }
        } else if (a == "--until") {
            if (!(v = value("a milestone name"))) return false;
            out.until = *v;
        } else if (a == "--remote-config") {
            if (!(v = value("a file"))) return false;
            out.remoteConfig = *v;
        } else if (a == "--ads") {
            if (!(v = value("none or simulate"))) return false;
            if (*v != "none" && *v != "simulate")
                return error = "--ads takes none or simulate, not \"" + *v + "\"", false;
            out.simulateAds = *v == "simulate";
        } else {
            error = "unknown argument \"" + a + "\"";
            return false;
        }
    }
    return true;
}

}  // namespace app
