/*
 * Turns an item kind into its reporting name through a fixed table, with the lower-cased enum name
 * as the fallback.
 */
#include "framework/analytics_keys.h"

#include <cctype>

namespace game {

std::string AnalyticsKeys::GetKey(UpgradeItemType type) {
    switch (type) {
        case UpgradeItemType::Reception:
            return "reception";
        case UpgradeItemType::Transformator:
            return "unpacker";
        case UpgradeItemType::UnloadingArea:
            return "unloading";
        case UpgradeItemType::Shelf:
            return "storage";
        case UpgradeItemType::CabinetItem:
            return "cabinet_item";
        case UpgradeItemType::OilDerrick:
            return "oil_pump";
        default:
            // Such a kind's key follows its enum name, so renaming the enumerator changes the key.
            return analytics::LowerCase(engine::EnumName(type));
    }
}

std::string analytics::LowerCase(std::string_view text) {
    std::string lower(text);
    // std::tolower is undefined for negative values other than EOF, hence the cast to unsigned
    // char.
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

}  // namespace game
