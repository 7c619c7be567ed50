/*
 * Fills a result box for one trainer card from the card's protocol record and the config row found
 * under its TrainerId. Init does the whole fill in one pass: each optional stat goes through
 * SetStat, which hides or fills a title and value pair, and getStatValueString words the numbers.
 * The widgets are bound by name in Describe and tested before each use, so a layout may lack some
 * of them. Init does not activate the box, while OnClickClose deactivates it.
 */
#include "shop/screens/ShopPurchaseTcResult.h"

#include "app/archives/SovoAssetBundleType.h"
#include "base/Format.h"
#include "collection/model/PassiveSkill.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/texts/TextManager.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIImage.h"
#include "foundation/DebugUtils.h"
#include "foundation/UIUtility.h"
#include "protocol/records/CardRecords.h"
#include "shop/screens/ShopPurchaseTcConfirm.h"

namespace {

constexpr int32_t kPercentStat = 5;
constexpr int32_t kResultSetTwoText = 1134;
constexpr int32_t kResultSetFourText = 1135;

}  // namespace

void ShopPurchaseTcResult::Describe(engine::Fields& fields) {
  fields.Add("TxtName", TxtName).Add("ImgBg", ImgBg).Add("ImgIcon", ImgIcon).Add("ImgType", ImgType);
  fields.Add("ImgStars", ImgStars)
      .Add("TxtMainStatTitle", TxtMainStatTitle)
      .Add("TxtMainStatV", TxtMainStatV);
  fields.Add("TxtSubStatTitle1", TxtSubStatTitle1).Add("TxtSubStatV1", TxtSubStatV1);
  fields.Add("TxtSubStatTitle2", TxtSubStatTitle2).Add("TxtSubStatV2", TxtSubStatV2);
  fields.Add("TxtPassiveDesc", TxtPassiveDesc).Add("TxtSetTwoDesc", TxtSetTwoDesc);
  fields.Add("TxtSetFourDesc", TxtSetFourDesc);
  fields.Action("OnClickClose", this, &ShopPurchaseTcResult::OnClickClose);
}

TORV_COMPONENT(ShopPurchaseTcResult);

std::string ShopPurchaseTcResult::getStatValueString(const TorvProtocol::TrainerCardInfoStat& stat) {
  // V and G are printed as they come, with the percent sign added as text, so 12.5 percent must
  // arrive as 12.5 and not as 0.125.
  if (stat.T == kPercentStat) return base::Format("{0:N2}%(+{1:N2}%)", stat.V, stat.G);
  return base::Format("{0:N1}(+{1:N1})", stat.V, stat.G);
}

void ShopPurchaseTcResult::SetStat(const std::optional<TorvProtocol::TrainerCardInfoStat>& stat,
                                   engine::Ref<engine::Label>& title, engine::Ref<engine::Label>& value) {
  // Both labels are switched first, then the parent they share. The parent is left alone when it
  // is the box itself, since one missing bonus stat would otherwise hide the whole result.
  if (title) title->Object().SetActive(stat.has_value());
  if (value) value->Object().SetActive(stat.has_value());
  // The two texts share a line of the box: an absent stat leaves no gap.
  if (title && value && title->Object().Parent() == value->Object().Parent() &&
      title->Object().Parent() != &Object())
    title->Object().Parent()->SetActive(stat.has_value());
  if (!stat) return;
  if (title) title->SetText(UIUtility::GetValueNameByType(stat->T));
  if (value) value->SetText("+" + getStatValueString(*stat));
}

void ShopPurchaseTcResult::Init(const TorvProtocol::TrainerCardInfo& tcInfo) {
  const ConfigLib::TableServerTrainerCardData* row =
      ConfigLib::ConfigLibInterface::Instance().GetTableServerTrainerCard(tcInfo.TrainerId);
  // The row supplies the picture, the name and both set bonuses. Without it nothing is touched,
  // and the box keeps whatever it showed before.
  if (!row) {
    DebugUtils::Error("no trainer card row " + std::to_string(tcInfo.TrainerId));
    return;
  }
  SetStat(tcInfo.MStat, TxtMainStatTitle, TxtMainStatV);
  SetStat(tcInfo.BStat1, TxtSubStatTitle1, TxtSubStatV1);
  SetStat(tcInfo.BStat2, TxtSubStatTitle2, TxtSubStatV2);
  std::string passive;
  // A skill that cannot be built is logged and leaves the text empty, so the rest of the box is
  // still filled and the words of an earlier card are cleared.
  if (tcInfo.Passive) {
    try {
      passive = PassiveSkill(tcInfo.Passive->Id, tcInfo.Passive->Level).GetDes();
    } catch (const std::exception& error) {
      DebugUtils::Error("no passive skill " + std::to_string(tcInfo.Passive->Id) + ": " + error.what());
    }
  }
  if (TxtPassiveDesc) TxtPassiveDesc->SetText(passive);
  if (ImgBg) ImgBg->SetSprite(UIUtility::GetTrainerCardBg(tcInfo.Star));
  if (ImgIcon) ImgIcon->SetSprite(UIUtility::Sprite(row->Image, int(SovoAssetBundleType::SpriteTrainer)));
  if (ImgType) ImgType->SetSprite(UIUtility::GetTrainerTypeSp(tcInfo.Type));
  if (TxtName) TxtName->SetText(TextManager::GetInstance().GetText(row->Name));
  const TextManager& texts = TextManager::GetInstance();
  if (TxtSetTwoDesc)
    TxtSetTwoDesc->SetText(texts.GetText(kResultSetTwoText) + " " + SetBonusDescription(row->SetPassive1));
  if (TxtSetFourDesc)
    TxtSetFourDesc->SetText(texts.GetText(kResultSetFourText) + " " + SetBonusDescription(row->SetPassive2));
  // With Star = 3 and five images, indexes 0 to 2 are shown and 3 and 4 are hidden.
  for (size_t i = 0; i < ImgStars.size(); ++i)
    if (ImgStars[i]) ImgStars[i]->Object().SetActive(int32_t(i) < tcInfo.Star);
}

void ShopPurchaseTcResult::OnClickClose() {
  Object().SetActive(false);
}
