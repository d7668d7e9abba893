/*
 * Checks name, slot and hangar lookups over item and character data that is built in memory, with
 * no assets loaded. An item info gets only a model path; its name and slot are derived from that
 * path, and CharacterItemsData builds its name index from those names. The item tests query right
 * after filling the list, while the one that edits the list afterwards calls RebuildIndex before
 * it queries. The character tests fill the vectors with competing entries to show which one a
 * lookup returns.
 */
#include <gtest/gtest.h>

#include "character/character_items_data.h"
#include "character/characters_data.h"
#include "support/test_world.h"

namespace game {
namespace {

CharacterItemInfo Info(const std::string& path) {
    CharacterItemInfo info;
    info.modelPath = path;
    return info;
}

TEST(CharacterItemInfoTest, NameAndSlotComeFromTheLastPathSegment) {
    struct Case {
        const char* path;
        const char* name;
        CharacterItemType type;
    };
    // The last path segment is split at underscores, after outer spaces are trimmed and with
    // either slash accepted as separator. "Hat" has no underscore, so its single piece serves as
    // both slot and name. "Cap" takes the same route, but its piece names no slot and the type
    // stays None.
    const Case cases[] = {
        {"Prefabs/Items/Hat_Cap", "Cap", CharacterItemType::Hat},
        {"Prefabs\\Items\\Glasses_Sun", "Sun", CharacterItemType::Glasses},
        {"  Prefabs/Items/Hat_Cap  ", "Cap", CharacterItemType::Hat},
        // Three pieces: the slot is the first, the name the third.
        {"Prefabs/Items/Hat_Big_Crown", "Crown", CharacterItemType::Hat},
        {"Prefabs/Items/Scarf_Wool", "Wool", CharacterItemType::None},
        {"Hat", "Hat", CharacterItemType::Hat},
        {"Prefabs/Items/Cap", "Cap", CharacterItemType::None},
    };
    for (const Case& c : cases) {
        CharacterItemInfo info = Info(c.path);
        EXPECT_EQ(info.ObjectName(), c.name) << c.path;
        EXPECT_EQ(info.ObjectType(), c.type) << c.path;
    }
}

TEST(CharacterItemInfoTest, NameIsCachedAndAnUnknownSlotIsReadAgain) {
    CharacterItemInfo info = Info("Prefabs/Items/Scarf_Wool");
    EXPECT_EQ(info.ObjectName(), "Wool");
    EXPECT_EQ(info.ObjectType(), CharacterItemType::None);
    // Both values have been read once by now. The name keeps its first answer, while the type was
    // None and is derived again from the new path, so the two now describe different paths. Set
    // modelPath before the first read if name and slot must agree.
    info.modelPath = "Prefabs/Items/Glasses_Round";
    EXPECT_EQ(info.ObjectName(), "Wool");  // cached
    EXPECT_EQ(info.ObjectType(), CharacterItemType::Glasses);
}

struct ItemsDataTest : ::testing::Test {
    testing_support::TestWorld world;
    CharacterItemsData data;

