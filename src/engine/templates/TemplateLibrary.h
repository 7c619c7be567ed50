#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Resources;
class Scene;
class SceneObject;
class SpriteLibrary;

// One element of a parsed template, with the line it stands on.
struct TemplateNode {
  struct Attribute {
    std::string name;
    std::string value;
  };
  std::string tag;
  int line = 0;
  std::vector<Attribute> attributes;
  std::vector<TemplateNode> children;

  const std::string* Find(std::string_view name) const;
};

// A template as read from its file: screens, widgets, models, effects and scenes are all of this one kind.
struct Template {
  struct Param {
    std::string name;
    std::optional<std::string> fallback;
  };
  std::string name;
  std::string file;
  TemplateNode root;
  std::vector<Param> params;

  const Param* FindParam(std::string_view param) const;
};

// Parameters handed to a template, by name.
using TemplateParams = std::map<std::string, std::string, std::less<>>;

// Finds templates by name, parses each once, and instantiates them.
//
// Template form:
//   <Window params="title; size=400 300" with="Panel" size="{size}">   the root element; `params` declares
//     <Label text="{title}"/>                                           parameters, {name} uses them
//     <Children/>                                                       where the use site's children go
//   </Window>
//
// An element's tag is `Object`, another template, or a registered component class. Its attributes are
// `name`, `with` (more components), `bind` ("m_Field" or "m_List[]"), `repeat`, `active`, `layer`,
// `position`, `rotation`, `scale`, a parameter of the template it names, or a field of one of its components
// (`m_Cost.gold` for a field of a nested record). `<Field name="m_List[]" .../>` appends a record to a list.
// Anything else is an error with file and line.
class TemplateLibrary {
 public:
  using Reader = std::function<std::optional<std::string>(std::string_view name)>;

  TemplateLibrary();
  ~TemplateLibrary();
  TemplateLibrary(const TemplateLibrary&) = delete;
  TemplateLibrary& operator=(const TemplateLibrary&) = delete;

  // Every *.xml below the folder, named by its file name without the extension. Two files of one name are an
  // error.
  void AddFolder(const std::filesystem::path& folder);
  // The template folders of a content tree (theme, layouts, scenes, models, effects), those that exist, and
  // its pictures (sprites) for the sprite library.
  void AddContentFolders(const std::filesystem::path& contentRoot);
  // The same folders inside the packaged resources, which must outlive the library.
  void AddResources(const Resources& resources);
  // The pictures that templates name in sprite fields.
  SpriteLibrary& Sprites() { return *m_Sprites; }
  // Text of a template by name from elsewhere (packaged resources); asked after the folders.
  void AddReader(Reader reader);
  // A template given as text; `file` names it in errors.
  void AddSource(std::string name, std::string xml, std::string file = {});

  bool Has(std::string_view name) const;
  // Parsed on first use, then kept. Throws TemplateError for a missing template or bad XML.
  const Template& Get(std::string_view name);
  std::vector<std::string> Names() const;
  // How many times a template text has been parsed.
  int ParseCount() const { return m_ParseCount; }

  // Makes the template's objects under `parent` (null: as a root). The top object is named
  // "<template>(Clone)". OnCreate runs for every component once all fields are bound. Throws TemplateError,
  // naming file and line, for an unknown element, attribute, field or action; nothing is left in the scene
  // then.
  SceneObject& Instantiate(Scene& scene, std::string_view name, SceneObject* parent = nullptr,
                           const TemplateParams& params = {});

  // Scenes are templates whose root element is <Scene>; each element under it becomes a root object.
  int SceneElementCount(std::string_view name);
  void InstantiateSceneElement(Scene& scene, std::string_view name, int index, SceneObject* parent);

 private:
  struct Source {
    std::string file;
    std::optional<std::string> text;       // empty: read the file
    const Resources* resources = nullptr;  // where `file` is a resource path
  };

  std::map<std::string, Source, std::less<>> m_Sources;
  std::map<std::string, std::unique_ptr<Template>, std::less<>> m_Parsed;
  std::vector<Reader> m_Readers;
  std::unique_ptr<SpriteLibrary> m_Sprites;
  int m_ParseCount = 0;
};

// Copies a live subtree under `parent` (null: as a root), with every described field; references that point
// into the subtree point at the copies. The copy is named "<name>(Clone)".
SceneObject& Clone(SceneObject& original, SceneObject* parent = nullptr);

}  // namespace engine
