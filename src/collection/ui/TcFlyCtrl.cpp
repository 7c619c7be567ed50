/*
 * Dresses a trainer card's face from one record: SetTcInfo redraws every assigned part in a single
 * pass and skips those left unassigned.
 */
#include "collection/ui/TcFlyCtrl.h"

#include "app/archives/SovoAssetBundleType.h"
#include "datatables/ConfigLibInterface.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/UIImage.h"
#include "foundation/UIUtility.h"
#include "protocol/records/CardRecords.h"

TORV_COMPONENT(TcFlyCtrl);

void TcFlyCtrl::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("ImgIcon", ImgIcon).Add("ImgBg", ImgBg);
  fields.Add("ImgType", ImgType).Add("Stars", Stars);
}

void TcFlyCtrl::SetTcInfo(const TorvProtocol::TrainerCardInfo& record) {
  if (ImgBg) ImgBg->SetSprite(UIUtility::GetTrainerCardBg(record.Star));
  for (size_t i = 0; i < ImgType.size(); ++i) {
    if (!ImgType[i]) continue;
    // Types count from 1 and badges from 0, so type 3 shows ImgType[2]. A type of 0 or beyond the
    // list hides every badge.
    const bool shown = record.Type == int32_t(i) + 1;
    if (shown) ImgType[i]->SetSprite(UIUtility::GetTrainerTypeSp(record.Type));
    ImgType[i]->Object().SetActive(shown);
  }
  if (ImgIcon) {
    const auto* card = ConfigLib::ConfigLibInterface::Instance().GetTableServerTrainerCard(record.TrainerId);
    // An unknown trainer clears the picture, so the previous card's doesn't stay.
    ImgIcon->SetSprite(card ? UIUtility::Sprite(card->Image, int(SovoAssetBundleType::SpriteTrainer))
                            : nullptr);
  }
  // With 3 stars, indices 0 to 2 are on and the rest off.
  for (size_t j = 0; j < Stars.size(); ++j)
    if (Stars[j]) Stars[j]->SetActive(int32_t(j) < record.Star);
}
