/*
 * Keeps the gift mails and applies collects that the server has accepted. Fetched mails get their
 * reward lines, are merged into the list shared with the base class, and only then does the base
 * mark, count and sort them. A collect grants stacks through the currency setters or the card
 * collection and gathers the analytics texts on the way. The mails then leave the list, the unread
 * count is made anew, and the gift screen, if there is one, is told last because it displays the
 * results.
 */
#include "shop/mail/GiftMailManager.h"

#include <algorithm>

#include "app/AnalyticsManager.h"
#include "collection/model/CardManager.h"
#include "datatables/texts/TextManager.h"
#include "shop/currency/CurrencyManager.h"
#include "shop/mail/MailPanels.h"
#include "shop/mail/MailUI.h"
#include "ui/boxes/MsgBox.h"

using TorvProtocol::GeneralCardData;
using TorvProtocol::MailRwdData;

namespace {

// The three texts a collect reports to analytics; each entry ends in a three-character separator that the
// last one loses.
struct CollectInfo {
  std::string resources;
  std::string cards;
  std::string trainerCards;

  // Cuts the last separator, so "Gold: 50 , " becomes "Gold: 50". A text of three characters or
  // fewer comes back as it is, which keeps the text of a gift without such rewards empty.
  static std::string Trimmed(const std::string& text) {
    return text.size() > 3 ? text.substr(0, text.size() - 3) : text;
  }
};

// Grants one resource of a gift through its currency setter and reports it. False for an id that is no
// resource the mail grants directly (an item).
bool GrantResource(const GeneralCardData& entry, CollectInfo& info, std::string_view type,
                   std::string_view sku) {
  // The setters take a new total, not a difference, so each case adds the amount to what is held
  // now. The report and the text carry the gift's full amount, even when the setter clamps the
  // total.
  CurrencyManager* currencies = CurrencyManager::Instance();
  AnalyticsManager& analytics = AnalyticsManager::Instance();
  const std::string num = std::to_string(entry.Num);
  switch (eResourceType(entry.Id)) {
    case eResourceType::Diamond:
      currencies->SetDiamonds(currencies->Diamonds() + entry.Num);
      info.resources += "Diamond: " + num + " , ";
      analytics.Diamond_Gain(entry.Num, type, sku);
      return true;
    case eResourceType::Gold:
      currencies->SetGold(currencies->Gold() + entry.Num);
      info.resources += "Gold: " + num + " , ";
      analytics.Gold_Gain(entry.Num, type, sku);
      return true;
    case eResourceType::Faith:
      currencies->SetFaith(currencies->Faith() + entry.Num);
      info.resources += "Faith: " + num + " , ";
      analytics.Faith_Gain(entry.Num, type, sku);
      return true;
    case eResourceType::Stamina: {
      // This has to be a reference: SetPoints on a copy would leave the manager's own record
      // unchanged.
      StaminaInfo& stamina = currencies->CurStaminaInfo();
      stamina.SetPoints(stamina.Points() + entry.Num);
      info.resources += "Stamina: " + num + " , ";
      analytics.Stamina_Gain(entry.Num, type, sku);
      return true;
    }
    case eResourceType::Medal:
      currencies->SetMedals(currencies->Medals() + entry.Num);
      info.resources += "Medal: " + num + " , ";
      analytics.Medal_Gain(entry.Num, type, sku);
      return true;
    case eResourceType::Key:
      currencies->SetKeys(currencies->Keys() + entry.Num);
      info.resources += "Key: " + num + " , ";
      analytics.Key_Gain(entry.Num, type, sku);
      return true;
    default:
      return false;
  }
}

void GrantCard(const GeneralCardData& entry, CollectInfo& info) {
  CardManager::Instance().AddCards(entry);
  info.cards += "CardID: " + std::to_string(entry.Id) + " , Num: " + std::to_string(entry.Num) + " | ";
}

void GrantTrainerCard(const TorvProtocol::TrainerCardInfo& card, CollectInfo& info) {
  CardManager::Instance().AddTrainerCard(&card, false);
  info.trainerCards += "Id:" + std::to_string(card.TrainerId) + " , Type:" + std::to_string(card.Type) +
                       " , Star:" + std::to_string(card.Star) + " | ";
}

}  // namespace

GiftMailManager* GiftMailManager::Instance() {
  // The constructor is private; DataManagerBase can reach it because the class names it as a
  // friend.
  static GiftMailManager* made = DataManagerBase::Make<GiftMailManager>();  // lives for the whole run
  return made;
}

void GiftMailManager::ParseDataFromServer(const std::vector<MailData>& list) {
  for (const MailData& fetched : list) {
    // The fetched list is const, so the reward lines are built on a copy. Holding it by shared
    // pointer lets a gift outlive its place in the list.
    auto mail = std::make_shared<MailData>(fetched);
    mail->Rewards.clear();
    // A reward line holds a kind, an id, a number, a type and a star. Kind 0 is a stack, which
    // leaves type and star at 0; kind 1 is a trainer card, which counts as one.
    for (const GeneralCardData& entry : mail->Consumables.value_or(std::vector<GeneralCardData>{}))
      mail->Rewards.push_back(MailRwdData{0, entry.Id, entry.Num, 0, 0});
    for (const auto& card : mail->TrainerCards.value_or(std::vector<TorvProtocol::TrainerCardData>{}))
      mail->Rewards.push_back(MailRwdData{1, card.TrainerId, 1, card.Type, card.Star});
    // When the id is already listed, Merge keeps the listed mail and this copy is dropped with its
    // reward lines.
    Merge(std::move(mail));
  }
  // This has to come after the loop, since the base applies the read marks, counts and sorts over
  // the merged list. It does not use its argument.
  MailManager::ParseDataFromServer(list);
}

