#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "base/Json.h"
#include "platform/standins/StandInGames.h"
#include "platform/standins/StandInNotifications.h"
#include "platform/standins/StandInStore.h"

namespace {

using engine::StoreProduct;

// Keeps what the store reports, in order of arrival. The store is handed a plain pointer to it, so
// it has to stay alive through the last Update. An initFailure without a value means that no
// failure was reported.
struct RecordingListener : engine::StoreListener {
  std::vector<StoreProduct> products;
  std::optional<engine::StoreInitFailure> initFailure;
  std::vector<StoreProduct> completed;
  std::vector<std::pair<std::string, engine::StorePurchaseFailure>> failed;

  void OnStoreInitialized(const std::vector<StoreProduct>& list) override { products = list; }
  void OnStoreInitializeFailed(engine::StoreInitFailure reason) override { initFailure = reason; }
  void OnPurchaseCompleted(const StoreProduct& product) override { completed.push_back(product); }
  void OnPurchaseFailed(const StoreProduct& product, engine::StorePurchaseFailure reason) override {
    failed.emplace_back(product.id, reason);
  }
};

TEST(StandInStore, SellsEveryRegisteredProductWithAReceiptInTheStoreForm) {
  platform::StandInStore store;
  RecordingListener listener;
  store.Initialize({"torv.gems.small", "torv.gems.big"}, &listener);
  // A caller may therefore finish its own setup after Initialize returns, before any listener
  // method runs.
  EXPECT_TRUE(listener.products.empty()) << "answers come from Update, not from inside the call";
  store.Update();
  ASSERT_EQ(listener.products.size(), 2u);
  EXPECT_EQ(listener.products[0].priceText, "€0.99");
  EXPECT_EQ(listener.products[1].price, 4.99);
  EXPECT_NE(listener.products[0].description.find("stand-in"), std::string::npos);

  store.Purchase("torv.gems.big", "uid:42");
  store.Update();
  ASSERT_EQ(listener.completed.size(), 1u);
  const StoreProduct bought = listener.completed[0];
  EXPECT_FALSE(bought.transactionId.empty());
  // The receipt is JSON nested in strings, so it takes three parses: the receipt holds Payload as
  // text, Payload holds json as text, and that last object has the order's fields. Reading Payload
  // as an object instead of a string would throw.
  const base::Json receipt = base::ParseJson(bought.receipt);
  const base::Json record = base::ParseJson(receipt.at("Payload").get<std::string>());
  const base::Json data = base::ParseJson(record.at("json").get<std::string>());
  EXPECT_EQ(data.at("productId"), "torv.gems.big");
  EXPECT_EQ(data.at("developerPayload"), "uid:42");
  EXPECT_FALSE(data.at("orderId").get<std::string>().empty());
  EXPECT_FALSE(data.at("purchaseToken").get<std::string>().empty());
  EXPECT_TRUE(record.contains("signature"));

  // A completed purchase stays pending until it is confirmed by its transaction id, not by its
  // product id.
  ASSERT_EQ(store.PendingPurchases().size(), 1u);
  store.ConfirmPurchase(bought.transactionId);
  EXPECT_TRUE(store.PendingPurchases().empty());

  // Buying the same product again after confirmation is a new transaction, so its id must differ
  // from the first one.
  store.Purchase("torv.gems.big", "uid:42");
  store.Update();
  ASSERT_EQ(listener.completed.size(), 2u);
  EXPECT_NE(listener.completed[1].transactionId, bought.transactionId);
}

// A price list names some products' prices; the others keep the price of their place in the list. Entries
// that are not id=price are left out.
TEST(StandInStore, APriceListPricesTheProductsItNames) {
  // Commas and spaces both separate entries, and an empty one is passed over. Here a=4.99 and b=0
  // are kept, so zero is a valid price; c= has no number, d=x is not a number, =3 has no id, e=-1
  // is negative and f has no equals sign.
  EXPECT_EQ(platform::StandInStore::ReadPriceList("a=4.99, b=0,,c= d=x =3 e=-1 f"),
            (platform::StandInStore::PriceList{{"a", 4.99}, {"b", 0}}));
  platform::StandInStore store(platform::StandInStore::ReadPriceList("pack.starter=4.99"));
  RecordingListener listener;
  store.Initialize({"pack.pouch", "pack.chest", "pack.vault", "pack.starter", "pack.hoard"}, &listener);
  store.Update();
  std::vector<std::string> prices;
  for (const StoreProduct& product : listener.products)
    prices.push_back(product.priceText);
  // The fourth product takes its listed €4.99, while the fifth still gets the price of the fifth
  // place, €49.99: a named price does not shift the places after it.
  EXPECT_EQ(prices, (std::vector<std::string>{"€0.99", "€4.99", "€9.99", "€4.99", "€49.99"}));
  EXPECT_DOUBLE_EQ(listener.products.at(3).price, 4.99);
}

TEST(StandInStore, ScriptedCataloguesAndFailures) {
  platform::StandInStore store;
  RecordingListener listener;
  StoreProduct listed;
  listed.id = "offered";
  listed.availableToPurchase = true;
  StoreProduct withdrawn;
  // In the catalogue but not marked as available, so the listener still gets it in the list while
  // buying it has to fail. The id "unknown" is in no catalogue entry, which is why only two of the
  // three requested products come back.
  withdrawn.id = "withdrawn";
  store.SetCatalogue({listed, withdrawn});
  store.Initialize({"offered", "withdrawn", "unknown"}, &listener);
  store.Update();
  ASSERT_EQ(listener.products.size(), 2u);

  store.FailNextPurchase(engine::StorePurchaseFailure::eUserCancelled);
  store.Purchase("offered", "");
  store.Purchase("offered", "");  // the failure was for one purchase only
  store.Purchase("withdrawn", "");
  store.Purchase("unknown", "");
  // Four purchases are answered in one Update: the first is cancelled by the script, the second
  // completes, and the last two fail, which makes three failures and one completion.
  store.Update();
  ASSERT_EQ(listener.failed.size(), 3u);
  EXPECT_EQ(listener.failed[0].second, engine::StorePurchaseFailure::eUserCancelled);
  EXPECT_EQ(listener.failed[1],
            std::make_pair(std::string("withdrawn"), engine::StorePurchaseFailure::eProductUnavailable));
  EXPECT_EQ(listener.failed[2].first, "unknown");
  EXPECT_EQ(listener.completed.size(), 1u);

  platform::StandInStore broken;
  RecordingListener brokenListener;
  broken.FailInitialization(engine::StoreInitFailure::eAppNotKnown);
  broken.Initialize({"offered"}, &brokenListener);
  broken.Update();
  EXPECT_EQ(brokenListener.initFailure, engine::StoreInitFailure::eAppNotKnown);
  EXPECT_FALSE(broken.IsInitialized());
  // Captures and drops whatever the call prints, to keep it out of the test output. What counts is
  // that a store that failed to initialise reports neither a completion nor a failure for the
  // purchase.
  testing::internal::CaptureStderr();
  broken.Purchase("offered", "");
  testing::internal::GetCapturedStderr();
  broken.Update();
  EXPECT_TRUE(brokenListener.completed.empty() && brokenListener.failed.empty());
}

TEST(StandInAdverts, AnAdvertEndsAtTheNextUpdateAsScripted) {
  platform::StandInAdverts adverts;
  EXPECT_FALSE(adverts.IsReady());
  adverts.Initialize("game-id", true);
  EXPECT_TRUE(adverts.IsReady());
  std::vector<engine::AdvertResult> results;
  auto record = [&](engine::AdvertResult result) { results.push_back(result); };
  adverts.Show(record);
  // Set between two Show calls that are both answered by the same Update. The first advert still
  // finishes, so the result belongs to the Show that follows the script, not to the Update that
  // delivers it.
  adverts.SetNextResult(engine::AdvertResult::eSkipped);
  adverts.Show(record);
  EXPECT_TRUE(results.empty());
  adverts.Update();
  // An advert shown while none is ready still gets its callback, with eFailed, so a caller waiting
  // for a result is not left hanging.
  adverts.SetReady(false);
  adverts.Show(record);
  adverts.Update();
  EXPECT_EQ(results, (std::vector<engine::AdvertResult>{engine::AdvertResult::eFinished,
                                                        engine::AdvertResult::eSkipped,
                                                        engine::AdvertResult::eFailed}));
}

TEST(StandInGamesService, SignsInTheScriptedPlayerAndKeepsAchievements) {
  platform::StandInGamesService games(platform::StandInUser{"local-1", "Local Player"});
  EXPECT_EQ(games.ServicesAvailability(), 0);
  EXPECT_TRUE(games.HasLocalUser());
  EXPECT_FALSE(games.IsAuthenticated());
  // Empty until the callback runs, which tells a missing answer from a refused sign-in.
  std::optional<bool> signedIn;
  games.Authenticate([&](bool success) { signedIn = success; });
  games.Update();
  EXPECT_EQ(signedIn, true);
  EXPECT_EQ(games.UserId(), "local-1");

  games.ReportProgress("ach_builder", 40, nullptr);
  games.ReportProgress("ach_builder", 20, nullptr);  // progress never goes back
  // Progress is capped: 150 is stored as 100 and counts as completed, while ach_builder stays at
  // 40 and open.
  games.ReportProgress("ach_master", 150, nullptr);
  std::vector<engine::GamesAchievement> loaded;
  games.LoadAchievements([&](std::vector<engine::GamesAchievement> list) { loaded = std::move(list); });
  games.Update();
  ASSERT_EQ(loaded.size(), 2u);
  EXPECT_EQ(loaded[0].percentCompleted, 40);
  EXPECT_FALSE(loaded[0].completed);
  EXPECT_EQ(loaded[1].percentCompleted, 100);
  EXPECT_TRUE(loaded[1].completed);

  games.SetAuthenticationWorks(false);
  games.SetUser(std::nullopt);
  // signedIn still holds true from the first sign-in, so reading false proves that this callback
  // ran too.
  games.Authenticate([&](bool success) { signedIn = success; });
  games.Update();
  EXPECT_EQ(signedIn, false);
  EXPECT_FALSE(games.HasLocalUser());
  EXPECT_EQ(games.UserId(), "");
}

TEST(StandInSocialNetwork, AnswersLoginProfileSharesAndInvitationsLocally) {
  platform::StandInSocialNetwork social(platform::StandInUser{"social-1", "Local Player"});
  bool initialised = false;
  social.Initialize([&] { initialised = true; }, nullptr);
  social.Update();
  EXPECT_TRUE(initialised && social.IsInitialized());

  engine::SocialGraphResult profile;
  social.GraphGet("/me", [&](const engine::SocialGraphResult& result) { profile = result; });
  social.Update();
  // A request made before login is still answered, with the error text filled in and not by
  // silence.
  EXPECT_FALSE(profile.error.empty()) << "no profile before login";

  // Cancels one login only: the next Login below succeeds without the flag being cleared.
  social.SetLoginCancelled(true);
  engine::SocialLoginResult login;
  social.Login({"public_profile"}, [&](const engine::SocialLoginResult& result) { login = result; });
  social.Update();
  EXPECT_TRUE(login.cancelled);
  EXPECT_FALSE(login.loggedIn);

  social.Login({"public_profile", "email"}, [&](const engine::SocialLoginResult& result) { login = result; });
  // Queued behind the login and answered by the same Update. The profile comes back filled, so the
  // login has taken effect by the time this request is answered.
  social.GraphGet("/me", [&](const engine::SocialGraphResult& result) { profile = result; });
  social.Update();
  EXPECT_TRUE(login.loggedIn);
  EXPECT_EQ(social.AccessToken().userId, "social-1");
  EXPECT_EQ(social.AccessToken().permissions, (std::vector<std::string>{"public_profile", "email"}));
  EXPECT_EQ(profile.fields,
            (std::vector<std::pair<std::string, std::string>>{{"id", "social-1"}, {"name", "Local Player"}}));

  engine::SocialShareResult share;
  social.ShareLink("https://example.org/torv", "", "",
                   [&](const engine::SocialShareResult& result) { share = result; });
  std::string invitation;
  social.SetInvitedFriends({"ann", "bob"});
  social.AppRequest("code 123", "Join me", "", [&](const std::string& raw) { invitation = raw; });
  social.Update();
  EXPECT_FALSE(share.cancelled);
  EXPECT_FALSE(share.postId.empty());
  EXPECT_EQ(social.LastSharedLink(), "https://example.org/torv");
  // Invited friends are joined with a comma into one string under "to".
  EXPECT_EQ(base::ParseJson(invitation).at("to"), "ann,bob");

  social.SetInvitedFriends({});
  social.AppRequest("code", "t", "", [&](const std::string& raw) { invitation = raw; });
  social.Update();
  // With nobody invited the key is left out altogether, so a reader has to test for it before
  // using it.
  EXPECT_FALSE(base::ParseJson(invitation).contains("to"));
  social.Logout();
  EXPECT_FALSE(social.IsLoggedIn());
  EXPECT_TRUE(social.AccessToken().userId.empty());
}

TEST(StandInNotifications, KeepsOneScheduleAnIdAndHandsOutAPushToken) {
  platform::StandInNotifications notifications("token-1");
  std::vector<std::pair<std::string, std::string>> registrations;
  notifications.Initialize(
      [&](const std::string& provider, const std::string& id) { registrations.emplace_back(provider, id); });
  notifications.Update();
  ASSERT_EQ(registrations.size(), 1u);
  EXPECT_EQ(registrations[0].second, "token-1");

  notifications.Schedule(10000, 259200, "Torv", "Your city misses you");
  notifications.Schedule(30000, 600, "Torv", "Stamina is full");
  // The same id as the first schedule, so it replaces that one: two remain, with the new text at
  // index 1, behind 30000.
  notifications.Schedule(10000, 259200, "Torv", "again");
  ASSERT_EQ(notifications.ScheduledNotifications().size(), 2u);
  EXPECT_EQ(notifications.ScheduledNotifications()[1].text, "again");
  notifications.Cancel(30000);
  // An id that was never scheduled is ignored, and the one remaining schedule stays.
  notifications.Cancel(99);
  EXPECT_EQ(notifications.ScheduledNotifications().size(), 1u);
  notifications.CancelAll();
  EXPECT_TRUE(notifications.ScheduledNotifications().empty());
}

TEST(StandInAnalytics, KeepsTheLatestEventsInOrder) {
  platform::StandInAnalytics analytics;
  analytics.SetUserId("42");
  analytics.SendEvent("Tutorial", {{"CurStep", int64_t{3}}, {"CurSubstep", int64_t{1}}});
  analytics.SendEvent("Cost_Gold", {{"value", std::string("-250")}});
  ASSERT_EQ(analytics.Events().size(), 2u);
  EXPECT_EQ(analytics.Events()[0].name, "Tutorial");
  // std::get needs the exact type held by the variant, which is why the fields above are written
  // as int64_t and not as plain int.
  EXPECT_EQ(std::get<int64_t>(analytics.Events()[0].fields[1].second), 1);
  // Two events are already held, so sending kKeptEvents more pushes out exactly those two and
  // leaves "Gold" at the front.
  for (size_t i = 0; i < platform::StandInAnalytics::kKeptEvents; ++i)
    analytics.SendEvent("Gold", {});
  EXPECT_EQ(analytics.Events().size(), platform::StandInAnalytics::kKeptEvents);
  EXPECT_EQ(analytics.Events().front().name, "Gold");
  EXPECT_EQ(analytics.UserId(), "42");
}

}  // namespace
