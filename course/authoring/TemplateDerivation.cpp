/*
 * Rewrites a template's JSON so that fields which follow from the rest of the template agree with
 * it. DeriveTemplate builds the template in the library, then a Deriver walks the JSON and the
 * built nodes in step, measuring and searching the nodes but writing only to the JSON. Each
 * component entry is sent to the routine for its type, and whatever cannot be matched or derived
 * goes into a shared problem list instead of stopping the run. FormatTemplateJson is a separate
 * step that turns the finished document into text.
 */
#include "course/authoring/TemplateDerivation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/math/MathUtil.h"
#include "core/math/Trig.h"
#include "core/physics/BoxVolume.h"
#include "core/templates/TemplateLibrary.h"
#include "course/pieces/Loop.h"
#include "course/pieces/QuarterPipe.h"
#include "course/pieces/SidewaysLoop.h"
#include "course/tiles/CoinArcPattern.h"
#include "course/tiles/CoinLinePattern.h"
#include "course/tiles/CPUCheckpoint.h"
#include "course/tiles/CPUCommandMarker.h"
#include "course/tiles/CPUMarker.h"
#include "course/tiles/EnvironmentTile.h"
#include "course/tiles/ObstacleBlock.h"

namespace gv {

namespace {

// Files keep the order their authors gave the keys in.
using json = nlohmann::ordered_json;

/// Nine significant digits: a float survives the trip through the file unchanged.
double Tidy(float value) {
  // Widening 0.1f directly would put 0.10000000149011612 in the file; going through text gives
  // 0.100000001, which still reads back as the same float.
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  return std::strtod(text, nullptr);
}

// Holds references to the root and to the caller's problem list, so both must outlive it. Paths
// are written relative to this root.
class Deriver {
 public:
  Deriver(Node& root, std::vector<std::string>& problems) : root_(root), problems_(problems) {}

  /// Walks the document and the tree built from it side by side. A node made from a nested
  /// template starts with that template's components and children; the document's own entries
  /// follow them.
  void Walk(json& object, Node& node) {
    json* components = FindArray(object, "components");
    if (components != nullptr) {
      const auto& built = node.Components();
      // More built components than entries is normal for a nested template. Fewer means an entry
      // was dropped, so the pairing below would be off; the node is left as written and its
      // children are not visited.
      if (built.size() < components->size()) {
        Problem(node, "some components could not be read; fix the file's errors first");
        return;
      }
      // Entries pair with the tail of the built list. With 5 built components and 2 entries the
      // offset is 3, so entry 0 belongs to built[3] and entry 1 to built[4].
      const size_t offset = built.size() - components->size();
      for (size_t i = 0; i < components->size(); ++i) Derive((*components)[i], *built[offset + i]);
    }
    json* children = FindArray(object, "children");
    if (children != nullptr) {
      if (node.ChildCount() < children->size()) {
        Problem(node, "some children could not be read");
        return;
      }
      // Same tail pairing as for components: children from a nested template come first and are
      // skipped, since they have no entry in this document.
      const size_t offset = node.ChildCount() - children->size();
      for (size_t i = 0; i < children->size(); ++i) Walk((*children)[i], *node.Child(offset + i));
    }
  }

 private:
  static json* FindArray(json& object, std::string_view field) {
    auto it = object.find(field);
    return it != object.end() && it->is_array() ? &*it : nullptr;
  }
  /// The entry's value of a component's or record's field, under the name its field table gives it.
  template <typename T, typename M>
  static json& FieldOf(json& entry, M T::*member) {
    // Indexing adds the key at the end of the entry when it is absent and otherwise keeps its
    // place, so authored key order survives. Adding a key can move the entry's other values in
    // memory, so don't hold a reference to one across this call.
    return entry[std::string(T::Fields().NameOf(member))];
  }

  void Problem(const Node& node, const std::string& what) {
    std::string line = "node \"";
    line += PathOf(node);
    line += "\": ";
    line += what;
    problems_.push_back(std::move(line));
  }

