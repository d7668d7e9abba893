/*
 * Turns amounts into short texts and writes them into the engine::Text found on the same game
 * object. An update looks up the text if needed, tries the start-up rewrite, then writes either
 * the free label or the result of ConvertValue. ConvertValue picks the plain or the shortened
 * route, and both end in Format, which has the fallback for unknown formats.
 */
#include "framework/custom_text_counter.h"

#include <charconv>
#include <set>

#include "framework/number_format.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"

namespace game {
namespace {

std::string Format(float value, const std::string& format) {
    if (std::optional<std::string> text = NumberFormat::FormatComposite(format, value)) return *text;
    // Static, so counters share it: two counters with the same unknown format cause one log line
    // between them.
    static std::set<std::string> logged;
    if (logged.insert(format).second)
        engine::Log::Error("CustomTextCounter: unknown number format \"" + format + "\"; the plain number is shown");
    return NumberFormat::General(value);
}

// Rule 2: the quotient by the largest key not above the value, with the key's letter.
std::string Shortened(float value, const std::string& format) {
    const std::pair<const int, char>* symbol = nullptr;
    for (const auto& entry : CustomTextCounter::symbolsTable()) {
        // The map iterates in ascending key order, so the last key passed is the largest one that
        // fits. For 2500000 the loop passes 1000 and 1000000 and stops at 1000000000, giving 2.5
        // followed by M.
        if (static_cast<float>(entry.first) > value) break;
        symbol = &entry;
    }
    if (!symbol) return Format(value, format);
    return Format(value / static_cast<float>(symbol->first), format) + symbol->second;
}

}  // namespace

const std::map<int, char>& CustomTextCounter::symbolsTable() {
    static const std::map<int, char> table{{1000, 'K'}, {1000000, 'M'}, {1000000000, 'B'}};
    return table;
}

std::string CustomTextCounter::ConvertValue(float value, const std::string& format) {
    // With format "{0}", 9999 stays 9999 while 10000 becomes 10K, although the table starts at
    // 1000.
    if (value < static_cast<float>(NumberTreshold)) return Format(value, format);
    return Shortened(value, format);
}

void CustomTextCounter::Awake() {
    textField = gameObject()->GetComponent<engine::Text>();
    InitializeText();
}

void CustomTextCounter::InitializeText() {
    engine::Text* text = textField.Get();
    if (!text) return;
    const std::string& shown = text->text();
    int number = 0;
    const char* end = shown.data() + shown.size();
    const auto [stop, error] = std::from_chars(shown.data(), end, number);
    // The whole text must be one number. "10K" stops the parser at the K, so a text that is
    // already short is left alone and not shortened twice.
    if (shown.empty() || error != std::errc() || stop != end || number < NumberTreshold) return;
    text->SetText(Shortened(static_cast<float>(number), format));
    // Set only after a real rewrite; a text such as "0" leaves it false, and the next update tries
    // again.
    wasInitialized = true;
}

void CustomTextCounter::UpdateValue(int value) { UpdateValue(static_cast<float>(value)); }

void CustomTextCounter::UpdateValue(float value) {
    // A counter updated before its own creation step (an owner earlier in the same template).
    if (!textField) textField = gameObject()->GetComponent<engine::Text>();
    if (!wasInitialized) InitializeText();
    engine::Text* text = textField.Get();
    if (!text) return;
    // Tested before formatting, because ConvertValue would send zero through the format like any
    // small number.
    if (value == 0 && useTextRepresentation) {
        text->SetText(FreeText);
        return;
    }
    text->SetText(ConvertValue(value, format));
}

std::string CustomTextCounter::Shown() const {
    const engine::Text* text = textField.Get();
    return text ? text->text() : std::string();
}

}  // namespace game
