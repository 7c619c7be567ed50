/*
 * Holds one owned or battle monster and keeps its computed stats in step with its level, stars,
 * skills and trainer cards. The constructors fill the fields from a server record, a spawning
 * record or plain values and then call RecalcAttributes, as do the setters for level, stars and
 * trainer slots. That method rebuilds m_Attr, gathers trainer and lab data, has
 * SovoOstraLibInterface calculate the stats and raises the change event. The text, sprite and
 * class accessors read through m_Attr, so they work only after its first run.
 */
#include "collection/model/MonsterInfo.h"

#include <algorithm>

#include "app/caches/AssetCaches.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "collection/model/CardManager.h"
#include "collection/model/MonsterInfoLibrary.h"
#include "collection/model/TrainerCard.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/texts/TextManager.h"
#include "foundation/UIUtility.h"

namespace {

// The order follows the class numbers, which start at 1: class 4 gives "Mage". MonsterTypeString
// returns a number outside 1 to 6 as digits, so 9 gives "9".
constexpr const char* kClassNames[] = {"Attack", "Tank", "Support", "Mage", "Ranger", "Raider"};

}  // namespace

MonsterInfo::MonsterInfo(const TorvProtocol::MonsterData& data)
    : m_MonsterData(data),
      m_TableMonsterListData(&ConfigLib::ConfigLibInterface::Instance().GetMonsterListData(data.Id)) {
  Id = data.Id;
  m_Level = data.Level;
  m_Stars = data.Star;
  m_AwakenLevel = data.AwakenLevel;
  m_SkillLevel = {data.Skill1Level, data.Skill2Level};
  CardManager& cards = CardManager::Instance();
  const int32_t uids[kTrainerSlots] = {data.TCS1, data.TCS2, data.TCS3, data.TCS4};
  // A uid of 0 marks an empty slot. Other uids are resolved through CardManager at this moment, so
  // the cards must be loaded there before the monster is built.
  for (size_t slot = 0; slot < m_TCSlots.size(); ++slot)
    m_TCSlots[slot] = uids[slot] == 0 ? nullptr : cards.GetTrainerCard(uids[slot]);
  m_Status = static_cast<eMonsterStatus>(data.Status);
  // Must follow the slots and skill levels, because the calculation reads both.
  RecalcAttributes();
  m_cost = GetCost(m_Level);
}

// Takes no trainer cards from the spawning record. The level id and the defense flag are set in
// the initializer list because the recomputation in the body already passes them on.
MonsterInfo::MonsterInfo(const AILib::SpawningInfo& sInfo, const std::string& levelId, bool defense)
    : m_LevelId(levelId), m_Defense(defense) {
  Id = sInfo.m_IdAI;
  m_Level = sInfo.m_Level;
  m_Stars = sInfo.m_Stars;
  m_AwakenLevel = sInfo.m_AwakenLevel;
  m_SkillLevel = {sInfo.m_SkillOneLvl, sInfo.m_PassiveSkillLvl};
  RecalcAttributes();
  m_cost = GetCost(m_Level);
}

MonsterInfo::MonsterInfo(int32_t id, int32_t level, int32_t star, int32_t icon, int32_t dropId,
                         const std::string& levelId, bool defense)
    : m_DropId(dropId), m_Icon(icon), m_LevelId(levelId), m_Defense(defense) {
  Id = id;
  m_Level = level;
  m_Stars = star;
  m_SkillLevel = {1, 0};
  RecalcAttributes();
}

void MonsterInfo::SetLevel(int32_t level) {
  m_Level = level;
  RecalcAttributes();
}

void MonsterInfo::SetStars(int32_t stars) {
  m_Stars = stars;
  RecalcAttributes();
}

std::string MonsterInfo::Nickname() const {
  return TextManager::GetInstance().GetText(m_Attr->Name());
}

std::string MonsterInfo::Description() const {
  return m_Attr->Description();
}

std::shared_ptr<engine::Sprite> MonsterInfo::Sprite() const {
  return UIUtility::Sprite(m_Attr->IconPath(), static_cast<int>(SovoAssetBundleType::SpriteMonster));
}

std::shared_ptr<engine::Sprite> MonsterInfo::Splash() const {
  return UIUtility::Sprite(m_Attr->SplashPath() + "_s",
                           static_cast<int>(SovoAssetBundleType::SpriteMonsterSplash));
}

std::string MonsterInfo::MonsterTypeString() const {
  const int32_t monsterClass = m_Attr->MonsterClass();
  if (monsterClass < 1 || monsterClass > 6) return std::to_string(monsterClass);
  return kClassNames[monsterClass - 1];
}

// Empty slots give no entry, so cards in slots 0 and 2 are added one right after the other and the
// slot number is not passed on.
std::shared_ptr<AILib::TCSpawningInfo> MonsterInfo::TCInfo() const {
  auto info = std::make_shared<AILib::TCSpawningInfo>();
  for (const std::shared_ptr<TrainerCard>& card : m_TCSlots) {
    if (!card) continue;
    const TorvProtocol::TrainerCardInfo* record = card->ServerData().get();
    TrainerCard::BattleStats stats = card->StatInList();
    AILib::TCSpawningInfo::TCInfo entry;
    // A card without a server record goes by its own Id, and its passive gets id 0, level 0 and is
    // disabled.
    entry.Id = record ? record->TrainerId : card->Id;
    entry.PassiveSkillId = record && record->Passive ? record->Passive->Id : 0;
    entry.PassiveSkillLv = record && record->Passive ? record->Passive->Level : 0;
    // The passive counts only once the card has reached MLevel: level 20 with an MLevel of 30
    // leaves it disabled.
    entry.PassiveSkillEnabled = record && record->Level >= record->MLevel;
    entry.Star = card->Star();
    entry.Exp = card->InitExp;
    entry.StatInfo1 = stats.stat1;
    entry.StatInfo2 = stats.stat2;
    entry.StatInfo3 = stats.stat3;
    info->AddOneTc(entry);
  }
  return info;
}

