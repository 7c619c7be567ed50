/*
 * Runs the text service and the label component on string files built in memory. StringFile writes
 * the binary format, MemoryResources serves it and counts the reads, and the fixture installs it
 * as the resource service that TextManager loads from. The TextManager tests mostly use managers
 * of their own, while the TextLoc tests go through the shared instance, which they clear before
 * and after. Labels pick up a language change on the next scene frame, when they become active, or
 * when an update is forced.
 */
#include <gtest/gtest.h>

#include <map>

#include "datatables/texts/TextLoc.h"
#include "datatables/texts/TextManager.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Services.h"
#include "engine/ui/Label.h"
#include "textidx/General.h"

namespace {

// Packaged resources in memory, counting reads.
class MemoryResources : public engine::Resources {
 public:
  bool Exists(std::string_view path) const override { return m_Files.contains(std::string(path)); }
  std::optional<std::string> Read(std::string_view path) const override {
    // Counted before the lookup, so a read that finds no file counts as well.
    ++m_Reads[std::string(path)];
    auto it = m_Files.find(std::string(path));
    if (it == m_Files.end()) return std::nullopt;
    return it->second;
  }
  std::vector<std::string> List(std::string_view) const override { return {}; }

  std::map<std::string, std::string> m_Files;
  // Mutable because Read is const in the interface and still has to count.
  mutable std::map<std::string, int> m_Reads;
};

// Writes a 32-bit little-endian count, then each string as its length in bytes and its UTF-16
// units, low byte first. The count is a separate argument so that a test can claim more or fewer
// strings than follow.
std::string StringFile(const std::vector<std::u16string>& strings, int32_t count) {
  std::string out;
  for (int i = 0; i < 4; ++i)
    out += static_cast<char>((static_cast<uint32_t>(count) >> (8 * i)) & 0xFF);
  for (const std::u16string& s : strings) {
    uint32_t length = static_cast<uint32_t>(s.size() * 2);
    // The length goes out in groups of 7 bits, lowest first, with the high bit set while more
    // follow: 200 becomes C8 01. The loop runs at least once, so an empty string still gets its
    // zero byte.
    do {
      uint8_t b = length & 0x7F;
      length >>= 7;
      out += static_cast<char>(length ? b | 0x80 : b);
    } while (length);
    for (char16_t u : s) {
      out += static_cast<char>(u & 0xFF);
      out += static_cast<char>(u >> 8);
    }
  }
  return out;
}
std::string StringFile(const std::vector<std::u16string>& strings) {
  return StringFile(strings, static_cast<int32_t>(strings.size()));
}

// Key files of `size` texts: key i is "K<i>", English "E<i>", French "F<i>", except at the Cancel button's
// id.
class TextManagerTest : public ::testing::Test {
 protected:
  // Leaves one more text after Cancel's, so that its id is not the last one.
  void SetUp() override { Put(TextIdx::General_Button_Cancel + 2); }

  void Put(int size) {
    std::vector<std::u16string> keys, en, fr;
    for (int i = 0; i < size; ++i) {
      // n is just the last digit of i. Keys stay unique through one x for each ten, so 3 gives
      // "K3" and 13 gives "K3x", but the texts repeat: both show "E3".
      std::u16string n(std::u16string(u"0123456789").substr(static_cast<size_t>(i % 10), 1));
      keys.push_back(u"K" + n + std::u16string(static_cast<size_t>(i / 10), u'x'));
      en.push_back(u"E" + n);
      fr.push_back(u"Frère " + n);
    }
    // These three writes need size to be greater than Cancel's id.
    keys[TextIdx::General_Button_Cancel] = u"General_Button_Cancel";
    en[TextIdx::General_Button_Cancel] = u"Cancel";
    fr[TextIdx::General_Button_Cancel] = u"Annuler 取消";
    res.m_Files["TEXT/Text_TEXT_HEAD"] = StringFile(keys);
    res.m_Files["TEXT/TEXT_EN"] = StringFile(en);
    res.m_Files["TEXT/TEXT_FR"] = StringFile(fr);
  }
  int Reads(const std::string& name) { return res.m_Reads["TEXT/" + name]; }

