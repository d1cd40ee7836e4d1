#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/scene/Scene.h"
#include "core/templates/ComponentRegistry.h"
#include "core/templates/TemplateRef.h"

namespace gv {

class ReadContext;

/// Authored node trees ("templates"), read from JSON files under a data folder and kept in a
/// scene of their own that never runs. Copy one into the game with Scene::Instantiate.
///
/// File format (one node tree per file):
///   { "name": "Rail", "active": true, "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": 1,
///     "components": [ { "type": "BoxVolume", "size": [0.2, 0.2, 8], "tag": "Obj_Rail" } ],
///     "children": [ { ... }, { "template": "course/pieces/post", "position": [0, 0, 4] } ] }
/// A child with "template" is a copy of that template, placed and named by the child's own fields,
/// with the child's components and children added to the copy.
///
/// A file that is missing or malformed, or holds a malformed field, is reported in the development
/// log with the file and field; the template (or field) falls back to defaults, never a crash.
class TemplateLibrary {
 public:
  /// dataRoot: the folder that holds "templates/". overlayRoot (optional) holds files that replace
  /// those of the same relative path. builtRoot (optional) holds the content the build makes from
  /// the data folder (the interface's sprite sheets), found under the same relative paths.
  TemplateLibrary(const ComponentRegistry& registry, std::string dataRoot, std::string overlayRoot = {},
                  std::string builtRoot = {});

  /// The template by name, loading it on first use; nullptr when it cannot be read.
  const Node* Get(std::string_view name);
  /// Whether Get has already read the template (or found that it cannot be read).
  bool IsRead(std::string_view name) const { return templates_.contains(name) || failed_.contains(name); }
  /// The templates a template's file copies as nodes ("template" entries at any depth), read from
  /// the file without building anything; empty when the file cannot be read (Get logs that).
  std::vector<std::string> NestedTemplateNames(std::string_view name) const;
  TemplateRef Ref(std::string_view name);
  /// Adds a template from JSON text (tests and generated content). Replaces one of the same name.
  const Node* AddFromText(std::string_view name, std::string_view jsonText);
  const Node* AddFromJson(std::string_view name, const nlohmann::json& document);

  /// Path of a data file: the overlay's file, else the data folder's, else the built folder's.
  std::string ResolveDataPath(std::string_view relativePath) const;
  const ComponentRegistry& Registry() const { return registry_; }
  /// Called with every template right after it has been read, before anything copies it: content
  /// that is derived from a template's own nodes (the course's meshes) is added here once, and
  /// every copy carries it. Templates read before the observer was set are not revisited.
  using BuildObserver = std::function<void(std::string_view name, Node& root)>;
  void SetBuildObserver(BuildObserver observer) { observer_ = std::move(observer); }
  Scene& Storage() { return storage_; }

 private:
  /// The file of a template parsed, or a discarded value when it is missing or malformed.
  nlohmann::json ReadDocument(std::string_view name, std::string& error) const;
  const Node* Build(std::string_view name, const nlohmann::json& document);
  Node& BuildNode(const nlohmann::json& object, Node* parent, ReadContext& ctx);
  void ReadPlacement(const nlohmann::json& object, Node& node, ReadContext& ctx);

  const ComponentRegistry& registry_;
  std::string dataRoot_;
  std::string overlayRoot_;
  std::string builtRoot_;
  Scene storage_;
  std::map<std::string, Node*, std::less<>> templates_;
  std::set<std::string, std::less<>> failed_;
  std::vector<std::string> loading_;
  BuildObserver observer_;
};

}  // namespace gv
