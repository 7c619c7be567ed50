/*
 * Pins down what the client's helper functions return for plain values and at their edges: text
 * and colour tags, angles, tick counts, curves, byte packing, dates and searches in a tree of
 * scene objects. Bad input ends in one of three ways, and the tests keep them apart: an exception,
 * an empty or null result, or an error in the log, which a LogCapture counts. Tests that need a
 * scene build their own, so none depends on another.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "foundation/ClientUtils.h"
#include "foundation/StringFormatter.h"

namespace {

TEST(ClientUtilsTest, ColourTagsAndHaveNeedTexts) {
  // The first number is red while it falls short of the second, and green as soon as it reaches
  // it.
  EXPECT_EQ(ClientUtils::GetStandardDualValueStringWithColor(5, 10),
            "<color=#FF3030>5</color><color=#F0FFFF>/</color><color=#F0FFFF>10</color>");
  EXPECT_EQ(ClientUtils::GetStandardDualValueStringWithColor(10, 10),
            "<color=#00FF00>10</color><color=#F0FFFF>/</color><color=#F0FFFF>10</color>");
  // A half is 127.5 of 255 and rounds up to 128, hex 80.
  EXPECT_EQ(ClientUtils::GetColorText(engine::Color(1, 0.5f, 0), "x"), "<color=#FF8000>x</color>");
  EXPECT_EQ(ClientUtils::UINTToChinese(10), "十");
  EXPECT_EQ(ClientUtils::UINTToChinese(11), "");
  EXPECT_EQ(ClientUtils::PadRightEx("ab", 5, '.'), "ab...");
  // The results fit a width lowered by every byte beyond one a character. "中a" has four bytes in
  // two characters, so 5 becomes 3 and one dot is added. For "中" a width of 1 becomes -1, which
  // throws, while a width that is merely too small leaves the text alone.
  EXPECT_EQ(ClientUtils::PadRightEx("中a", 5, '.'), "中a.") << "the wide character counts three bytes";
  EXPECT_EQ(ClientUtils::PadRightEx("abcdef", 3, '.'), "abcdef");
  EXPECT_THROW(ClientUtils::PadRightEx("中", 1, '.'), std::invalid_argument);
}

TEST(ClientUtilsTest, ParamStrings) {
  EXPECT_FALSE(ClientUtils::ParseParamString("").has_value());
  // Spaces around keys and values are trimmed. Parts without an equals sign, with two of them or
  // with an empty key are skipped, but a repeated key throws. An empty string gives no map at all
  // and not an empty one.
  auto params = ClientUtils::ParseParamString(" a = 1 &b=2&junk&c=1=2&=5");
  ASSERT_TRUE(params.has_value());
  EXPECT_EQ(*params, (std::map<std::string, std::string>{{"a", "1"}, {"b", "2"}}));
  EXPECT_THROW(ClientUtils::ParseParamString("a=1&a=2"), std::invalid_argument);
}

TEST(ClientUtilsTest, AnglesClampsAndTicks) {
  // The short way from 350 to 10 leads across zero and is 20 degrees. The rotation is 1 when the
  // angle rises and -1 when it falls.
  EXPECT_FLOAT_EQ(ClientUtils::GetDirToDir(350, 10), 20);
  EXPECT_EQ(ClientUtils::GetFastRotateDir(350, 10), 1);
  EXPECT_EQ(ClientUtils::GetFastRotateDir(10, 350), -1);
  // A full turn stays 360 and does not become 0.
  EXPECT_FLOAT_EQ(ClientUtils::SaturateDir(360), 360);
  EXPECT_FLOAT_EQ(ClientUtils::SaturateDir(-30), 330);
  // The type of the argument picks the overload, and the two differ: the integer one stops at
  // -1000, while the float one turns a negative into 0 and drops the fraction.
  EXPECT_EQ(ClientUtils::Saturate1000(-5000), -1000);
  EXPECT_FLOAT_EQ(ClientUtils::Saturate1000(-5000.0f), 0);
  EXPECT_FLOAT_EQ(ClientUtils::Saturate1000(12.7f), 12);
  EXPECT_EQ(ClientUtils::FloatCompare(1.0f, 1.000001f), 0);
  EXPECT_EQ(ClientUtils::FloatCompare(2.0f, 1.0f), 1);
  EXPECT_EQ(ClientUtils::CompareFloat(1.0f, 2.0f), -1);
  // The same as unsigned 32-bit subtraction: 5 - 4294967290 modulo 2^32 is 11.
  EXPECT_EQ(ClientUtils::GetTimeToTime(4294967290u, 5), 11u)
      << "six ticks to the wrap, then five and the wrap itself";
  EXPECT_EQ(ClientUtils::GetTimeToTime(5, 9), 4u);
  EXPECT_NEAR(ClientUtils::GetRotationAngle({0, 0, 0}, {1, 5, 0}), -90, 1e-4);
}

TEST(ClientUtilsTest, CurvePoints) {
  const engine::Vec3 cp[4] = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
  EXPECT_EQ(ClientUtils::PointOnCubicBezier(cp, 0), cp[0]);
  EXPECT_EQ(ClientUtils::PointOnCubicBezier(cp, 1), cp[3]);
  // The weights at the middle are 1/8, 3/8, 3/8 and 1/8, so x is 3/8 + 1/8 = 0.5 and y is 3/8 +
  // 3/8 = 0.75.
  EXPECT_EQ(ClientUtils::PointOnCubicBezier(cp, 0.5f), engine::Vec3(0.5f, 0.75f, 0));
  engine::Vec3 start(0, 1, 0), end(4, 3, 0);
  EXPECT_EQ(ClientUtils::PointOnParabola(start, end, 5, 0), start);
  // The height of 5 counts from the start and not from the line between the ends: 1 + 5 = 6
  // halfway, and 1 + 4 * 5 * 0.25 * 0.75 = 4.75 at a quarter. At 1 the end point itself is
  // expected.
  EXPECT_EQ(ClientUtils::PointOnParabola(start, end, 5, 0.5f), engine::Vec3(2, 6, 0));
  EXPECT_EQ(ClientUtils::PointOnParabola(start, end, 5, 1), end);
  EXPECT_EQ(ClientUtils::PointOnParabola(start, end, 5, 0.25f), engine::Vec3(1, 4.75f, 0));
}

TEST(ClientUtilsTest, VersionAndBytePacking) {
  uint32_t version = ClientUtils::ParseVersionString("0.9.8");
  // Each part fills one byte from the top, and a part that is not given stays 0.
  EXPECT_EQ(version, 0x00090800u);
  EXPECT_EQ(ClientUtils::VersionToString(version, 3), "0.9.8");
  EXPECT_EQ(ClientUtils::VersionToString(version, 0), "");
  // An empty part counts as zero but keeps its place.
  EXPECT_EQ(ClientUtils::ParseVersionString("1..2"), 0x01020000u);
  EXPECT_EQ(ClientUtils::ParseVersionString(""), 0u);
  auto bytes = ClientUtils::int2bytes(0x01020304);
  // Packed least significant byte first but read back most significant first, so the two functions
  // are not each other's inverse: a round trip reverses the bytes.
  EXPECT_EQ(bytes, (std::array<uint8_t, 4>{4, 3, 2, 1}));
  EXPECT_EQ(ClientUtils::bytes2int(bytes), 0x04030201) << "read back most significant first";
  struct Pair {
    int32_t a;
    float b;
  };
  auto raw = ClientUtils::StructToBytes(Pair{7, 1.5f});
  Pair back = ClientUtils::BytesToStruct<Pair>(raw);
  EXPECT_EQ(back.a, 7);
  EXPECT_EQ(back.b, 1.5f);
  // Three bytes are fewer than a Pair holds, so this must throw and not read past the end.
  EXPECT_THROW(ClientUtils::BytesToStruct<Pair>(std::span(raw).first(3)), std::invalid_argument);
}

TEST(ClientUtilsTest, SceneSearchesAndClearing) {
  engine::Scene scene;
  auto& root = scene.Create("root");
  auto& list = scene.Create("list", &root);
  auto& deep = scene.Create("deep", &list);
  auto& leaf = scene.Create("leaf", &deep);
  EXPECT_EQ(ClientUtils::FindRecursive(&root, "leaf"), &leaf);
  // A path may begin at any depth: "deep" is not a direct child of the root.
  EXPECT_EQ(ClientUtils::FindRecursive(&root, "deep/leaf"), &leaf);
  EXPECT_EQ(ClientUtils::FindRecursive(&root, "none"), nullptr);
  EXPECT_EQ(ClientUtils::FindRecursive(nullptr, "leaf"), nullptr);
  EXPECT_EQ(ClientUtils::FindInChild(&root, "list/deep"), &deep);
  {
    engine::LogCapture log;
    EXPECT_TRUE(ClientUtils::FindParentActive(&leaf));
    // Read before the second call, so the one error belongs to the call that returned true.
    EXPECT_EQ(log.Count(engine::LogLevel::eError, "FindParentActive"), 1);
    list.SetActive(false);
    // The leaf is still active itself; the inactive list above it decides.
    EXPECT_FALSE(ClientUtils::FindParentActive(&leaf));
    list.SetActive(true);
  }
  for (int i = 0; i < 3; ++i)
    scene.Create("slot", &list);
  // "deep" is child 0, so the new slots are children 1 to 3. Clearing from index 2 hides the last
  // two and leaves child 1 shown.
  ClientUtils::ClearTransformChidren(&list, 2, false);
  EXPECT_TRUE(list.Child(1).ActiveSelf());
  EXPECT_FALSE(list.Child(2).ActiveSelf());
  ClientUtils::ClearTransformChidren(&list, true);
  // The children are counted only after a frame has run.
  scene.Frame(0.1f);
  EXPECT_EQ(list.ChildCount(), 0);
}

// Adds nothing of its own; it gives the lookups by type something to find.
class Row : public engine::Component {};
TORV_COMPONENT(Row);

TEST(ClientUtilsTest, SlotsAreReusedByIndexAndAppendedWithoutGaps) {
  engine::Scene scene;
  auto& list = scene.Create("list");
  auto& slot = scene.Create("slot");
  slot.AddComponent<Row>();
  // The template is hidden, so a copy is visible only if GetSlot shows it.
  slot.SetActive(false);
  EXPECT_EQ(ClientUtils::GetSlot<Row>(nullptr, &slot, 0), nullptr);
  Row* first = ClientUtils::GetSlot<Row>(&list, &slot, 0);
  Row* second = ClientUtils::GetSlot<Row>(&list, &slot, 1);
  ASSERT_TRUE(first && second);
  EXPECT_TRUE(first->Object().ActiveSelf()) << "a new slot is shown";
  second->Object().SetActive(false);
  EXPECT_EQ(ClientUtils::GetSlot<Row>(&list, &slot, 1), second);
  EXPECT_TRUE(second->Object().ActiveSelf()) << "a reused slot is shown again";
  Row* third = ClientUtils::GetSlot<Row>(&list, &slot, 3);
  EXPECT_EQ(list.ChildCount(), 3);
  EXPECT_EQ(&third->Object(), &list.Child(2)) << "index 3 of two children appends the third";

  EXPECT_EQ(ClientUtils::FindRecursiveByType<Row>(&list), first);
  EXPECT_EQ(ClientUtils::FindInParents<Row>(&scene.Create("under", &first->Object())), first);
  Row* cached = nullptr;
  cached = ClientUtils::FindInChild<Row>(cached, &list, list.Child(1).Name());
  EXPECT_EQ(cached, first) << "children share the name: the path finds the first";
  engine::LogCapture log;
  EXPECT_EQ(ClientUtils::AddChild(nullptr, &slot), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::eError, "null"), 1);

  std::vector<std::string> visited;
  ClientUtils::TraverseModify(&list, [&](engine::SceneObject& object) { visited.push_back(object.Name()); });
  // The list, its three rows and the object put under the first row, starting with the list
  // itself.
  EXPECT_EQ(visited.size(), 5u);
  EXPECT_EQ(visited.front(), "list");
}

TEST(SceneObjectExtensionsTest, GroundVectorsAndActivity) {
  AILib::SovoVector2 ground = SceneObjectExtensions::ToSovoVector2(engine::Vec2(1.5f, -2));
  EXPECT_EQ(SceneObjectExtensions::ToVector2(ground), engine::Vec2(1.5f, -2));
  // The second ground coordinate is the world's z; the height is set to 0.
  EXPECT_EQ(SceneObjectExtensions::ToVector3(ground), engine::Vec3(1.5f, 0, -2));
  engine::Scene scene;
  auto& parent = scene.Create("p");
  auto& child = scene.Create("c", &parent);
  // The activity asked for includes the ancestors: the child is never switched off itself.
  EXPECT_TRUE(SceneObjectExtensions::GetActive(&child));
  parent.SetActive(false);
  EXPECT_FALSE(SceneObjectExtensions::GetActive(&child));
}

TEST(ClientUtilsTest, DatesFrom1970) {
  using namespace std::chrono;
  EXPECT_EQ(ClientUtils::ConvertToUTCTime(86400).time_since_epoch(), seconds(86400));
  EXPECT_EQ(ClientUtils::ConvertDateTimeToSeconds(ClientUtils::ConvertToUTCTime(90000)), 90000u);
  // The result is unsigned, so a time before 1970 has no value to return and throws.
  EXPECT_THROW(ClientUtils::ConvertDateTimeToSeconds(local_seconds(seconds(-100000))), std::out_of_range);
}

TEST(UtilsTest, HexDigestsGroupingAndModels) {
  const uint8_t bytes[] = {0x00, 0xAB, 0x10};
  // Each byte gives two lowercase digits, so leading zeros stay.
  EXPECT_EQ(Utils::GetString(bytes), "00ab10");
  EXPECT_EQ(Utils::GetMd5Hash("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(Utils::GetFormatStringFromInt(0), "0");
  EXPECT_EQ(Utils::GetFormatStringFromInt(999), "999");
  EXPECT_EQ(Utils::GetFormatStringFromInt(1000), "1 000");
  EXPECT_EQ(Utils::GetFormatStringFromInt(1234567), "1 234 567");
  EXPECT_TRUE(Utils::IsKindleModel("Amazon KFTT"));
  // The prefix alone is not enough; more has to follow it.
  EXPECT_FALSE(Utils::IsKindleModel("Amazon KF"));
}

TEST(StringFormatterTest, FormatsAndNeverThrows) {
  EXPECT_EQ(StringFormatter::Format("{0} of {1}", 3, "ten"), "3 of ten");
  // Doubled braces stand for single ones, so the innermost pair is the placeholder.
  EXPECT_EQ(StringFormatter::Format("{{{0}}}", 1), "{1}");
  engine::LogCapture log;
  // Index 1 with a single argument is out of range. The error comes back as the text and also goes
  // to the log, so a caller always gets a string.
  std::string bad = StringFormatter::Format("{1}", 5);
  EXPECT_EQ(bad.rfind("FORMAT ERROR=\"", 0), 0u) << bad;
  EXPECT_NE(bad.find("\" format=\"{1}\""), std::string::npos) << bad;
  EXPECT_EQ(log.Count(engine::LogLevel::eError, "Error in StringFormatter: format={1} error="), 1);
  std::vector<base::FormatArg> args{1};
  // The cast gives the null pointer the type this overload takes. A null format and a null
  // argument list get different answers, and the second keeps the format in its text.
  EXPECT_EQ(StringFormatter::Format(static_cast<const char*>(nullptr), &args), "Null format");
  EXPECT_EQ(StringFormatter::Format("{0}", static_cast<const std::vector<base::FormatArg>*>(nullptr)),
            "{0}: NULL ARGS");
}

}  // namespace
