/*
 * Holds the process-wide tables behind LookNames. Additions go through Put, which replaces an
 * existing entry, and lookups through Find, which gives null for an unknown name. The maps use a
 * transparent comparator, so a string_view can be searched without building a string.
 */
#include "core/graphics/LookNames.h"

#include <map>
#include <string>

#include "core/graphics/LayerMask.h"

namespace gv {
namespace {

struct Names {
  std::map<std::string, Material, std::less<>> styles;
  std::map<std::string, int, std::less<>> layers{{"default", layers::kDefault}};
  std::map<std::string, LookNames::ShapeReader, std::less<>> shapes;
  LookNames::PatternMaker patterns;
};

// Built on the first call, so names can be registered even from static initialisers in other
// source files.
Names& State() {
  static Names names;
  return names;
}

template <typename Map, typename Value>
void Put(Map& map, std::string_view name, Value value) {
  auto it = map.find(name);
  if (it == map.end()) {
    map.emplace(std::string(name), std::move(value));
  } else {
    it->second = std::move(value);
  }
}

// The pointer leads into the map itself. Map nodes do not move, so it survives later additions,
// but adding the same name again changes the value it points to.
template <typename Map>
const typename Map::mapped_type* Find(const Map& map, std::string_view name) {
  const auto it = map.find(name);
  return it == map.end() ? nullptr : &it->second;
}

}  // namespace

void LookNames::AddStyle(std::string_view name, const Material& material) { Put(State().styles, name, material); }
void LookNames::AddLayer(std::string_view name, int layer) { Put(State().layers, name, layer); }
void LookNames::AddShape(std::string_view name, ShapeReader read) { Put(State().shapes, name, std::move(read)); }
void LookNames::SetPatterns(PatternMaker make) { State().patterns = std::move(make); }

const Material* LookNames::Style(std::string_view name) { return Find(State().styles, name); }

std::optional<int> LookNames::Layer(std::string_view name) {
  const int* layer = Find(State().layers, name);
  return layer != nullptr ? std::optional<int>(*layer) : std::nullopt;
}

const LookNames::ShapeReader* LookNames::Shape(std::string_view name) { return Find(State().shapes, name); }

bool LookNames::MakePattern(std::string_view name, Image& out) {
  // Calling an empty std::function would throw, so the first test makes every name unknown until a
  // maker is set.
  return State().patterns && State().patterns(name, out);
}

}  // namespace gv