  /// Path of a node from the template's root, as references are written ("" is the root).
  std::string PathOf(const Node& node) const {
    std::string path;
    // Climbs from the node towards the root, putting each name in front: a node C under B under
    // the root gives "B/C".
    for (const Node* n = &node; n != nullptr && n != &root_; n = n->Parent()) {
      path = path.empty() ? n->Name() : n->Name() + "/" + path;
    }
    return path;
  }
  /// The path, checked to lead back to the node (sibling names along it must be unique).
  json Ref(const Node& node) {
    const std::string path = PathOf(node);
    // The path is looked up again because a lookup by name can land on a different node with the
    // same path. The path is still written, with the problem recorded beside it.
    if (root_.Find(path) != &node) Problem(node, "another node of the same name comes first on its path; rename one");
    return path;
  }
  template <typename T>
  json Refs(const std::vector<T*>& components) {
    json out = json::array();
    for (const T* c : components) out.push_back(Ref(c->GetNode()));
    return out;
  }

  void Derive(json& entry, Component& component) {
    // Guards the pairing made in Walk: an entry whose type differs from the built component would
    // receive another component's values.
    if (!entry.is_object() || entry.value("type", std::string()) != component.TypeName()) {
      Problem(component.GetNode(), "component entries do not match what was built");
      return;
    }
    if (auto* tile = dynamic_cast<EnvironmentTile*>(&component)) DeriveTile(entry, *tile);
    if (auto* block = dynamic_cast<ObstacleBlock*>(&component)) DeriveBlock(entry, *block);
    if (auto* pipe = dynamic_cast<QuarterPipe*>(&component)) DerivePipe(entry, *pipe);
    if (auto* loop = dynamic_cast<Loop*>(&component)) DeriveLoop(entry, *loop);
    if (auto* loop = dynamic_cast<SidewaysLoop*>(&component)) DeriveLoop(entry, *loop);
    if (dynamic_cast<CoinLinePattern*>(&component) != nullptr) {
      DeriveSpacing(entry, CoinLinePattern::Fields().NameOf(&CoinLinePattern::spacing));
    }
    if (dynamic_cast<CoinArcPattern*>(&component) != nullptr) {
      DeriveSpacing(entry, CoinArcPattern::Fields().NameOf(&CoinArcPattern::spacing));
    }
  }

  // Lists the children of the tile's child node called `group`. A tile without that node gets an
  // empty array, which replaces whatever list the file had.
  json GroupChildren(const Node& tileNode, const char* group) {
    json out = json::array();
    if (const Node* holder = tileNode.FindChild(group)) {
      for (const Node* child : holder->Children()) out.push_back(Ref(*child));
    }
    return out;
  }

  void DeriveTile(json& entry, EnvironmentTile& tile) {
    const Node& node = tile.GetNode();
    FieldOf(entry, &EnvironmentTile::powerups) = GroupChildren(node, "_Powerups_");
    FieldOf(entry, &EnvironmentTile::dailyChallenge) = GroupChildren(node, "_Daily_");
    FieldOf(entry, &EnvironmentTile::coinLines) = GroupChildren(node, "_Coins_");

    std::vector<CPUCheckpoint*> checkpoints = node.GetComponentsInChildren<CPUCheckpoint>();
    std::stable_sort(checkpoints.begin(), checkpoints.end(), [](const CPUCheckpoint* a, const CPUCheckpoint* b) {
      // Compares rounded z, so checkpoints at 9.6 and 10.4 both count as 10 and the stable sort
      // keeps them in the order they were found.
      return RoundHalfEven(a->GetNode().LocalPosition().z) < RoundHalfEven(b->GetNode().LocalPosition().z);
    });
    FieldOf(entry, &EnvironmentTile::cpuCheckpoints) = Refs(checkpoints);
    FieldOf(entry, &EnvironmentTile::cpuMarkers) = Refs(node.GetComponentsInChildren<CPUMarker>());
    FieldOf(entry, &EnvironmentTile::cpuCommands) = Refs(node.GetComponentsInChildren<CPUCommandMarker>());

    // Looked up only after the writes above, because those may add keys to the entry and leave an
    // earlier pointer dangling.
    json* modifiers = FindArray(entry, EnvironmentTile::Fields().NameOf(&EnvironmentTile::modifiers));
    // Entries and built modifiers pair by index, and the loop stops at the shorter of the two
    // lists.
    for (size_t i = 0; modifiers != nullptr && i < modifiers->size() && i < tile.modifiers.size(); ++i) {
      DeriveModifier((*modifiers)[i], tile.modifiers[i], node);
    }
  }

