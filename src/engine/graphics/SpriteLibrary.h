#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/graphics/Sprite.h"
#include "engine/templates/Fields.h"

namespace engine {

class Resources;

// The named pictures that templates and code put on canvases: SVG or PNG files found by name (the file name
// without its extension), decoded on first use and shared after that (large ones while they are held).
//
// An SVG says on its root element how big it is drawn and how it is cut for nine-slicing:
//
//   <svg width="96" height="64" viewBox="0 0 48 32" data-border="16 12 16 12">
//
// The viewBox is measured in canvas units and `width` in pixels, so this picture is drawn at two pixels a
// unit and stays sharp on large screens; its border (left, bottom, right, top) is in viewBox units.
class SpriteLibrary {
 public:
  // Every .svg and .png below the folder. Two files of one name are an error.
  void AddFolder(const std::filesystem::path& folder);
  // The pictures of a folder of the packaged resources, which must outlive the library.
  void AddResources(const Resources& resources, std::string_view folder = "sprites");

  bool Has(std::string_view name) const;
  // Throws std::invalid_argument naming the sprite when there is none of that name or it cannot be decoded.
  // A picture of at least kKeptWhileShown pixels (a background, a portrait) is shared only while something
  // holds it and decoded again after that: the title's background does not stay for the whole run. Smaller
  // ones, which screens open and close all the time, stay once decoded.
  std::shared_ptr<Sprite> Get(std::string_view name);
  static constexpr int64_t kKeptWhileShown = 512 * 512;
  std::vector<std::string> Names() const;

  // A sprite from an SVG's text (tests and generated art).
  static std::shared_ptr<Sprite> FromSvg(std::string name, const std::string& svg);
  // A sprite from a picture file's bytes, SVG or PNG or JPEG, as a file of the library would be read.
  // Throws std::invalid_argument as Get does.
  static std::shared_ptr<Sprite> FromBytes(std::string name, const std::string& bytes);

 private:
  struct Source {
    std::string file;                      // a path, or a resource path
    const Resources* resources = nullptr;  // set for resource paths
  };
  void AddSource(std::string name, Source source);
  std::shared_ptr<Sprite> Load(const std::string& name, const Source& source) const;

  std::map<std::string, Source, std::less<>> m_Sources;
  std::map<std::string, std::shared_ptr<Sprite>, std::less<>> m_Loaded;
  std::map<std::string, std::weak_ptr<Sprite>, std::less<>> m_Shown;
};

// Sprites in templates are named: m_Sprite="ui_button_confirm". Empty text is no sprite.
template <>
struct FieldTraits<std::shared_ptr<Sprite>> {
  static constexpr const char* kKind = "sprite";
  static void Parse(std::shared_ptr<Sprite>& value, std::string_view text, const FieldContext& context);
};

}  // namespace engine