  // The order of these members matters: services takes the address of res, and being destroyed in
  // reverse order it is gone before res is.
  MemoryResources res;
  engine::ScopedServices services{[this] {
    engine::ServiceSet set;
    set.resources = &res;
    return set;
  }()};
  TextManager texts;
};

TEST_F(TextManagerTest, LoadsByKeyAndIdAndReadsEachFileOncePerClear) {
  // The count is 2 before anything is loaded. Loading NA reads the key file and leaves the count
  // alone; loading EN raises it to 3, and asking for EN again neither reads nor counts.
  EXPECT_EQ(texts.UpdateCount(), 2);
  EXPECT_TRUE(texts.LoadLanguage(TextManager::NA));
  EXPECT_EQ(Reads("Text_TEXT_HEAD"), 1);
  EXPECT_EQ(texts.GetTextCount(), 0);
  EXPECT_EQ(texts.GetText("General_Button_Cancel"), "");
  EXPECT_EQ(texts.UpdateCount(), 2);

  EXPECT_TRUE(texts.LoadLanguage(TextManager::EN));
  EXPECT_TRUE(texts.LoadLanguage(TextManager::EN));
  EXPECT_EQ(Reads("TEXT_EN"), 1);
  EXPECT_EQ(texts.UpdateCount(), 3);
  EXPECT_EQ(texts.GetText(TextIdx::General_Button_Cancel), "Cancel");
  EXPECT_EQ(texts.GetText("General_Button_Cancel"), texts.GetText(469));
  EXPECT_EQ(texts.GetText("K3"), "E3");
  // Keys are matched with their case, so the lower-case form is unknown and gives an empty text.
  for (std::string_view key : {"", "Nope", "general_button_cancel"})
    EXPECT_EQ(texts.GetText(key), "") << key;
  // Below the first id, just past the last and far beyond: ids out of range give an empty text.
  for (int id : {-1, texts.GetTextCount(), 1 << 30})
    EXPECT_EQ(texts.GetText(id), "") << id;

  EXPECT_TRUE(texts.LoadLanguage(TextManager::FR));
  EXPECT_EQ(texts.GetText("General_Button_Cancel"), "Annuler 取消");
  EXPECT_EQ(texts.currentLanguage(), TextManager::FR);

  // Clear forgets the key file along with the language, so the next load reads both a second time.
  texts.Clear();
  EXPECT_TRUE(texts.LoadLanguage(TextManager::FR));
  EXPECT_EQ(Reads("Text_TEXT_HEAD"), 2);
  EXPECT_EQ(Reads("TEXT_FR"), 2);
}

TEST_F(TextManagerTest, ALanguageThatFailedIsReadAgainOnTheNextRequest) {
  std::string english = res.m_Files["TEXT/TEXT_EN"];
  res.m_Files.erase("TEXT/TEXT_EN");
  EXPECT_FALSE(texts.LoadLanguage(TextManager::EN));
  EXPECT_EQ(texts.GetText(TextIdx::General_Button_Cancel), "");
  res.m_Files["TEXT/TEXT_EN"] = english;
  EXPECT_TRUE(texts.LoadLanguage(TextManager::EN));
  EXPECT_EQ(texts.GetText("General_Button_Cancel"), "Cancel");
  // The failed attempt and the successful one.
  EXPECT_EQ(Reads("TEXT_EN"), 2);
}

TEST_F(TextManagerTest, DamagedLanguageFilesFailTheLoadAndClearTheTexts) {
  // 12 bytes: the count, 3 bytes for "a" and 5 for "bc". Without the last byte the file ends
  // inside the second text, which the log calls text 1.
  std::string good = StringFile({u"a", u"bc"});
  struct Case {
    const char* what;
    std::string bytes;
    const char* log;
  };
  // In the last case the length bytes FF FF 7F stand for 2097151 bytes, with none following.
  const Case cases[] = {
      {"count 0", StringFile({}), "Error reading tablesize  TEXT_EN"},
      {"negative count", StringFile({u"a"}, -1), "damaged"},
      {"more texts than bytes", StringFile({u"a"}, 1 << 30), "damaged"},
      {"cut inside a text", good.substr(0, good.size() - 1), "ends inside text 1"},
      {"cut inside the count", good.substr(0, 3), "damaged"},
      {"a length past the end", StringFile({u"a"}).substr(0, 4) + "\xFF\xFF\x7F", "ends inside text 0"},
  };
  for (const Case& c : cases) {
    TextManager fresh;
    // Loads good texts first, so that the empty result below proves the failed load cleared them.
    ASSERT_TRUE(fresh.LoadLanguage(TextManager::FR));
    res.m_Files["TEXT/TEXT_EN"] = c.bytes;
    engine::LogCapture log;
    EXPECT_FALSE(fresh.LoadLanguage(TextManager::EN)) << c.what;
    EXPECT_EQ(log.Count(engine::LogLevel::eError, c.log), 1) << c.what;
    EXPECT_EQ(fresh.GetTextCount(), 0) << c.what;
    EXPECT_EQ(fresh.GetText("K1"), "") << c.what;
  }
  TextManager other;
  // A number outside the enumeration fails to load but still becomes the current language.
  EXPECT_FALSE(other.LoadLanguage(static_cast<TextManager::LANGUAGE>(12)));
  EXPECT_EQ(other.currentLanguage(), 12);
}

// A key file with no entries counts as read: the load succeeds and ids work, but keys find
// nothing.
TEST_F(TextManagerTest, AnEmptyKeyFileLeavesKeysUnknownUntilTheNextClear) {
  res.m_Files["TEXT/Text_TEXT_HEAD"] = StringFile({});
  EXPECT_TRUE(texts.LoadLanguage(TextManager::EN));
  EXPECT_EQ(texts.GetText("General_Button_Cancel"), "");
  EXPECT_EQ(texts.GetText(TextIdx::General_Button_Cancel), "Cancel");
  // Puts a full key file in place. Loading another language does not look at it, because the empty
  // one is kept until Clear.
  Put(480);
  EXPECT_TRUE(texts.LoadLanguage(TextManager::FR));
  EXPECT_EQ(texts.GetText("General_Button_Cancel"), "");
  texts.Clear();
  EXPECT_TRUE(texts.LoadLanguage(TextManager::FR));
  EXPECT_EQ(texts.GetText("General_Button_Cancel"), "Annuler 取消");
}

// TextLoc takes its texts from the shared manager, so these tests load that one instead of the
// fixture's own.
class TextLocTest : public TextManagerTest {
 protected:
  void SetUp() override {
    // Has to come first, as the load below reads the files it creates.
    TextManagerTest::SetUp();
    TextManager::GetInstance().Clear();
    TextManager::GetInstance().LoadLanguage(TextManager::EN);
  }
  void TearDown() override {
    // Leaves the shared manager without this test's texts. The fixture's services are still
    // installed at this point.
    TextManager::GetInstance().Clear();
    TextManager::GetInstance().LoadLanguage(TextManager::NA);
  }
  // The label gets its text before the TextLoc joins it, as the component takes its key from that
  // text. The scene owns the object, so the reference is good while the scene lives.
  TextLoc& Labelled(const char* name, const char* text) {
    engine::SceneObject& object = scene.Create(name);
    object.AddComponent<engine::Label>().SetText(text);
    return object.AddComponent<TextLoc>();
  }
  static std::string Shown(TextLoc& loc) { return loc.GetComponent<engine::Label>()->Text(); }

