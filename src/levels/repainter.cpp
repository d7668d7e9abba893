#include "levels/repainter.h"

#include "character/box.h"
#include "character/pile_of_boxes.h"

namespace game {

void Repainter::Awake() { BoxesHolderBase::Awake(); }
void Repainter::Update() { BoxesHolderBase::Update(); }
void Repainter::Initialize(LevelType type) { BoxesHolderBase::Initialize(type); }
void Repainter::OnExitPileTrigger(BoxesHolderBase* pile) { BoxesHolderBase::OnExitPileTrigger(pile); }
void Repainter::OnBoxStartedFlight(Box* box) { BoxesHolderBase::OnBoxStartedFlight(box); }
void Repainter::OnBoxFlightEnded(Box* box) { BoxesHolderBase::OnBoxFlightEnded(box); }
void Repainter::OnBoxesEnded() { BoxesHolderBase::OnBoxesEnded(); }
void Repainter::OnBoxWasGiven(Box* box) { BoxesHolderBase::OnBoxWasGiven(box); }
bool Repainter::SendBox(Box*) { return false; }
void Repainter::ChoosePreferredPile() {}
bool Repainter::OfferToOthers(Box*) { return false; }
void Repainter::StopBlob() {}

}  // namespace game