void GiftMailManager::RewardCollected(int32_t id, const std::optional<TrainerCards>& tcCards) {
  // The local pointer keeps the gift alive after it leaves the list. If the id is not listed, the
  // steps after the block still run, so the player gets the message and a fresh list page.
  std::shared_ptr<MailData> gift = Find(id);
  if (gift) {
    CollectInfo info;
    const std::string sku = "MailID:" + std::to_string(id);
    for (const GeneralCardData& entry : gift->Consumables.value_or(std::vector<GeneralCardData>{})) {
      // False means that the id has no resource case, and the stack then goes to the card
      // collection.
      if (!GrantResource(entry, info, AnalyticsManager::Collect_Gift_One, sku)) GrantCard(entry, info);
    }
    if (tcCards) {
      for (const auto& card : *tcCards)
        GrantTrainerCard(card, info);
    }
    // The gift is about to leave the list, but others may still hold the same object and read this
    // mark.
    gift->IsRewarded = 1;
    AnalyticsManager::Instance().SetEvent(AnalyticsManager::Collect_Gift_One, "Mail_ID", id, "Mial_Title",
                                          TextManager::GetInstance().GetText(gift->Title.value_or("")),
                                          "ResInfo", CollectInfo::Trimmed(info.resources), "CardInfo",
                                          CollectInfo::Trimmed(info.cards), "TrainerCardInfo",
                                          CollectInfo::Trimmed(info.trainerCards));
  }
  CardManager::Instance().Analy_AllTrainers();
  RemoveMail(gift);
  const TextManager& texts = TextManager::GetInstance();
  MsgBox::Instance().OpenMsgBox(eMsgStyle::OK, texts.GetText("ACHV_Label_Rewards"),
                                texts.GetText("General_ConfirmationMSG_RewardsCollected"), {}, {});
  if (GiftUI* screen = ScreenHandler_LeftMenuGiftUI::RegisteredGiftUI()) screen->ShowListPage(true);
}

void GiftMailManager::AllRewardCollected(const std::vector<int32_t>& collectedIds,
                                         int32_t fullAwardChatsCount,
                                         const std::vector<GeneralCardData>& consumables,
                                         const TrainerCards& trainerCards) {
  // Counted before the loop removes anything, so the report gives the size of the mailbox at the
  // time of the collect.
  const auto mailsBefore = static_cast<int32_t>(m_MailList.size());
  for (int32_t id : collectedIds) {
    // An id that is not listed, or that comes a second time, finds nothing and is skipped.
    if (std::shared_ptr<MailData> gift = Find(id)) {
      gift->IsRewarded = 1;
      std::erase(m_MailList, gift);
    }
  }
  // The window shows the last collect-all only, so the lines of an earlier one must go first.
  m_AllRewards.clear();
  CollectInfo info;
  for (const GeneralCardData& entry : consumables) {
    m_AllRewards.push_back(MailRwdData{0, entry.Id, entry.Num, 0, 0});
    // The resource ids run from 61 for diamonds to 67 for keys, so 68 and above go to the card
    // collection. Supplies, 64, get a reward line but are neither granted nor reported.
    if (entry.Id >= static_cast<int32_t>(eResourceType::Key) + 1)
      GrantCard(entry, info);
    else if (entry.Id != static_cast<int32_t>(eResourceType::Supplies))
      GrantResource(entry, info, AnalyticsManager::Collect_Gift_All, "");
  }
  for (const auto& card : trainerCards) {
    m_AllRewards.push_back(MailRwdData{1, card.TrainerId, 1, card.Type, card.Star});
    GrantTrainerCard(card, info);
  }
  AnalyticsManager::Instance().SetEvent(AnalyticsManager::Collect_Gift_All, "Mail_Num", mailsBefore,
                                        "ResInfo", CollectInfo::Trimmed(info.resources), "CardInfo",
                                        CollectInfo::Trimmed(info.cards), "TrainerCardInfo",
                                        CollectInfo::Trimmed(info.trainerCards));
  CardManager::Instance().Analy_AllTrainers();
  // One recount and one sort after the loop serve all the removed gifts, where RemoveMail would do
  // both for each.
  RecalcUnreadMail();
  SetNeedRefresh(true);
  if (GiftUI* screen = ScreenHandler_LeftMenuGiftUI::RegisteredGiftUI())
    screen->ShowAllRwdsCollectedWindow(fullAwardChatsCount);
}

void GiftMailManager::CollectRefused(int32_t id) {
  // The mark must be reset before the screen is told, because OnCollectRefused reads it to decide
  // whether the button works.
  if (std::shared_ptr<MailData> gift = Find(id)) gift->IsRewarded = 0;
  if (GiftUI* screen = ScreenHandler_LeftMenuGiftUI::RegisteredGiftUI()) screen->OnCollectRefused(id);
}

void GiftMailManager::RemoveMail(const std::shared_ptr<MailData>& mail) {
  // The comparison is by pointer, so it removes this very object and not another mail with equal
  // contents.
  if (mail) std::erase(m_MailList, mail);
  RecalcUnreadMail();
  SetNeedRefresh(true);
}
