#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/graphics/Material.h"
#include "core/graphics/Mesh.h"

namespace gv {

class Image;
class ReadContext;

/// The names content may give to a game's own look: material styles ("style": "rail"), drawing
/// layers ("layer": "hazard"), mesh shapes beyond the generic ones ("shape": "quarterPipe") and
/// texture patterns made in code ("texture": "deck"). The platform layer defines none of them
/// besides the layer "default"; the game adds its own once at start, before content is read.
/// Adding a name again replaces what it stood for.
class LookNames {
 public:
  /// Reads the fields of an authored shape of this name ({"shape": "quarterPipe", "size": ...})
  /// and gives its mesh; bad fields are logged through ctx and replaced by sane values.
  using ShapeReader = std::function<std::shared_ptr<const Mesh>(const nlohmann::json& object, ReadContext& ctx)>;
  /// Fills `out` with the named pattern; false for a name it does not make.
  using PatternMaker = std::function<bool(std::string_view name, Image& out)>;

  static void AddStyle(std::string_view name, const Material& material);
  static void AddLayer(std::string_view name, int layer);
  static void AddShape(std::string_view name, ShapeReader read);
  static void SetPatterns(PatternMaker make);

  static const Material* Style(std::string_view name);
  static std::optional<int> Layer(std::string_view name);
  static const ShapeReader* Shape(std::string_view name);
  static bool MakePattern(std::string_view name, Image& out);
};

}  // namespace gv
