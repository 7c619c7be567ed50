/*
 * Drives ItemSortController over a settings file in a temporary folder: the tests set its fields,
 * call Load, Sort, Save and canBeShowned, then look at the bytes, the order or the filters that
 * result. Where a test checks what was stored, a second controller is pointed at the same folder,
 * so its values can only come from the file. The selected tab is shared state in the ItemUIManager
 * singleton and decides which filter list a switch changes, so the fixture clears it on both sides
 * of each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/Files.h"
#include "collection/items/ItemSortController.h"
#include "collection/items/ItemUIManager.h"
#include "collection/model/Cards.h"
#include "collection/model/ContentTables.h"
#include "engine/scene/Log.h"

namespace {

// The sort panel's settings and device file, over a folder of the test's own.
class ItemSort : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the path, so two tests of one run never read each other's
    // settings file.
    m_Folder = std::filesystem::temp_directory_path() /
               ("torv-itemsort-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(m_Folder);
    // The folder has to be set before Load, Save or WriteFile, since the file's path is built from
    // it.
    m_Sorter.m_SaveFolder = m_Folder.string();
    ItemUIManager::getInst()->Clear();
  }
  void TearDown() override {
    std::filesystem::remove_all(m_Folder);
    ItemUIManager::getInst()->Clear();
  }
  // Writes each value as four bytes, lowest first, whatever the byte order of the machine: 7
  // becomes 07 00 00 00.
  void WriteFile(const std::vector<int32_t>& values) {
    std::string bytes;
    // The value is made unsigned before the shift so that negative numbers split cleanly: -1 gives
    // four FF bytes.
    for (int32_t value : values)
      for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<char>((static_cast<uint32_t>(value) >> shift) & 0xFF));
    base::WriteFileAtomic(m_Sorter.FilePath(), bytes);
  }
  // Reduces a sorted list to its counts; -1 stands for a null entry, so one comparison shows both
  // the order and where the null went.
  static std::vector<int32_t> Counts(const std::vector<std::shared_ptr<ICardBase>>& cards) {
    std::vector<int32_t> counts;
    for (const auto& card : cards)
      counts.push_back(card ? card->Num() : -1);
    return counts;
  }

  std::filesystem::path m_Folder;
  ItemSortController m_Sorter;
  engine::LogCapture log;
};

TEST_F(ItemSort, AMissingFileGivesTheDefaultsAndSortWritesThirtyTwoBytes) {
  // No file is a normal first start: the defaults apply and no error is logged.
  m_Sorter.Load();
  EXPECT_EQ(m_Sorter.m_SrotWay, eItemSortWay::eSortWay_Descending);
  EXPECT_EQ(m_Sorter.m_SrotBy, eItemSortBy::eSortBy_Star);
  EXPECT_EQ(m_Sorter.m_SortICAndSCShowHide, std::vector<int32_t>(6, 0));
  EXPECT_EQ(log.Count(engine::LogLevel::eError), 0);

  m_Sorter.m_SrotWay = eItemSortWay::eSortWay_Ascending;
  m_Sorter.m_SrotBy = eItemSortBy::eSortBy_Number;
  m_Sorter.SetShowHideState(eItemSortShowHide::eSortShowHide_Star2);
  m_Sorter.Sort();
  const std::optional<std::string> bytes = base::ReadFile(m_Sorter.FilePath());
  ASSERT_TRUE(bytes);
  EXPECT_EQ(bytes->size(), 32u);
  // The file is eight 32-bit values: direction, key, then six filters, 8 * 4 = 32 bytes. Here
  // direction 0 is ascending, key 3 is the count, and bytes 8 to 11 are the star 1 filter, still
  // 0. The explicit length is needed because the literal holds zero bytes and would otherwise end
  // at the first one.
  EXPECT_EQ(bytes->substr(0, 12), std::string("\0\0\0\0\3\0\0\0\0\0\0\0", 12));
  EXPECT_EQ(bytes->substr(12, 4), std::string("\1\0\0\0", 4)) << "star 2 hidden";

  ItemSortController again;
  again.m_SaveFolder = m_Folder.string();
  again.Load();
  EXPECT_EQ(again.m_SrotWay, eItemSortWay::eSortWay_Ascending);
  EXPECT_EQ(again.m_SrotBy, eItemSortBy::eSortBy_Number);
  EXPECT_EQ(again.m_SortICAndSCShowHide, (std::vector<int32_t>{0, 1, 0, 0, 0, 0}));
}

TEST_F(ItemSort, AShortFileKeepsWhatItHoldsAndIsLogged) {
  // Twelve bytes of the 32: direction 0, key 1 and the first filter. The five filters that are
  // absent stay 0, and the short read is logged once.
  WriteFile({0, 1, 1});
  m_Sorter.Load();
  EXPECT_EQ(m_Sorter.m_SrotWay, eItemSortWay::eSortWay_Ascending);
  EXPECT_EQ(m_Sorter.m_SrotBy, eItemSortBy::eSortBy_Name);
  EXPECT_EQ(m_Sorter.m_SortICAndSCShowHide, (std::vector<int32_t>{1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(log.Count(engine::LogLevel::eError), 1);

  // Values that name no direction or key leave the defaults; a filter of 2 hides as 1 does.
  WriteFile({7, -1, 0, 0, 2, 0, 0, 0});
  ItemSortController odd;
  odd.m_SaveFolder = m_Folder.string();
  odd.Load();
  EXPECT_EQ(odd.m_SrotWay, eItemSortWay::eSortWay_Descending);
  EXPECT_EQ(odd.m_SrotBy, eItemSortBy::eSortBy_Star);
  collectiontest::ContentTables tables;
  const GeneralCard master(3001, 1), gene(2001, 1);  // three stars and two
  // The 2 is the third filter, which is star 3, so the master card is hidden while the two-star
  // gene card stays.
  EXPECT_FALSE(odd.canBeShowned(master));
  EXPECT_TRUE(odd.canBeShowned(gene));
}

TEST_F(ItemSort, CardsSortByTheKeyAndDescendingIsTheReverse) {
  collectiontest::ContentTables tables;
  auto card = [](int32_t id, int32_t num) { return std::make_shared<GeneralCard>(id, num); };
  // Stars: manual 5004 one, gene 2001 two, master 3001 three.
  const std::vector<std::shared_ptr<ICardBase>> list{card(3001, 5), card(2001, 9), nullptr, card(5004, 5)};

  m_Sorter.m_SrotWay = eItemSortWay::eSortWay_Ascending;
  m_Sorter.m_SrotBy = eItemSortBy::eSortBy_Number;
  EXPECT_EQ(Counts(m_Sorter.Sort(list)), (std::vector<int32_t>{-1, 5, 5, 9}))
      << "equal counts keep their order";
  // Both fives look alike in Counts, so the id is checked: 3001 stood before 5004 in the list and
  // still does.
  EXPECT_EQ(dynamic_cast<CardBase&>(*m_Sorter.Sort(list)[1]).Id(), 3001);
  m_Sorter.m_SrotWay = eItemSortWay::eSortWay_Descending;
  // Reversing the whole ascending result moves the null from the front to the end.
  EXPECT_EQ(Counts(m_Sorter.Sort(list)), (std::vector<int32_t>{9, 5, 5, -1}));

  m_Sorter.m_SrotBy = eItemSortBy::eSortBy_Star;
  // Three stars, two, one: 3001, 2001, 5004. The null is left for index 3, so indices 0 and 2 can
  // be dereferenced.
  std::vector<std::shared_ptr<ICardBase>> byStar = m_Sorter.Sort(list);
  EXPECT_EQ(dynamic_cast<CardBase&>(*byStar[0]).Id(), 3001);
  EXPECT_EQ(dynamic_cast<CardBase&>(*byStar[2]).Id(), 5004);

  m_Sorter.m_SrotBy = eItemSortBy::eSortBy_Arrvial;
  // The list's counts are 5, 9, null, 5; read backwards they are 5, null, 9, 5, with no comparison
  // of the cards.
  EXPECT_EQ(Counts(m_Sorter.Sort(list)), (std::vector<int32_t>{5, -1, 9, 5})) << "arrival only turns round";

  // Star filters of the card tabs: entry i hides star i + 1.
  m_Sorter.SetShowHideState(eItemSortShowHide::eSortShowHide_Star2);
  EXPECT_FALSE(m_Sorter.canBeShowned(*list[1]));
  EXPECT_TRUE(m_Sorter.canBeShowned(*list[0]));
  // The call is a switch, not a setter: the same star a second time shows the cards again.
  m_Sorter.SetShowHideState(eItemSortShowHide::eSortShowHide_Star2);
  EXPECT_TRUE(m_Sorter.canBeShowned(*list[1]));
}

TEST_F(ItemSort, TheTrainerTabHasItsOwnFiltersFromStarFour) {
  collectiontest::ContentTables tables;
  // With the trainer tab selected, SetShowHideState changes m_SortTCShowHide and leaves the card
  // tabs' list alone.
  ItemUIManager::getInst()->m_SelTab = ItemUIManager::kTabTrainer;
  m_Sorter.SetShowHideState(eItemSortShowHide::eSortShowHide_Star1);  // star 4
  m_Sorter.SetShowHideState(eItemSortShowHide::eSortShowHide_Star6);  // not a trainer filter
  EXPECT_EQ(m_Sorter.m_SortTCShowHide, (std::vector<int32_t>{1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(m_Sorter.m_SortICAndSCShowHide, std::vector<int32_t>(6, 0));
  // Save stores without sorting. The reload shows that the trainer filter set above did not land
  // in the place of the card filters.
  m_Sorter.Save();
  ItemSortController again;
  again.m_SaveFolder = m_Folder.string();
  again.Load();
  EXPECT_EQ(again.m_SortICAndSCShowHide, std::vector<int32_t>(6, 0)) << "the trainer filters are not stored";
}

}  // namespace
