/*
 * Instantiates the authored income templates and checks that their components are wired well
 * enough to earn, be collected, ask for an order and exchange currency. Items get their id and
 * hangar first and are then initialised, after which the tests step the world or raise the button
 * and trigger events directly. Exact amounts come from the data in the templates, so a change of
 * balance there shows up here.
 */
#include <string>
#include <vector>

#include "character/player_character.h"
#include "facilities/between_zones_transport.h"
#include "facilities/exchange_currency.h"
#include "facilities/exchange_currency_popup.h"
#include "framework/custom_text_counter.h"
#include "hangar/hangar_customer.h"
#include "hangar/upgrade_popups_handler.h"
#include "income_fixture.h"
#include "platform/scene/layers.h"
#include "platform/ui/graphic.h"

namespace game::income_test {
namespace {

// The authored templates, instantiated and initialised as a zone does.
struct TemplatesTest : IncomeTest {
    // Gives null when the template lacks the expected component, so callers assert on the result
    // before they use it. Id and hangar are set here, ahead of Initialize, because the stored keys
    // are built from them.
    template <typename T>
    T* Instantiate(const std::string& path, const std::string& id, HangarType hangar) {
        engine::GameObject* go = engine::Instantiate(engine::Resources::Load("Prefabs/Facilities/Income/" + path));
        T* item = go ? go->GetComponent<T>() : nullptr;
        if (!item) return nullptr;
        item->SetItemId(id);
        item->SetHangarId(hangar);
        return item;
    }
    // The collider sits on a child in the Character layer while PlayerCharacter is on its parent,
    // so a trigger has to get from the one to the other. Each call creates another player.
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
    // Happiness is reported after Initialize because a desk that is not open ignores it.
    desk->UpdateHappyStatus(1);
    world.Step(31);
    // Both stacks hold a single box after 31 s, so these sums are one payout each, the desk's with
    // the happy factor included.
    EXPECT_EQ(desk->MoneyReward(), 1067);
    EXPECT_EQ(pump->OilReward(), 45);
    EXPECT_EQ(desk->moneyStack->CurrentBoxesCount(), 1);
    EXPECT_EQ(pump->moneyStack->CurrentBoxesCount(), 1);

    desk->moneyStack->OnTriggerEnter(PlayerCollider());
    pump->moneyStack->OnTriggerEnter(PlayerCollider());
    // The trigger only starts the collection; the balances are read after a second of frames. That
    // second must not bring another payout, or the rewards below would not be 0.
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
    // It is initialised as not open and still stands at level 1, with one order and one cell in
    // the bubble for it.
    EXPECT_EQ(transport->UpgradeLevel(), 1);
    EXPECT_EQ(transport->currentOrder, (std::vector<HangarCustomer::CustomerOrder>{{10, BoxType::UnpackJar}}));
    ASSERT_TRUE(transport->popup);
    EXPECT_EQ(transport->popup->transform()->parent(), transport->orderPopupRoot.Get());
    EXPECT_EQ(transport->popup->cells.size(), 1u);
}

TEST_F(TemplatesTest, ExchangePopupButtonsRaiseTheAmountAndExchangeIt) {
    engine::GameObject* go = engine::Instantiate(engine::Resources::Load("Ui/Facilities/Income/ExchangeCurrencyPopup"));
    auto* popup = go ? go->GetComponent<ExchangeCurrencyPopup>() : nullptr;
    ASSERT_NE(popup, nullptr);
    ExchangePopupData data;
    data.exchangeRate = 10;
    data.defaultValue = 25;
    // canBuy decides which of the two exchange buttons is visible, so the inactive one has to
    // show.
    data.canBuy = false;
    int asked = 0;
    data.onClickExchange = [&asked](int value) { asked = value; };
    SetBalance(1000);
    popup->Initialize(&data);
    EXPECT_FALSE(popup->exchangeBtn->gameObject()->activeSelf());
    EXPECT_TRUE(popup->exchangeBtnInactive->gameObject()->activeSelf());

    popup->btnPlus->onClick.Raise();
    EXPECT_EQ(popup->targetValue, 26);
    EXPECT_EQ(popup->targetCurrency->textField->text(), "26");
    // The price is the amount times the rate: 26 x 10 = 260.
    EXPECT_EQ(popup->exchangeBtnText.front()->textField->text(), "260");
    // Raising the event reaches the handler although the button's object is inactive, so this
    // checks the wiring and the amount passed on, not whether a player could click.
    popup->exchangeBtn->onClick.Raise();
    EXPECT_EQ(asked, 26);

    go->SetActive(false);
    popup->btnPlus->onClick.Raise();
    EXPECT_EQ(popup->targetValue, 26) << "the buttons are unwired while the popup is disabled";
}

TEST_F(TemplatesTest, ExchangerOpensItsPopupFromTheHangarDataTemplate) {
    hangarData->popupTemplates = {
        {SwitchablePopupType::ExchangeCurrency, engine::Resources::Load("Ui/Facilities/Income/ExchangeCurrencyPopup")}};
    // The handler and the popup template must both exist before the exchanger is told to show its
    // popup, since the popup is looked up among the handler's active ones.
    auto* handler = engine::GameObject::Create("Popups")->AddComponent<UpgradePopupsHandler>();
    ExchangeCurrency* exchanger =
        Instantiate<ExchangeCurrency>("ExchangeCurrency", "First+ExchangeCurrency", HangarType::Harbor);
    ASSERT_NE(exchanger, nullptr);
    Initialize(exchanger, false);
    world.Frame();

    exchanger->ForceUpdatePopupAvailability(true);
    ASSERT_EQ(handler->ActivePopups().size(), 1u);
    auto* popup = dynamic_cast<ExchangeCurrencyPopup*>(handler->ActivePopups().front());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->targetValue, exchanger->DefaultAmount());
    // The popup has to follow the first handling unit's own root, or it would hang at the wrong
    // place in the scene.
    EXPECT_EQ(popup->followTransform.Get(), exchanger->handlingUnits.front().visualHandler->popupRoot.Get());

    exchanger->ForceUpdatePopupAvailability(false);
    EXPECT_TRUE(handler->ActivePopups().empty());
}

}  // namespace
}  // namespace game::income_test