    void SetUp() override {
        // The order here matters to the tests: ItemsNames lists names slot by slot in this order,
        // and one test addresses Crown as items[0].itemsInfos[1].
        data.items = {{CharacterItemType::Hat, {Info("Prefabs/Items/Hat_Cap"), Info("Prefabs/Items/Hat_Crown")}},
                      {CharacterItemType::Glasses, {Info("Prefabs/Items/Glasses_Sun")}}};
    }
};

TEST_F(ItemsDataTest, IndexIsBuiltFromTheItemList) {
    EXPECT_EQ(data.ItemsNames(), (std::vector<std::string>{"Cap", "Crown", "Sun"}));
    EXPECT_EQ(data.GetItemPathByName("Sun"), "Prefabs/Items/Glasses_Sun");
    // Compares addresses: the lookup hands out the element inside items, not a copy. Growing an
    // itemsInfos vector can move its elements, which leaves pointers obtained earlier dangling.
    EXPECT_EQ(data.GetItemInfoByName("Crown"), &data.items[0].itemsInfos[1]);
    EXPECT_EQ(data.GetItemPathByName("None"), "");
    EXPECT_EQ(data.GetItemInfoByName("../../Secret"), nullptr);
    ASSERT_NE(data.TestInfos(), nullptr);
    EXPECT_EQ(data.TestInfos()->size(), 2u);
}

TEST_F(ItemsDataTest, SecondItemWithTheSameNameIsLeftOutOfTheIndex) {
    // The new item sits in another slot, yet its derived name "Cap" is already taken by Hat_Cap.
    // Names share one index across slots and the first keeps the entry, so four items give three
    // names and an error is logged.
    data.items[1].itemsInfos.push_back(Info("Prefabs/Items/Glasses_Cap"));
    data.RebuildIndex();
    EXPECT_EQ(data.GetItemPathByName("Cap"), "Prefabs/Items/Hat_Cap");
    EXPECT_EQ(data.ItemsNames().size(), 3u);
    EXPECT_TRUE(world.LoggedError("Cap"));
}

TEST_F(ItemsDataTest, ShopItemsFollowTheShopOrderAndSkipUnknownNames) {
    // "Missing" matches no item and is dropped without leaving a null entry, so three shop names
    // give two pointers. Glasses has an item but no shop entry, and its result is therefore empty.
    data.storeItems = {{CharacterItemType::Hat, {"Crown", "Missing", "Cap"}}};
    const std::vector<CharacterItemInfo*> hats = data.ItemsInfosByType(CharacterItemType::Hat);
    ASSERT_EQ(hats.size(), 2u);
    EXPECT_EQ(hats[0]->ObjectName(), "Crown");
    EXPECT_EQ(hats[1]->ObjectName(), "Cap");
    EXPECT_TRUE(data.ItemsInfosByType(CharacterItemType::Glasses).empty());
}

TEST(CharactersDataTest, LookupsTakeTheFirstMatch) {
    testing_support::TestWorld world;
    CharactersData data;
    CharactersData::CharacterInfo first;
    first.type = CharacterType::Jetpack;
    first.rechargeableInfo.craftTime = 30;
    // Same type as the first record, so only the craft time, 30 or 99, can tell which one a lookup
    // returned.
    CharactersData::CharacterInfo second = first;
    second.rechargeableInfo.craftTime = 99;
    data.charactersInfos = {first, second};
    data.charactersData = {{CharacterType::Jetpack, "Prefabs/Characters/Jetpack"},
                           {CharacterType::Jetpack, "Prefabs/Characters/Other"}};
    // Jetpack stands in both orders on purpose: the reverse lookup must report Hangar, the first
    // entry that contains it.
    data.itemsCraftOrder = {{{CharacterType::PalletJack, CharacterType::Jetpack}, HangarType::Hangar},
                            {{CharacterType::Jetpack}, HangarType::Harbor}};

    ASSERT_NE(data.GetInfoByType(CharacterType::Jetpack), nullptr);
    EXPECT_EQ(data.GetInfoByType(CharacterType::Jetpack)->rechargeableInfo.craftTime, 30);
    EXPECT_EQ(data.GetInfoByType(CharacterType::Thief), nullptr);
    EXPECT_EQ(data.GetCharacterPathByType(CharacterType::Jetpack), "Prefabs/Characters/Jetpack");
    EXPECT_EQ(data.GetCharacterPathByType(CharacterType::None), "");
    EXPECT_EQ(data.ItemsCraftOrderByHangar(HangarType::Harbor), std::vector<CharacterType>{CharacterType::Jetpack});
    EXPECT_TRUE(data.ItemsCraftOrderByHangar(HangarType::None).empty());
    EXPECT_EQ(data.GetHangarForCharacter(CharacterType::Jetpack), HangarType::Hangar);
    EXPECT_EQ(data.GetHangarForCharacter(CharacterType::Thief), HangarType::None);
}

TEST(CharactersDataTest, MissingVisualInfoIsLogged) {
    testing_support::TestWorld world;
    CharactersData::CharacterProgressData progress;
    progress.type = CharacterType::Pogo;
    progress.visualInfoPath = "NoSuchVisual";
    EXPECT_EQ(progress.LoadVisualInfo(), nullptr);
    bool logged = false;
    // The whole line has to match, including the type's name as text, so a change to the message
    // wording fails this test.
    for (const std::string& line : world.errors()) logged |= line == "Visual not found for character type Pogo";
    EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace game