  void DeriveModifier(json& entry, const ObstacleDifficultyModifier& modifier, const Node& tileNode) {
    const Node* root = modifier.root.Get();
    if (root == nullptr) {
      Problem(tileNode, "a modifier has no root");
      return;
    }
    // Only these types have a start that can be measured; for others the authored values stay.
    switch (modifier.type) {
      case ModifierType::ZLocation:
        FieldOf(entry, &ObstacleDifficultyModifier::start) = Tidy(root->LocalPosition().z);
        break;
      case ModifierType::ZSizeNear:
      case ModifierType::XScale: {
        // The first box stands in for the first renderer until meshes exist.
        const BoxVolume* box = root->GetComponentInChildren<BoxVolume>(true);
        // With no box there is nothing to measure, so the authored start and factor remain and no
        // problem is reported.
        if (box == nullptr) break;
        const Vec3 size = box->WorldBounds().Size();
        const float extent = modifier.type == ModifierType::ZSizeNear ? size.z : size.x;
        // Stops the division below from dividing by zero; written as a negation so that NaN is
        // refused too.
        if (!(extent > 0.0f)) {
          Problem(*root, "the modifier's box has no size along its axis");
          break;
        }
        FieldOf(entry, &ObstacleDifficultyModifier::start) = Tidy(extent);
        // The factor is the inverse of the extent: a box 4 long gives start 4 and factor 0.25, so
        // factor times size is 1 at the start size.
        FieldOf(entry, &ObstacleDifficultyModifier::scaleFactor) = Tidy(1.0f / extent);
        break;
      }
      default:
        break;
    }
  }

  void DeriveBlock(json& entry, ObstacleBlock& block) {
    FieldOf(entry, &ObstacleBlock::variants) = Refs(block.GetNode().GetComponentsInChildren<ObstacleVariant>());
    json spawns = json::array();
    for (const Node* child : block.GetNode().Children()) {
      // Matches names that begin with "Spawn", such as "Spawn1" but not "ItemSpawn", among direct
      // children only.
      if (child->Name().rfind("Spawn", 0) == 0) spawns.push_back(Ref(*child));
    }
    FieldOf(entry, &ObstacleBlock::powerupSpawns) = spawns;
  }

  void DerivePipe(json& entry, const QuarterPipe& pipe) {
    const BoxVolume* own = pipe.GetNode().GetComponent<BoxVolume>();
    // A pipe without a box on its own node keeps its authored fields.
    if (own == nullptr) return;
    const Vec3 size = own->WorldBounds().Size();
    // Half the width serves as the radius. The square root below reduces to `a`, so the result is
    // a quarter of 2 * pi * a: width 4 gives a = 2 and about 3.14.
    const float a = size.x * 0.5f;
    FieldOf(entry, &QuarterPipe::quarterCollider) = Ref(pipe.GetNode());
    FieldOf(entry, &QuarterPipe::width) = Tidy(size.x);
    FieldOf(entry, &QuarterPipe::height) = Tidy(size.y);
    FieldOf(entry, &QuarterPipe::quarterCircumference) =
        Tidy(2.0f * static_cast<float>(trig::kPi) * std::sqrt((a * a + a * a) / 2.0f) / 4.0f);
  }

