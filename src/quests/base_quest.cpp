/*
 * Carries a quest from entry to payment. OnStateEnter copies the record, fixes the reward and
 * reports the start; UpdateGoal then sends text and progress to the panel through HangarEvents,
 * and FinishQuest pays and raises OnQuestFinished. OnStateExit sends the same kind of report with
 * hasStarted false. The helpers that read the hangar or the target number go through questData, so
 * they give real values only once OnStateEnter has stored it.
 */
#include "quests/base_quest.h"

#include <cctype>
#include <cmath>

#include "framework/analytics_keys.h"
#include "framework/event_hubs.h"
#include "framework/money.h"
#include "framework/scheduler.h"
#include "framework/service_hub.h"
#include "framework/ui_manager.h"
#include "framework/utilities.h"
#include "hangar/hangar.h"
#include "hangar/hangar_data.h"
#include "hangar/hangar_screen.h"
#include "hangar/hangar_service.h"
#include "platform/core/log.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

namespace game {

namespace {

constexpr const char* kMoneyPlace = "quest_complete";

// Null when there is no UI manager, no active screen, or the active screen has no HangarScreen
// component. FinishQuest takes null as the sign to pay at once, without the flight.
HangarScreen* ActiveHangarScreen() {
    UiManager* ui = UiManager::Instance();
    engine::GameObject* screen = ui ? ui->ActiveScreen() : nullptr;
    return screen ? screen->GetComponent<HangarScreen>() : nullptr;
}

int CurrentVideoReward() {
    DataHub* hub = DataHub::instance.Get();
    const HangarData* data = hub ? hub->Hangar<HangarData>() : nullptr;
    return data ? data->GetCurrentRwReward().first : 0;
}

}  // namespace

QuestsData* BaseQuest::Data() {
    DataHub* hub = DataHub::instance.Get();
    return hub ? hub->Quests<QuestsData>() : nullptr;
}

// A null pointer and a record of another type both give null, so callers need a single test.
const BaseQuest::QuestData* BaseQuest::AsQuestData(StateData* data) { return dynamic_cast<QuestData*>(data); }

// For hangar number 2, "LoadBoxesQuest_progress" becomes "LoadBoxesQuest_progress2"; without a
// hangar the suffix is 0. A change here must be matched in StoredCounter of counted_quests.cpp,
// which builds the same key before entry.
std::string BaseQuest::HangarKey(const std::string& key) const {
    const Hangar* hangar = QuestHangar();
    return key + std::to_string(hangar ? int(hangar->HangarId()) : 0);
}

bool BaseQuest::CheckCanPerformQuest(StateData*) { return true; }

void BaseQuest::OnStateEnter(StateData* data) {
    const QuestData* record = AsQuestData(data);
    if (!record) {
        engine::Log::Error("BaseQuest: entered without a quest record");
        // An empty record keeps questData non-null for the rest of the run. Its hangar is null, so
        // a later finish takes the immediate branch.
        questData = std::make_shared<QuestData>();
    } else {
        // The quest keeps its own copy, so the caller may reuse or drop the record. The hangar
        // inside is a plain pointer and is not owned.
        questData = std::make_shared<QuestData>(*record);
    }
    questType_ = questData->info.questType;
    questKey_ = questData->info.questKey;
    const QuestsData* asset = Data();
    // Without the asset the current video reward is used unchanged.
    const int bracketed = asset ? asset->GetQuestReward(CurrentVideoReward()) : CurrentVideoReward();
    // Rounded down: a factor of 0.5 on 125 gives 62.5 and pays 62. The sum is fixed for the whole
    // quest, even if the video reward changes later.
    reward_ = static_cast<int>(std::floor(questData->info.rewardFactor * static_cast<float>(bracketed)));
    // Must come before TrackQuestState, which sends the questText and questPlace set here, and
    // after questType_ and questData, which the overrides read.
    SetAnalyticsInfo();
    TrackQuestState(true);
}

void BaseQuest::OnStateExit() {
    // After a finish this is the second Unsubscribe, so overrides have to tolerate a repeated
    // call.
    Unsubscribe();
    QuestEventInfo info;
    info.questType = questType_;
    info.hasStarted = false;
    info.reward = reward_;
    if (EventsService* events = ServiceHub::EventsService()) events->HangarEvents().UpdateQuest(info);
}

std::string BaseQuest::FormatPhrase(const std::string& phrase, const std::vector<std::string>& arguments) {
    std::string out;
    out.reserve(phrase.size());
    for (size_t i = 0; i < phrase.size(); ++i) {
        const char c = phrase[i];
        // Doubled braces are tested before placeholders, so "{{0}}" comes out as "{0}" and is not
        // replaced.
        if ((c == '{' || c == '}') && i + 1 < phrase.size() && phrase[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '{') {
            const size_t close = phrase.find('}', i);
            if (close != std::string::npos) {
                // "{n}" or "{n,alignment:format}": the argument's text (alignment and format are not used).
                const std::string item = phrase.substr(i + 1, close - i - 1);
                size_t digits = 0;
                while (digits < item.size() && std::isdigit(static_cast<unsigned char>(item[digits]))) ++digits;
                // Only digits ended by the closing brace, a comma or a colon make a placeholder:
                // "{0:N0}" with the argument "5" gives "5", while "{x}" is copied as it stands.
                if (digits > 0 && (digits == item.size() || item[digits] == ',' || item[digits] == ':')) {
                    const size_t index = std::stoul(item.substr(0, digits));
                    // A number beyond the arguments leaves the placeholder in the text unchanged.
                    if (index < arguments.size()) {
                        out += arguments[index];
                        i = close;
                        continue;
                    }
                }
            }
        }
        out += c;
    }
    return out;
}

void BaseQuest::UpdateGoal(int value, int target, const std::vector<std::string>& arguments) {
    // A target of 0 gives progress 0 instead of a division by zero. 3 of 4 gives 0.75 and 5 of 4
    // gives 1.25.
    const float progress = target != 0 ? static_cast<float>(value) / static_cast<float>(target) : 0.0f;
    UpdateGoal(std::to_string(value), std::to_string(target), progress, arguments);
}

void BaseQuest::UpdateGoal(const std::string& value, const std::string& target, float progress,
                           const std::vector<std::string>& arguments) {
    QuestEventInfo info;
    info.questType = questType_;
    info.hasStarted = true;
    const QuestsData* asset = Data();
    info.text = FormatPhrase(asset ? asset->GetQuestPhrase(questType_) : "", arguments);
    info.reward = reward_;
    info.currentValue = value;
    info.targetValue = target;
    info.progress = progress;
    if (EventsService* events = ServiceHub::EventsService()) events->HangarEvents().UpdateQuest(info);
}

void BaseQuest::SetAnalyticsInfo() {
    const QuestsData* asset = Data();
    questText = asset ? asset->GetQuestPhrase(questType_) : "";
    questPlace = "anywhere";
}

void BaseQuest::TrackQuestState(bool hasStarted) {
    EventsService* events = ServiceHub::EventsService();
    if (!events) return;
    const HangarService* hangars = ServiceHub::Hangar();
    // The tag names the service's last hangar, which is not read from the quest's record; it is
    // empty when there is none.
    const Hangar* last = hangars ? hangars->LastHangar() : nullptr;
    const std::string tag = last ? analytics::LowerCase(engine::EnumName(last->HangarId())) : "";
    events->AnalyticsEvents().TrackQuestStateChanged(tag, questText, hasStarted, questPlace,
                                                     StringExtensions::ToAnalyticsView(engine::EnumName(questType_)),
                                                     NumberValue());
}

void BaseQuest::PayReward() const {
    if (EventsService* events = ServiceHub::EventsService())
        events->AnalyticsEvents().TrackMoneyChange(reward_, Currency::money, kMoneyPlace);
    if (MoneyService* money = ServiceHub::MoneyService()) money->ChangeMoneyCount(reward_, Currency::money);
}

void BaseQuest::FinishQuest() {
    // Once only: a second call (the debug option during the finish's delays) would pay again.
    if (finished_) return;
    finished_ = true;
    // Removing the counter makes the next quest of this kind in the hangar start from 0. An empty
    // key means the kind stores nothing.
    if (!keyModified.empty()) engine::PlayerPrefs::DeleteKey(keyModified);
    Hangar* hangar = QuestHangar();
    HangarScreen* screen = ActiveHangarScreen();
    EventsService* events = ServiceHub::EventsService();
    Scheduler* scheduler = Scheduler::Instance();
    // Everything in this branch runs inside the call, so listeners of OnQuestFinished may run
    // while the quest is still in OnStateEnter, when the goal was already met at entry.
    if (!screen || !hangar || !scheduler) {
        Unsubscribe();
        PayReward();
        TrackQuestState(false);
        OnQuestFinished.Raise(this);
        return;
    }

    if (events) events->HangarEvents().AskQuestAnimation(false);
    const int reward = reward_;
    const engine::Ref<HangarScreen> screenRef = screen;
    // The call captures the reward and a screen reference, not the quest, so the payment does not
    // depend on the quest still existing 0.2 s later.
    engine::Tween::DelayedCall(0.2f, [reward, screenRef] {
        EventsService* ev = ServiceHub::EventsService();
        if (ev) ev->AnalyticsEvents().TrackMoneyChange(reward, Currency::money, kMoneyPlace);
        if (MoneyService* money = ServiceHub::MoneyService()) money->ChangeMoneyCount(reward, Currency::money);
        if (!ev) return;
        engine::Vector3 point{0, 0, 0};
        engine::Canvas* canvas = nullptr;
        // If the screen has gone by now, the point stays at zero and the canvas null; the money
        // has already been credited above.
        const HangarScreen* hs = screenRef.Get();
        if (engine::Transform* root = hs ? hs->QuestMoneyRoot() : nullptr) {
            canvas = root->gameObject()->GetComponentInParent<engine::Canvas>(true);
            UiManager* ui = UiManager::Instance();
            const engine::Camera* camera = ui ? ui->UiCamera() : nullptr;
            const engine::Canvas* rootCanvas = ui ? ui->Canvas() : nullptr;
            if (camera && rootCanvas) {
                const engine::Vector3 v = camera->WorldToViewportPoint(root->position());
                const engine::Vector2 size = rootCanvas->size();
                // Moves the origin from the canvas corner to its centre: viewport (0.75, 0.5) on a
                // 1000 by 2000 canvas gives (250, 0).
                point = {v.x * size.x - size.x / 2, v.y * size.y - size.y / 2, 0};
            }
        }
        ev->UpdateMoneyAmount(point, reward, Currency::money, canvas);
    }).SetLink(hangar->gameObject());
    // Done now and not after the delay: an event counted during the wait would write the deleted
    // counter back.
    Unsubscribe();
    // Works only while a shared pointer owns the quest; otherwise the lock below fails and
    // OnQuestFinished is not raised.
    const std::weak_ptr<BaseQuest> self = weak_from_this();
    scheduler->ScheduleMethod(
        hangar,
        [self] {
            // The local shared pointer keeps the quest alive through Raise, even if a listener
            // drops the runner's pointer.
            std::shared_ptr<BaseQuest> quest = self.lock();
            if (!quest) return;
            quest->TrackQuestState(false);
            quest->OnQuestFinished.Raise(quest.get());
        },
        0.9f);
}

void QuestsUIProgress::UpdateValues(const std::string& currentValue, const std::string& targetValue, float progress) {
    if (engine::Text* text = firstNumber.Get()) text->SetText(currentValue);
    if (engine::Text* text = secondNumber.Get()) text->SetText(targetValue);
    if (engine::Image* bar = progressBar.Get()) bar->SetFillAmount(progress);
}

}  // namespace game