  engine::Scene scene;
};

TEST_F(TextLocTest, LabelsShowTheirKeysTextAndFollowALanguageChangeWithinAFrame) {
  // Spaces around a key are dropped, as originalValue shows below.
  TextLoc& cancel = Labelled("cancel", "  General_Button_Cancel ");
  TextLoc& plain = Labelled("plain", "Not a key");
  TextLoc& empty = Labelled("empty", "");
  scene.Frame(1 / 30.0f);
  EXPECT_EQ(Shown(cancel), "Cancel");
  EXPECT_EQ(cancel.originalValue(), "General_Button_Cancel");
  EXPECT_EQ(Shown(plain), "Not a key");

  TextManager& manager = TextManager::GetInstance();
  manager.SetCurLanguage(TextManager::FR);
  manager.LoadLanguage(TextManager::FR);
  // No call is made on the labels; this frame is what lets them notice the new language.
  scene.Frame(1 / 30.0f);
  EXPECT_EQ(Shown(cancel), "Annuler 取消");
  EXPECT_EQ(Shown(plain), "Not a key");
  EXPECT_EQ(Shown(empty), "");
  empty.newValue("General_Button_Cancel");
  EXPECT_EQ(Shown(empty), "");  // a label without text never shows one

  // A key given later shows at once, through the callback.
  int calls = 0;
  auto shout = [&calls](const std::string& text) {
    ++calls;
    return text + "!";
  };
  // Lambdas cannot be compared, so the second argument identifies the callback. Passing the same
  // pointer again, as further down, is recognised and ignored.
  plain.OnUpdateText(shout, &calls);
  EXPECT_EQ(calls, 0);  // "Not a key" has no text to pass on
  plain.newValue("K5");
  EXPECT_EQ(Shown(plain), "Frère 5!");
  EXPECT_EQ(calls, 1);
  plain.OnUpdateText(shout, &calls);
  EXPECT_EQ(calls, 1);  // the same callback again does nothing
  // Without an identity the callback replaces the previous one and is applied at once, so the
  // exclamation mark is gone.
  plain.OnUpdateText([](const std::string& text) { return "[" + text + "]"; });
  EXPECT_EQ(Shown(plain), "[Frère 5]");

  // Switching back reaches every active label at once when forced.
  manager.LoadLanguage(TextManager::EN);
  // No frame runs between this call and the checks, so the labels must have been updated inside
  // it.
  manager.ForceUpdateAllText();
  EXPECT_EQ(Shown(cancel), "Cancel");
  EXPECT_EQ(Shown(plain), "[E5]");
}

TEST_F(TextLocTest, AHiddenLabelShowsItsLanguagesTextTheMomentItIsShown) {
  // Starts inactive, as a layout's hidden label does; a screen shows it mid-frame, after the first-frame
  // hooks, and the frame is drawn before the next ones run.
  engine::SceneObject& object = scene.Create("hidden");
  object.SetActive(false);
  object.AddComponent<engine::Label>().SetText("General_Button_Cancel");
  TextLoc& hidden = object.AddComponent<TextLoc>();
  scene.Frame(1 / 30.0f);
  object.SetActive(true);
  EXPECT_EQ(Shown(hidden), "Cancel");
  scene.Frame(1 / 30.0f);
  EXPECT_EQ(Shown(hidden), "Cancel");

  // Hidden again across a language change: shown in the new language at once.
  object.SetActive(false);
  TextManager& manager = TextManager::GetInstance();
  manager.SetCurLanguage(TextManager::FR);
  manager.LoadLanguage(TextManager::FR);
  // The hidden label misses this frame, so becoming active has to bring it up to date.
  scene.Frame(1 / 30.0f);
  object.SetActive(true);
  EXPECT_EQ(Shown(hidden), "Annuler 取消");

  // A key put on a label after it was shown, before its first frame, is still read.
  TextLoc& late = Labelled("late", "General_Button_Cancel");
  // The key is taken on the first frame, not when the component is added, so this later text wins.
  late.GetComponent<engine::Label>()->SetText("K5");
  scene.Frame(1 / 30.0f);
  EXPECT_EQ(Shown(late), "Frère 5");
  EXPECT_EQ(late.originalValue(), "K5");
}

TEST_F(TextLocTest, AnObjectWithoutALabelIsWarnedOfOnce) {
  // Capturing starts before the component exists, so a warning at any point from its creation on
  // is counted.
  engine::LogCapture log;
  engine::SceneObject& object = scene.Create("bare");
  TextLoc& loc = object.AddComponent<TextLoc>();
  scene.Frame(1 / 30.0f);
  // A new key and another frame give the component further chances to warn, yet the count must
  // stay at one.
  loc.newValue("General_Button_Cancel");
  scene.Frame(1 / 30.0f);
  EXPECT_EQ(log.Count(engine::LogLevel::eWarning,
                      "No Text component found!!! Text localization require it in bare!!!"),
            1);
}

}  // namespace
