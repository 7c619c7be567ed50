/*
 * Builds the display form of one passive skill from its table row and works out its texts and
 * colours. The constructor copies the row's fields once; the name is looked up then, while the
 * description stays a text key that GetDes looks up and fills on each call. The text manager is
 * kept by pointer, so it must outlive the skill. The colour getters depend on the tier alone.
 */
#include "collection/model/PassiveSkill.h"

#include "app/archives/SovoAssetBundleType.h"
#include "base/Format.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/texts/TextManager.h"
#include "foundation/UIUtility.h"

namespace {

struct TierColours {
  const char* up;
  const char* down;
};

// A tier number that matches no enumerator gets opaque black for both colours.
TierColours ColoursOf(ePassiveSkillTier tier) {
  switch (tier) {
    case ePassiveSkillTier::Negative:
      return {"#ff0000ff", "#ff0000ff"};
    case ePassiveSkillTier::Bronze:
      return {"#fff3dcff", "#b57c22ff"};
    case ePassiveSkillTier::Silver:
      return {"#ffffffff", "#aed4ffff"};
    case ePassiveSkillTier::Gold:
      return {"#fffcb6ff", "#dccd27ff"};
    case ePassiveSkillTier::Platina:
      return {"#ffffffff", "#beb592ff"};
  }
  return {"#000000ff", "#000000ff"};
}

}  // namespace

PassiveSkill::PassiveSkill(int id, int tier)
    : PassiveSkill(id, tier, ConfigLib::ConfigLibInterface::Instance(), TextManager::GetInstance()) {}

PassiveSkill::PassiveSkill(int id, int tier, ConfigLib::ConfigLibInterface& tables, const TextManager& texts)
    : m_Texts(&texts) {
  const ConfigLib::PassiveSkillData& row = tables.GetPassiveSkillData(id);
  Id = static_cast<ePassiveSkillId>(row.Id);
  Tier = static_cast<ePassiveSkillTier>(tier);
  // For tier 0 the subtraction wraps to a huge index, so tier >= 1 is tested along with the bound.
  // Silver, tier 2, reads entry 1.
  const size_t named = static_cast<size_t>(tier - 1);
  if (tier >= 1 && named < row.Names.size()) {
    Name = texts.GetText(row.Names[named].value_or(""));
    Desc = row.Descriptions[named].value_or("");
  }
  IconName = row.Icon;
  Icon = UIUtility::Sprite(IconName, static_cast<int>(SovoAssetBundleType::SpriteSkills));
  TypeName = row.TypeName;
  Type = row.Type;
  Stackable = row.Stackable;
  pSkillParam1 = row.Param1;
  pSkillParam2 = row.Param2;
  pSkillParam3 = row.Param3;
  pSkillParam4 = row.Param4;
  // Indexed by the tier itself, so Silver reads entry 2 here but entry 1 of the names. A tier past
  // the end of the list makes at() throw, and no skill is built.
  SkillValue = row.TierValue.at(static_cast<size_t>(tier));
}

std::string PassiveSkill::FormatDescription(const std::string& format, int32_t value, float param1) {
  if (param1 == 0) return base::Format(format, value);
  return base::Format(format, value, param1);
}

std::string PassiveSkill::GetDes() const {
  return FormatDescription(m_Texts->GetText(Desc), SkillValue, pSkillParam1);
}

// Negative has no case of its own and comes out white with the unknown tiers.
engine::Color PassiveSkill::GetTierColor() const {
  switch (Tier) {
    case ePassiveSkillTier::Bronze:
      return engine::Color::Black();
    case ePassiveSkillTier::Silver:
      return engine::Color(0.5f, 0.5f, 0.5f, 1);
    case ePassiveSkillTier::Gold:
      return engine::Color(1, 0.92f, 0.016f, 1);
    case ePassiveSkillTier::Platina:
      return engine::Color(1, 0, 0, 1);
    default:
      return engine::Color::White();
  }
}

engine::Color PassiveSkill::GetTierUpColor() const {
  return UIUtility::hexToColor(ColoursOf(Tier).up).ToColor();
}

engine::Color PassiveSkill::GetTierDownColor() const {
  return UIUtility::hexToColor(ColoursOf(Tier).down).ToColor();
}
