// Packaged materials: each file ships under Materials/ by its path, and one that is not a material fails.
#include <gtest/gtest.h>

#include "pack/Pack.h"
#include "pack/ScratchContent.h"

namespace {

class MaterialsStep : public ScratchContent {};

TEST_F(MaterialsStep, AMaterialShipsByItsPathAndOneWithoutAShaderFails) {
  Clear();
  Write("materials/Empty.json", R"({"shader": "Toon/Lit"})");
  Write("materials/ground/Grass_red.json", R"({"shader": "Engine/Lit", "colors": {"_Color": [1, 0, 0, 1]}})");
  pack::PackOptions options;
  options.content = m_Root / "content";
  options.out = m_Root / "out";
  // Collected before Bad.json exists, because a single bad material makes the whole collection
  // throw.
  pack::Pack pack = pack::Collect(options);
  EXPECT_TRUE(pack.Resources().contains("Materials/Empty.json"));
  EXPECT_TRUE(pack.Resources().contains("Materials/ground/Grass_red.json"));

  struct Case {
    const char* text;
    const char* fault;
  };
  // "[1, 2]" is valid JSON of the wrong kind and the last text is cut off; both get the same
  // message.
  for (Case c : {Case{R"({"colors": {}})", "materials/Bad.json: names no shader"},
                 Case{"[1, 2]", "materials/Bad.json: not a JSON object"},
                 Case{"{\"shader\": ", "materials/Bad.json: not a JSON object"}}) {
    Write("materials/Bad.json", c.text);
    // Compares the whole message; each case overwrites Bad.json, so no earlier fault remains.
    EXPECT_EQ(Fault(), c.fault);
  }
}

}  // namespace