  template <typename AnyLoop>
  static void DeriveLoop(json& entry, const AnyLoop& loop) {
    if (const BoxVolume* box = loop.loopCollider.Get()) {
      // Takes the box's height as the loop's diameter: a height of 10 gives about 31.4. Without a
      // collider reference the authored value stays.
      FieldOf(entry, &AnyLoop::circumference) = Tidy(static_cast<float>(trig::kPi) * box->WorldBounds().Size().y);
    }
  }

  /// Coins closer than a unit apart would overlap; an absent spacing already reads as 1.
  static void DeriveSpacing(json& entry, std::string_view field) {
    const auto it = entry.find(field);
    // Raises a spacing of 0.5 to 1.0, while 1 or more and values that are not numbers are left
    // alone.
    if (it != entry.end() && it->is_number() && it->get<float>() < 1.0f) *it = 1.0;
  }

  Node& root_;
  std::vector<std::string>& problems_;
};

bool IsShortScalarArray(const json& value) {
  // Empty arrays count as short, and so do arrays of up to 8 plain values; a ninth value makes the
  // array spread over several lines.
  if (!value.is_array() || value.size() > 8) return false;
  return std::all_of(value.begin(), value.end(), [](const json& v) { return v.is_primitive(); });
}

bool IsFlat(const json& value) {
  if (value.is_primitive()) return true;
  if (IsShortScalarArray(value)) return true;
  if (value.is_object()) {
    // An object may hold plain values and short arrays, but an object nested inside it forces the
    // outer one onto several lines.
    return std::all_of(value.begin(), value.end(), [](const json& v) { return v.is_primitive() || IsShortScalarArray(v); });
  }
  return false;
}

void Format(const json& value, int depth, std::string& out) {
  const std::string single = value.dump();
  // The limit counts two columns of indent per level plus the compact text, before spaces are
  // added. At depth 3 that leaves 104 characters. Empty objects and arrays take this branch too.
  if (IsFlat(value) && single.size() + static_cast<size_t>(depth) * 2 <= 110) {
    // One line, with a space after each comma and colon as people write it.
    std::string spaced;
    bool inString = false;
    for (size_t i = 0; i < single.size(); ++i) {
      const char c = single[i];
      spaced += c;
      if (c == '"' && (i == 0 || single[i - 1] != '\\')) inString = !inString;
      if (!inString && (c == ',' || c == ':')) spaced += ' ';
    }
    out += spaced;
    return;
  }
  const std::string pad(static_cast<size_t>(depth + 1) * 2, ' ');
  const std::string closePad(static_cast<size_t>(depth) * 2, ' ');
  const bool isObject = value.is_object();
  out += isObject ? "{\n" : "[\n";
  size_t i = 0;
  for (auto it = value.begin(); it != value.end(); ++it, ++i) {
    out += pad;
    // Dumping the key as JSON gives it quotes and any escapes it needs.
    if (isObject) out += json(it.key()).dump() + ": ";
    Format(*it, depth + 1, out);
    // No comma after the last element, as JSON does not allow one.
    if (i + 1 < value.size()) out += ",";
    out += "\n";
  }
  out += closePad + (isObject ? "}" : "]");
}

}  // namespace

DerivedTemplate DeriveTemplate(TemplateLibrary& library, std::string_view name, const json& document) {
  DerivedTemplate result;
  result.document = document;
  // The library takes the plain json type, which doesn't keep key order, so the document is
  // converted through text. The ordered copy in the result is the one that gets edited.
  const Node* built = library.AddFromJson(name, nlohmann::json::parse(document.dump()));
  if (built == nullptr) {
    result.problems.push_back("the template could not be built");
    return result;
  }
  Deriver deriver(const_cast<Node&>(*built), result.problems);
  deriver.Walk(result.document, const_cast<Node&>(*built));
  // Compared after the walk, so a file whose derived fields already hold these values counts as
  // unchanged.
  result.changed = result.document != document;
  return result;
}

std::string FormatTemplateJson(const json& document) {
  std::string out;
  Format(document, 0, out);
  out += "\n";
  return out;
}

}  // namespace gv
