#include <string>
#include <vector>

#include "character/player_character.h"
#include "facilities/between_zones_transport.h"
#include "hangar/hangar_customer.h"
#include "income_fixture.h"
#include "platform/scene/layers.h"

namespace game::income_test {
namespace {

// The authored templates, instantiated and initialised as a zone does.
struct TemplatesTest : IncomeTest {
    template <typename T>
    T* Instantiate(const std::string& path, const std::string& id, HangarType hangar) {
        engine::GameObject* go = engine::Instantiate(engine::Resources::Load("Prefabs/Facilities/Income/" + path));
        T* item = go ? go->GetComponent<T>() : nullptr;
        if (!item) return nullptr;
        item->SetItemId(id);
        item->SetHangarId(hangar);
        return item;
    }
    static engine::Collider* PlayerCollider() {
        engine::GameObject* character = engine::GameObject::Create("Player");
        character->AddComponent<PlayerCharacter>();
        engine::GameObject* model = engine::GameObject::Create("Model", character->transform());
        model->SetLayer(engine::Layers::NameToLayer("Character"));
        return model->AddComponent<engine::CapsuleCollider>();
    }
    static int Balance(Currency currency) { return ServiceHub::MoneyService()->GetValue(currency); }
};

TEST_F(TemplatesTest, DeskAndPumpEarnOntoTheirStacksAndThePlayerCollects) {
    OfficeWorkplace* desk = Instantiate<OfficeWorkplace>("OfficeDesk", "Cabinet+CabWorkingTable1", HangarType::Hangar);
    OilDerrick* pump = Instantiate<OilDerrick>("OilDerrick", "First+OilDerrick", HangarType::Harbor);
    ASSERT_TRUE(desk && pump);
    Initialize(desk, true);
    Initialize(pump, true);
    desk->UpdateHappyStatus(1);
    world.Step(31);
    EXPECT_EQ(desk->MoneyReward(), 1067);
    EXPECT_EQ(pump->OilReward(), 45);
    EXPECT_EQ(desk->moneyStack->CurrentBoxesCount(), 1);
    EXPECT_EQ(pump->moneyStack->CurrentBoxesCount(), 1);

    desk->moneyStack->OnTriggerEnter(PlayerCollider());
    pump->moneyStack->OnTriggerEnter(PlayerCollider());
    world.Step(1);
    EXPECT_EQ(Balance(Currency::money), 1067);
    EXPECT_EQ(Balance(Currency::oil), 45);
    EXPECT_EQ(desk->MoneyReward(), 0);
    EXPECT_EQ(pump->OilCount(), 0);
}

TEST_F(TemplatesTest, TransportAsksForItsFirstOrderInItsBubble) {
    auto* transport =
        Instantiate<BetweenZonesTransport>("BetweenZonesTransport", "First+BetweenZonesTransport", HangarType::Hangar);
    ASSERT_TRUE(transport);
    Initialize(transport, false);
    EXPECT_EQ(transport->UpgradeLevel(), 1);
    EXPECT_EQ(transport->currentOrder, (std::vector<HangarCustomer::CustomerOrder>{{10, BoxType::UnpackJar}}));
    ASSERT_TRUE(transport->popup);
    EXPECT_EQ(transport->popup->transform()->parent(), transport->orderPopupRoot.Get());
    EXPECT_EQ(transport->popup->cells.size(), 1u);
}

}  // namespace
}  // namespace game::income_test
