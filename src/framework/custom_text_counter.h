// CustomTextCounter: the text component that writes every amount in the game's short number format.
//
// Below NumberTreshold (negatives included) the value goes through `format` (a composite format,
// number_format.h); from it on the value is divided by the largest of 1000, 1000000, 1000000000 not
// above it and written as the format of the quotient followed by K, M or B. UpdateValue then shows 0
// as "FREE" while useTextRepresentation is on; ConvertValue never does. A format the formatter does
// not know gives the plain number ("{0}"), logged once per format text.
//
// Start-up rewrite: when created, and before each update until it has happened, a text that already
// holds a whole number of at least NumberTreshold is rewritten into its short form.
#pragma once

#include <map>
#include <string>

#include "platform/core/object.h"
#include "platform/json/json.h"
#include "platform/scene/component.h"
#include "platform/ui/graphic.h"

namespace game {

class CustomTextCounter : public engine::Component {
public:
    static constexpr int NumberTreshold = 10000;
    static constexpr const char* FreeText = "FREE";

    std::string format = "{0}";
    bool useTextRepresentation = true;
    bool wasInitialized = false;
    engine::Ref<engine::Text> textField;

    // {1000: 'K', 1000000: 'M', 1000000000: 'B'}.
    static const std::map<int, char>& symbolsTable();

    void UpdateValue(int value);
    void UpdateValue(float value);
    // The number format for `format`, without the "FREE" rule.
    static std::string ConvertValue(float value, const std::string& format);

    // The text shown (empty without a text component).
    std::string Shown() const;

    void Awake() override;

    static void Describe(engine::Fields<CustomTextCounter>& f) {
        f("format", &CustomTextCounter::format)("useTextRepresentation", &CustomTextCounter::useTextRepresentation);
    }

private:
    void InitializeText();
};

}  // namespace game
