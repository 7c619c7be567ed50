#include <gtest/gtest.h>

#include <filesystem>

#include "pack/ScratchContent.h"

namespace {

// One item whose row names its icon, and the icon's picture.
class SpriteReferences : public ScratchContent {
 protected:
  void SetUp() override {
    Clear();
    Write("tables/tConsumables.csv", "Id,Name,IconSubpath\n61,,res_diamond\n62,,\n");
    Write("sprites/items/res_diamond.svg", "<svg viewBox=\"0 0 8 8\"/>");
  }
};

TEST_F(SpriteReferences, ARowNamingAPictureThatIsThereOrNonePacks) {
  EXPECT_EQ(Fault(), "no error");
}

TEST_F(SpriteReferences, AMissingPictureIsNamedWithItsLineAndColumn) {
  Write("tables/tConsumables.csv", "Id,Name,IconSubpath\n61,,res_diamond\n62,,res_gold\n");
  EXPECT_EQ(Fault(),
            "tables/tConsumables.csv:3: column IconSubpath: there is no sprite res_gold in sprites/");
  // A picture of another kind's folder counts: sprites are found by name wherever they lie.
  Write("sprites/city/res_gold.svg", "<svg viewBox=\"0 0 8 8\"/>");
  EXPECT_EQ(Fault(), "no error");
}

TEST_F(SpriteReferences, ContentWithoutPicturesYetIsPassedOver) {
  std::filesystem::remove_all(m_Root / "content" / "sprites");
  Write("tables/tConsumables.csv", "Id,Name,IconSubpath\n61,,res_gold\n");
  EXPECT_EQ(Fault(), "no error");
}

}  // namespace
