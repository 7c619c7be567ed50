// What a screen of about twenty elements costs to make from its template, and to clone once made.

#include <benchmark/benchmark.h>

#include "engine/scene/Scene.h"
#include "engine/templates/Fields.h"
#include "engine/templates/TemplateLibrary.h"

namespace {

class BenchLabel : public engine::Component {
 public:
  std::string text;
  engine::Vec2 size;
  // The names given to Add are the attribute names the templates write, text and size; a name
  // changed here must change there too.
  void Describe(engine::Fields& fields) override { fields.Add("text", text).Add("size", size); }
};
TORV_COMPONENT(BenchLabel);

class BenchPanel : public engine::Component {
 public:
  // Filled by the template's bind attributes: each repeated row adds itself through m_Rows[], and
  // the Title object goes to m_Title.
  std::vector<engine::Ref<BenchLabel>> rows;
  engine::Ref<engine::SceneObject> title;
  void Describe(engine::Fields& fields) override { fields.Add("m_Rows", rows).Add("m_Title", title); }
};
TORV_COMPONENT(BenchPanel);

// The row takes one parameter: Panel's text=\"Berth\" replaces {text}, while the size is the same
// for all rows.
constexpr const char* kRow = R"xml(<BenchLabel params="text" text="{text}" size="200 44"/>)xml";
// Makes 21 elements: the panel, its title, the list and 18 rows.
constexpr const char* kPanel = R"xml(<Object with="BenchPanel">
  <Object name="Title" bind="m_Title"><BenchLabel text="Harbour"/></Object>
  <Object name="List">
    <Row bind="m_Rows[]" repeat="18" text="Berth"/>
  </Object>
</Object>)xml";

void MakeLibrary(engine::TemplateLibrary& library) {
  library.AddSource("Row", kRow);
  library.AddSource("Panel", kPanel);
}

void BM_InstantiateScreen(benchmark::State& state) {
  engine::Scene scene;
  engine::TemplateLibrary library;
  MakeLibrary(library);
  for (auto _ : state) {
    engine::SceneObject& panel = library.Instantiate(scene, "Panel");
    // Removing the panel in the same iteration keeps the scene from growing, so later iterations
    // cost the same as early ones. The removal and the frame are part of the measured time.
    scene.DestroyImmediate(panel);
    scene.Frame(1.0f / 30.0f);
  }
}
BENCHMARK(BM_InstantiateScreen);

void BM_CloneScreen(benchmark::State& state) {
  engine::Scene scene;
  engine::TemplateLibrary library;
  MakeLibrary(library);
  // Made once outside the loop and never destroyed there, so each iteration copies the same source
  // and template work is not timed.
  engine::SceneObject& original = library.Instantiate(scene, "Panel");
  for (auto _ : state) {
    engine::SceneObject& copy = engine::Clone(original);
    scene.DestroyImmediate(copy);
    scene.Frame(1.0f / 30.0f);
  }
}
BENCHMARK(BM_CloneScreen);

}  // namespace
