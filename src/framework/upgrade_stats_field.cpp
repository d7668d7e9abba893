/*
 * Copies a stat record's two strings into its labels, skipping a label that is unset.
 */
#include "framework/upgrade_stats_field.h"

namespace game {

void UpgradeStatsField::InitValues(const UpgradeStatsInfo& info) {
    if (engine::Text* name = statName.Get()) name->SetText(info.statName);
    if (engine::Text* value = statValue.Get()) value->SetText(info.statValue);
}

}  // namespace game
