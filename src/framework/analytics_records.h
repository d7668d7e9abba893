// The records of the analytics tracker: its per-step and per-quest bookkeeping (QuestInfo, kept in
// the preference store) and the payloads that travel with hangar item and quest reports, written as
// compact JSON in declared field order (engine::ToJsonText), for example
// {"area":"first","type":"reception","id":1,"workers":0,"storage":2,"upg_type":"storage"}.
//
// GameAnalyticsTracker takes them as its nested types (GameAnalyticsTracker::AnalyticsItemInfo2 and
// so on); they are declared here so that senders need not include the component.
#pragma once

#include <string>

#include "platform/json/json.h"

namespace game::analytics {

// Attempts and seconds spent on one tutorial step or one game quest.
struct QuestInfo {
    int attemptNumber = 1;
    float totalTime = 0;

    static void Describe(engine::Fields<QuestInfo>& f) {
        f("attemptNumber", &QuestInfo::attemptNumber)("totalTime", &QuestInfo::totalTime);
    }
};

// With an item's level start: zone part of the id in lower case, AnalyticsKeys name of the kind,
// number at the end of the id, worker level (0 without a worker), step count.
struct AnalyticsItemInfo1 {
    std::string area;
    std::string type;
    int id = 0;
    int workers = 0;
    int storage = 0;

    static void Describe(engine::Fields<AnalyticsItemInfo1>& f) {
        f("area", &AnalyticsItemInfo1::area)("type", &AnalyticsItemInfo1::type)("id", &AnalyticsItemInfo1::id)(
            "workers", &AnalyticsItemInfo1::workers)("storage", &AnalyticsItemInfo1::storage);
    }
};

// With each upgrade of an item: the fields of AnalyticsItemInfo1, then "worker" or "storage".
struct AnalyticsItemInfo2 {
    std::string area;
    std::string type;
    int id = 0;
    int workers = 0;
    int storage = 0;
    std::string upg_type;

    static void Describe(engine::Fields<AnalyticsItemInfo2>& f) {
        f("area", &AnalyticsItemInfo2::area)("type", &AnalyticsItemInfo2::type)("id", &AnalyticsItemInfo2::id)(
            "workers", &AnalyticsItemInfo2::workers)("storage", &AnalyticsItemInfo2::storage)(
            "upg_type", &AnalyticsItemInfo2::upg_type);
    }
};

// With "point_finished" when an item is fully upgraded.
struct AnalyticsItemInfo3 {
    std::string area;
    std::string type;
    int id = 0;

    static void Describe(engine::Fields<AnalyticsItemInfo3>& f) {
        f("area", &AnalyticsItemInfo3::area)("type", &AnalyticsItemInfo3::type)("id", &AnalyticsItemInfo3::id);
    }
};

// With every game quest report: where it is played, its kind in analytics form, its goal number and
// the running quest number at the time of the report.
struct AnalyticsQuestInfo {
    std::string place_name;
    std::string quest_name;
    int value = 0;
    int quest_number = 0;

    static void Describe(engine::Fields<AnalyticsQuestInfo>& f) {
        f("place_name", &AnalyticsQuestInfo::place_name)("quest_name", &AnalyticsQuestInfo::quest_name)(
            "value", &AnalyticsQuestInfo::value)("quest_number", &AnalyticsQuestInfo::quest_number);
    }
};

}  // namespace game::analytics
