#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/scene/Node.h"
#include "core/scene/Refs.h"
#include "core/templates/FieldReader.h"
#include "core/templates/TemplateRef.h"

namespace gv {

class TemplateLibrary;

/// What a component reader gets: the field reader of the file being loaded, the node under
/// construction, and resolution of references (to nodes and components of the same template, and
/// to other templates). Node and component references are written as paths from the template's
/// root ("" is the root itself, "Art/Board" a descendant); they are resolved once the whole tree
/// exists, so a reference may point forward in the file.
class ReadContext : public FieldReader {
 public:
  ReadContext(std::string file, TemplateLibrary& library) : FieldReader(std::move(file)), library_(library) {}

  Node& CurrentNode() const { return *current_; }
  Node& TemplateRoot() const { return *root_; }
  TemplateLibrary& Library() const { return library_; }

  void ReadNodeRef(const nlohmann::json& object, std::string_view field, NodeRef& out);
  void ReadNodeRefs(const nlohmann::json& object, std::string_view field, std::vector<NodeRef>& out);

  /// Reference to the first component of type T on the node at the path.
  template <typename T>
  void ReadComponentRef(const nlohmann::json& object, std::string_view field, CompRef<T>& out) {
    std::string path;
    if (!Read(object, field, path)) return;
    Defer(field, path, [&out](Node& target) {
      T* found = target.GetComponent<T>();
      if (found != nullptr) out = CompRef<T>(found);
      return found != nullptr;
    });
  }
  template <typename T>
  void ReadComponentRefs(const nlohmann::json& object, std::string_view field, std::vector<CompRef<T>>& out) {
    std::vector<std::string> paths;
    if (!Read(object, field, paths)) return;
    out.assign(paths.size(), CompRef<T>{});
    for (size_t i = 0; i < paths.size(); ++i) {
      CompRef<T>* slot = &out[i];
      Defer(std::string(field) + "[" + std::to_string(i) + "]", paths[i], [slot](Node& target) {
        T* found = target.GetComponent<T>();
        if (found != nullptr) *slot = CompRef<T>(found);
        return found != nullptr;
      });
    }
  }

  /// A list of records, each object of the list read by readOne(object, record); entries that are
  /// not objects are logged and left out. References inside a record resolve once the whole
  /// template is read, into the record's final place, so the list must not grow afterwards.
  template <typename T, typename ReadOne>
  void ReadRecords(const nlohmann::json& object, std::string_view field, std::vector<T>& out, ReadOne readOne) {
    const nlohmann::json* list = Member(object, field);
    if (list == nullptr) return;
    if (!list->is_array()) {
      Error(field, "expected a list");
      return;
    }
    out.clear();
    out.reserve(list->size());
    for (size_t i = 0; i < list->size(); ++i) {
      PushPath(std::string(field) + "[" + std::to_string(i) + "]");
      if ((*list)[i].is_object()) {
        readOne((*list)[i], out.emplace_back());
      } else {
        Error("", "expected an object; left out");
      }
      PopPath();
    }
  }

  /// A template by name; a missing template is logged and leaves the reference empty.
  void ReadTemplate(const nlohmann::json& object, std::string_view field, TemplateRef& out);
  void ReadTemplates(const nlohmann::json& object, std::string_view field, std::vector<TemplateRef>& out);

 private:
  friend class TemplateLibrary;
  struct Deferred {
    std::string field;
    std::string path;
    std::string where;
    std::function<bool(Node&)> resolve;
  };
  void Defer(std::string_view field, const std::string& path, std::function<bool(Node&)> resolve);
  void ResolveDeferred();

  TemplateLibrary& library_;
  Node* current_ = nullptr;
  Node* root_ = nullptr;
  std::vector<Deferred> deferred_;
};

}  // namespace gv
