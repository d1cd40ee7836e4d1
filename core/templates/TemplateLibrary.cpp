/*
 * Turns authored JSON into node trees kept in a storage scene and caches each root by name. Get
 * reads a file and hands it to Build, while the Add functions reach Build with JSON from memory.
 * Build lets BuildNode walk the document recursively, and a nested template there calls back into
 * Get, so one load can set off others. Each Build has a ReadContext of its own, which queues node
 * and component references while the tree grows and resolves them against that tree's root once it
 * is whole.
 */
#include "core/templates/TemplateLibrary.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/log/DevLog.h"
#include "core/templates/ReadContext.h"
#include "core/templates/TunedRanges.h"

namespace gv {

using nlohmann::json;

// The registry is held by reference, so it must outlive the library.
TemplateLibrary::TemplateLibrary(const ComponentRegistry& registry, std::string dataRoot, std::string overlayRoot,
                                 std::string builtRoot)
    : registry_(registry),
      dataRoot_(std::move(dataRoot)),
      overlayRoot_(std::move(overlayRoot)),
      builtRoot_(std::move(builtRoot)) {}

// The error_code overloads keep a failed file check from throwing; it just counts as "not there".
// When no folder has the file, the data folder's path is still returned, so the caller finds out
// on opening it.
std::string TemplateLibrary::ResolveDataPath(std::string_view relativePath) const {
  std::error_code ec;
  if (!overlayRoot_.empty()) {
    std::filesystem::path overlay = std::filesystem::path(overlayRoot_) / relativePath;
    if (std::filesystem::is_regular_file(overlay, ec)) return overlay.string();
  }
  std::filesystem::path authored = std::filesystem::path(dataRoot_) / relativePath;
  if (!builtRoot_.empty() && !std::filesystem::is_regular_file(authored, ec)) {
    std::filesystem::path built = std::filesystem::path(builtRoot_) / relativePath;
    if (std::filesystem::is_regular_file(built, ec)) return built.string();
  }
  return authored.string();
}

json TemplateLibrary::ReadDocument(std::string_view name, std::string& error) const {
  std::ifstream in(ResolveDataPath("templates/" + std::string(name) + ".json"), std::ios::binary);
  if (!in) {
    error = "template file not found";
    return json(json::value_t::discarded);
  }
  std::stringstream text;
  text << in.rdbuf();
  json document = json::parse(text.str(), nullptr, false);
  // Valid JSON that is not an object, such as [1, 2], is turned into the same discarded value as a
  // parse error, so callers need only one check.
  if (!document.is_discarded() && !document.is_object()) document = json(json::value_t::discarded);
  if (document.is_discarded()) error = "not a JSON object (malformed file); template left out";
  return document;
}

const Node* TemplateLibrary::Get(std::string_view name) {
  if (auto it = templates_.find(name); it != templates_.end()) return it->second;
  // A name that failed once is not read from disk again; AddFromJson is what clears it.
  if (failed_.contains(name)) return nullptr;
  const std::string file = "templates/" + std::string(name) + ".json";
  // A template enters templates_ only when its Build ends, so one still under way is caught here.
  // If A nests B and B nests A, the inner Get("A") returns nullptr, B gets an empty node in that
  // place, and both still finish. The name is not put in failed_, since its outer load is still
  // going on.
  if (std::find(loading_.begin(), loading_.end(), name) != loading_.end()) {
    DevLog::Error(file, "template refers to itself through its children; reference dropped");
    return nullptr;
  }
  std::string error;
  const json document = ReadDocument(name, error);
  if (document.is_discarded()) {
    DevLog::Error(file, error);
    failed_.emplace(name);
    return nullptr;
  }
  return Build(name, document);
}

namespace {
// Walks depth first in file order and keeps duplicates. Nested files are not opened, so only names
// written in this one document are gathered.
void CollectNestedNames(const json& object, std::vector<std::string>& names) {
  if (const json* nested = FieldReader::Member(object, "template"); nested != nullptr && nested->is_string()) {
    names.push_back(nested->get<std::string>());
  }
  const json* children = FieldReader::Member(object, "children");
  if (children == nullptr || !children->is_array()) return;
  for (const json& child : *children) {
    if (child.is_object()) CollectNestedNames(child, names);
  }
}
}  // namespace

std::vector<std::string> TemplateLibrary::NestedTemplateNames(std::string_view name) const {
  std::string error;
  const json document = ReadDocument(name, error);
  std::vector<std::string> names;
  if (!document.is_discarded()) CollectNestedNames(document, names);
  return names;
}

// The name is kept even when Get returns nullptr, so the reference still tells which template was
// asked for.
TemplateRef TemplateLibrary::Ref(std::string_view name) { return TemplateRef{std::string(name), Get(name)}; }

// Malformed text returns before AddFromJson, so an existing template of the same name stays in
// place.
const Node* TemplateLibrary::AddFromText(std::string_view name, std::string_view jsonText) {
  json document = json::parse(jsonText, nullptr, false);
  if (document.is_discarded() || !document.is_object()) {
    DevLog::Error(std::string(name), "not a JSON object (malformed text); template left out");
    return nullptr;
  }
  return AddFromJson(name, document);
}

const Node* TemplateLibrary::AddFromJson(std::string_view name, const json& document) {
  if (auto it = templates_.find(name); it != templates_.end()) {
    storage_.Destroy(*it->second);
    // The old entry must go before Build, whose emplace would otherwise leave the old root pointer
    // under this name.
    templates_.erase(it);
  }
  failed_.erase(std::string(name));
  return Build(name, document);
}

const Node* TemplateLibrary::Build(std::string_view name, const json& document) {
  loading_.emplace_back(name);
  ReadContext ctx("templates/" + std::string(name) + ".json", *this);
  Node& root = BuildNode(document, nullptr, ctx);
  ctx.root_ = &root;
  // Must come after BuildNode, because a path may name a node further on in the file, and before
  // the observer, which then sees references already filled in.
  ctx.ResolveDeferred();
  if (observer_) observer_(name, root);
  loading_.pop_back();
  templates_.emplace(std::string(name), &root);
  storage_.FlushDestroyed();
  return &root;
}

// Each value starts from what the node already has, so a copied template keeps its own name and
// placement wherever the object leaves a field out.
void TemplateLibrary::ReadPlacement(const json& object, Node& node, ReadContext& ctx) {
  std::string name = node.Name();
  if (ctx.Read(object, "name", name)) node.SetName(name);
  bool active = node.ActiveSelf();
  if (ctx.Read(object, "active", active)) node.SetActive(active);
  Vec3 position = node.LocalPosition();
  Quat rotation = node.LocalRotation();
  Vec3 scale = node.LocalScale();
  ctx.Read(object, "position", position, kOffsetRange);
  ctx.ReadEuler(object, "rotation", rotation);
  ctx.Read(object, "scale", scale, kSignedFactorRange);
  node.SetLocalPlacement(position, rotation, scale);
}

Node& TemplateLibrary::BuildNode(const json& object, Node* parent, ReadContext& ctx) {
  Node* node = nullptr;
  std::string nested;
  // This also holds for the top object of a document, so a whole template can be a copy of another
  // with changes on top.
  if (ctx.Read(object, "template", nested)) {
    const Node* source = Get(nested);
    if (source != nullptr) {
      node = &storage_.Instantiate(*source, parent);
    } else {
      ctx.Error("template", "unknown template \"" + nested + "\"; an empty node stands in");
    }
  }
  if (node == nullptr) node = &storage_.CreateNode("", parent);
  // Only the first call, for the top node, finds this null. It is set before any component is read
  // so that TemplateRoot() is valid inside the readers.
  if (ctx.root_ == nullptr) ctx.root_ = node;
  ReadPlacement(object, *node, ctx);

  if (const json* components = FieldReader::Member(object, "components")) {
    if (!components->is_array()) {
      ctx.Error("components", "expected a list");
    } else {
      for (size_t i = 0; i < components->size(); ++i) {
        const json& entry = (*components)[i];
        ctx.PushPath("components[" + std::to_string(i) + "]");
        std::string type;
        // The is_object test comes first so that Read is never given an entry that is not an
        // object.
        if (!entry.is_object() || !ctx.Read(entry, "type", type)) {
          ctx.Error("type", "component without a type; skipped");
        } else if (const auto* reader = registry_.Find(type)) {
          // The context is shared by the whole recursion, so the current node is set again right
          // before each reader runs.
          ctx.current_ = node;
          node->AddComponent((*reader)(entry, ctx));
        } else {
          ctx.Error("type", "unknown component type \"" + type + "\"; skipped");
        }
        ctx.PopPath();
      }
    }
  }

  if (const json* children = FieldReader::Member(object, "children")) {
    if (!children->is_array()) {
      ctx.Error("children", "expected a list");
    } else {
      for (size_t i = 0; i < children->size(); ++i) {
        ctx.PushPath("children[" + std::to_string(i) + "]");
        if ((*children)[i].is_object()) {
          BuildNode((*children)[i], node, ctx);
        } else {
          ctx.Error("", "expected a node object; skipped");
        }
        ctx.PopPath();
      }
    }
  }
  return *node;
}

// ---- ReadContext ----

void ReadContext::Defer(std::string_view field, const std::string& path, std::function<bool(Node&)> resolve) {
  // The full path is worked out now because the path parts will have been popped by the time
  // ResolveDeferred logs.
  deferred_.push_back({std::string(field), path, PathOf(field), std::move(resolve)});
}

void ReadContext::ResolveDeferred() {
  for (auto& entry : deferred_) {
    Node* target = root_ != nullptr ? root_->Find(entry.path) : nullptr;
    if (target == nullptr) {
      DevLog::Error(File(), entry.where + ": no node at path \"" + entry.path + "\"; reference left empty");
      continue;
    }
    if (!entry.resolve(*target)) {
      DevLog::Error(File(), entry.where + ": node \"" + entry.path + "\" lacks the referenced component");
    }
  }
  deferred_.clear();
}

void ReadContext::ReadNodeRef(const json& object, std::string_view field, NodeRef& out) {
  std::string path;
  if (!Read(object, field, path)) return;
  // Captures out by reference, so the field must stay at the same address until ResolveDeferred
  // has run.
  Defer(field, path, [&out](Node& target) {
    out = NodeRef(&target);
    return true;
  });
}

void ReadContext::ReadNodeRefs(const json& object, std::string_view field, std::vector<NodeRef>& out) {
  std::vector<std::string> paths;
  if (!Read(object, field, paths)) return;
  // The list gets its full size before pointers to its slots are taken, as later growth could move
  // them. A path that finds no node leaves its slot empty, so indices still match the file.
  out.assign(paths.size(), NodeRef{});
  for (size_t i = 0; i < paths.size(); ++i) {
    NodeRef* slot = &out[i];
    Defer(std::string(field) + "[" + std::to_string(i) + "]", paths[i], [slot](Node& target) {
      *slot = NodeRef(&target);
      return true;
    });
  }
}

void ReadContext::ReadTemplate(const json& object, std::string_view field, TemplateRef& out) {
  std::string name;
  if (!Read(object, field, name)) return;
  // Resolved at once rather than deferred, so this may load another template in the middle of the
  // current build. A cycle through such a field ends at the loading_ check in Get.
  out = library_.Ref(name);
  if (!out) Error(field, "unknown template \"" + name + "\"");
}

void ReadContext::ReadTemplates(const json& object, std::string_view field, std::vector<TemplateRef>& out) {
  std::vector<std::string> names;
  if (!Read(object, field, names)) return;
  out.clear();
  // Unlike ReadNodeRefs, unknown entries are dropped and later ones move up: if "b" is unknown in
  // ["a", "b", "c"], "c" lands at index 1, while the log line names index 1 as written in the
  // file.
  for (size_t i = 0; i < names.size(); ++i) {
    TemplateRef ref = library_.Ref(names[i]);
    if (!ref) {
      Error(std::string(field) + "[" + std::to_string(i) + "]", "unknown template \"" + names[i] + "\"; left out");
      continue;
    }
    out.push_back(std::move(ref));
  }
}

}  // namespace gv