std::vector<AILib::SovoFloat> MonsterInfo::LabInfo() const {
  return MonsterInfoLibrary::instance().GetLabInfo(m_Attr->MonsterClass());
}

int32_t MonsterInfo::GetCost(int32_t level) const {
  return ConfigLib::ConfigLibInterface::Instance().GetMonsterCostByLevel(level);
}

// Each level's row holds the price of leaving that level, so going from 3 to 6 adds rows 3, 4 and
// 5. Equal levels cost 0 because the loop does not run. Rows above MaxLevel are not read, and a
// missing row within the range throws.
int32_t MonsterInfo::GetCostByLevel(int32_t curLevel, int32_t appointLevel) const {
  if (appointLevel < curLevel) return 0;
  const MonAttributesLevels& levels = MonAttributesLevels::GetMonAttributeLevels(Id);
  const int32_t last = std::min(appointLevel - 1, m_Attr->MaxLevel());
  int32_t diamonds = 0;
  for (int32_t level = curLevel; level <= last; ++level)
    diamonds += levels.GetTableMonsterDataForLevel(level).m_Diamonds_cost;
  return diamonds;
}

// Forces a slot number into range instead of failing: -1 becomes slot 0 and a number too high
// becomes the last slot. Adding and removing cards go through it too, so a wrong number changes an
// edge slot.
size_t MonsterInfo::SlotIndex(int32_t slot) {
  return static_cast<size_t>(std::clamp(slot, 0, kTrainerSlots - 1));
}

// The reference is to the slot itself and shows a later change of card; copy the pointer to hold
// on to the present one.
const std::shared_ptr<TrainerCard>& MonsterInfo::TrainerCardAt(int32_t slot) const {
  return m_TCSlots[SlotIndex(slot)];
}

int32_t MonsterInfo::GetTrainerCardUId(int32_t idx) const {
  const std::shared_ptr<TrainerCard>& card = TrainerCardAt(idx);
  return card ? card->UId : 0;
}

int32_t MonsterInfo::GetTrainerCardNum() const {
  return static_cast<int32_t>(
      std::count_if(m_TCSlots.begin(), m_TCSlots.end(), [](const auto& card) { return card != nullptr; }));
}

bool MonsterInfo::CheckHaveTrainerCardByUId(int32_t UId) const {
  return FindTrainerIdx(UId) >= 0;
}

// Compares with the CardId of the server record, so a card without a record is not found. Slot 0
// is a valid result, which is why CheckHaveTrainerCardByUId tests for zero or more.
int32_t MonsterInfo::FindTrainerIdx(int32_t trainerId) const {
  for (size_t slot = 0; slot < m_TCSlots.size(); ++slot) {
    const std::shared_ptr<TrainerCard>& card = m_TCSlots[slot];
    if (card && card->ServerData() && card->ServerData()->CardId == trainerId)
      return static_cast<int32_t>(slot);
  }
  return -1;
}

void MonsterInfo::AddTrainerCard(int32_t slot, int32_t tcUId) {
  AddTrainerCard(slot, CardManager::Instance().GetTrainerCard(tcUId));
}

// Replaces whatever card the slot held; a null pointer empties it, just as RemoveTrainerCard does.
void MonsterInfo::AddTrainerCard(int32_t slot, std::shared_ptr<TrainerCard> tCard) {
  m_TCSlots[SlotIndex(slot)] = std::move(tCard);
  RecalcAttributes();
}

void MonsterInfo::RemoveTrainerCard(int32_t slot) {
  m_TCSlots[SlotIndex(slot)] = nullptr;
  RecalcAttributes();
}

void MonsterInfo::RecalcAttributes() {
  // Comes first because TCInfo's companion LabInfo and the calculation read the class and the rows
  // from it. The old object is destroyed, so references to its requirement maps end here.
  m_Attr.emplace(Id, m_Level, m_Stars, m_AwakenLevel);
  // Every monster of the collection is computed with level coefficients of 1.
  const std::vector<AILib::SovoFloat> noCoefficients;
  MonsterStatData stats = SovoOstraLibInterface::Instance().CalcMonsterStatData(
      m_Attr->MonData(), m_Attr->MonLvlData(), m_Stars, m_SkillLevel[1], TCInfo(),
      AILib::LabSpawningInfo(LabInfo()), AILib::PveMonsterCoef(noCoefficients), m_LevelId, m_Defense);
  m_Power = stats.Power.floatValue();
  m_Hp = stats.Hp.floatValue();
  m_PhyDef = stats.Def.floatValue();
  m_CritRate = stats.CritRate.floatValue();
  m_CritDmg = stats.CritDmg.floatValue();
  m_MoveSpeed = stats.MoveSpeed.floatValue();
  m_ATBSpeed = stats.ATBSpeed.floatValue();
  m_Agility = stats.Agility.floatValue();
  // Raised last so that listeners see the new stats together. A listener that calls one of the
  // setters starts the whole recomputation again from inside this call.
  TriggerOnValueChanged(*this);
}
