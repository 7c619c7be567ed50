// Every template of the content pack instantiates: a misspelt element, field, action or parameter anywhere in
// content/ fails here with its file and line.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/templates/TemplateLibrary.h"
#include "platform/ImageCodec.h"
#include "support/SourceTree.h"

namespace {

TEST(ContentTemplatesTest, EveryTemplateInstantiates) {
  const std::filesystem::path content = testsupport::SourceDir() / "content";
  platform::InstallImageCodec();  // templates name sprites, which are decoded as they are read
  engine::TemplateLibrary library;
  library.AddContentFolders(content);
  std::vector<std::string> failures;
  for (const std::string& name : library.Names()) {
    engine::Scene scene;
    scene.SetTemplates(&library);
    try {
      if (library.Get(name).root.tag == "Scene") {
        int count = library.SceneElementCount(name);
        for (int i = 0; i < count; ++i)
          library.InstantiateSceneElement(scene, name, i, nullptr);
      } else {
        library.Instantiate(scene, name);
      }
      scene.Frame(1.0f / 30.0f);
    } catch (const std::exception& error) {
      failures.push_back(error.what());
    }
  }
  for (const std::string& failure : failures)
    ADD_FAILURE() << failure;
  EXPECT_EQ(library.ParseCount(), static_cast<int>(library.Names().size())) << "each template is parsed once";
}

}  // namespace
