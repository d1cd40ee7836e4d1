#pragma once

#include <string>

namespace gv {

class Node;

/// A reference to an authored template (a node tree under data/templates), by its name: the file's
/// path below data/templates without ".json", e.g. "course/pieces/rail_flat". Resolved when the
/// referring template is read; an empty reference has no node.
struct TemplateRef {
  std::string name;
  const Node* node = nullptr;

  const Node* Get() const { return node; }
  explicit operator bool() const { return node != nullptr; }
  bool operator==(const TemplateRef& o) const { return node == o.node && name == o.name; }
};

}  // namespace gv
