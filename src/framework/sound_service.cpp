#include "framework/sound_service.h"

#include "framework/data_hub.h"

namespace game {

SoundService::SoundService(TimeService* time) : time_(time) {
    if (DataHub* hub = DataHub::instance.Get()) data = hub->sound;
    if (time_) time_->SubscribeOnUpdate(this, &SoundService::Tick, TimeService::UpdateType::Default);
}

SoundService::~SoundService() {
    if (time_) time_->UnsubscribeFromUpdate(this, &SoundService::Tick, TimeService::UpdateType::Default);
}

SoundWrapper* SoundService::Play(SoundType) { return nullptr; }

void SoundService::Tick(float) {}

}  // namespace game
