/*
 * Builds node trees from JSON, given as text or in files below a temporary data folder, and checks
 * both the result and the lines in DevLog. Field tables link JSON keys to members; the library
 * reads through them, and copying a template into a scene uses the same entries to remap
 * references. Bad content costs only the field, component or child concerned, while a file that
 * cannot be parsed or found gives null. The last tests cover which folder a file is taken from.
 * Each test starts with an empty log, since the log is static and outlives the fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/log/DevLog.h"
#include "core/scene/Scene.h"
#include "core/templates/FieldTable.h"
#include "core/templates/ReadContext.h"
#include "core/templates/TemplateLibrary.h"

namespace gv {
namespace {

/// A stop on a spinner's path: a record with a reference of its own.
struct Waypoint {
  NodeRef at;
  float wait = 0.0f;
  // A local static is built on the first call and lives until the program ends, so the returned
  // reference stays valid.
  static const FieldTable<Waypoint>& Fields() {
    static const FieldTable<Waypoint> table{Field("at", &Waypoint::at), Field("wait", &Waypoint::wait)};
    return table;
  }
};

// Has one field of each kind the tests read: number, vector, text, node, template, component and a
// list of records. The initial values matter, because a field that cannot be read keeps them: 1
// for speed, up for axis.
class Spinner final : public ComponentOf<Spinner> {
 public:
  static constexpr std::string_view kTypeName = "Spinner";
  static const FieldTable<Spinner>& Fields() {
    // Only speed has a range, so it is the one field here whose value is clamped to limits of its
    // own.
    static const FieldTable<Spinner> table{
        Field("speed", &Spinner::speed, Range{0, 100}), Field("axis", &Spinner::axis),
        Field("label", &Spinner::label),                Field("pivot", &Spinner::pivot),
        Field("spawn", &Spinner::spawn),                Field("partner", &Spinner::partner),
        Field("waypoints", &Spinner::waypoints),
    };
    return table;
  }
  float speed = 1.0f;
  Vec3 axis = Vec3::Up();
  std::string label = "none";
  NodeRef pivot;
  TemplateRef spawn;
  CompRef<Spinner> partner;
  std::vector<Waypoint> waypoints;
  int turns = 0;  ///< not authored
};

class TemplateLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DevLog::Clear();
    // Without this the type would be unknown to the library, and its components would be logged
    // and left out as Teleporter is further down.
    registry.Register<Spinner>();
    dir = std::filesystem::temp_directory_path() / ("gv_templates_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "templates");
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // The name has no extension and may contain folders, as in pieces/post, so the parent folders
  // are created first.
  void WriteFile(const std::string& name, const std::string& text) {
    std::filesystem::create_directories((dir / "templates" / name).parent_path());
    std::ofstream(dir / "templates" / (name + ".json")) << text;
  }

  ComponentRegistry registry;
  std::filesystem::path dir;
};

TEST_F(TemplateLibraryTest, BuildsNodesComponentsAndForwardReferences) {
  TemplateLibrary library(registry, dir.string());
  // The pivot names a node that appears later in the text, so the path can be resolved only once
  // the children exist. The single number given as scale stands for all three axes.
  const Node* root = library.AddFromText("ramp", R"({
    "name": "Ramp", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": 2,
    "components": [{"type": "Spinner", "speed": 4.5, "axis": [1, 0, 0], "pivot": "Art/Pivot"}],
    "children": [{"name": "Art", "children": [{"name": "Pivot", "active": false}]}]
  })");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->Name(), "Ramp");
  EXPECT_EQ(root->LocalScale(), Vec3(2, 2, 2));
  const Spinner* spinner = root->GetComponent<Spinner>();
  ASSERT_NE(spinner, nullptr);
  EXPECT_FLOAT_EQ(spinner->speed, 4.5f);
  EXPECT_EQ(spinner->axis, Vec3(1, 0, 0));
  EXPECT_EQ(spinner->pivot.Get(), root->Find("Art/Pivot"));
  EXPECT_FALSE(root->Find("Art/Pivot")->ActiveSelf());
  // Correct content must leave no line at all, so even a harmless extra warning would fail here.
  EXPECT_EQ(DevLog::Count(), 0u);

  Scene game;
  Node& copy = game.Instantiate(*root);
  EXPECT_EQ(copy.GetComponent<Spinner>()->pivot.Get(), copy.Find("Art/Pivot"));
}

TEST_F(TemplateLibraryTest, EveryReferenceInAFieldTableIsRemappedIntoTheCopy) {
  // Node and component references, and those inside records, all come from the one table: none
  // can be read but left pointing into the template.
  TemplateLibrary library(registry, dir.string());
  // Partner gives the path of a node, but the field refers to a component, so it resolves to the
  // Spinner on Moon. The second waypoint leaves out wait, which is allowed and logs nothing.
  const Node* root = library.AddFromText("orbit", R"({
    "name": "Orbit",
    "components": [{"type": "Spinner", "pivot": "Hub", "partner": "Moon",
                    "waypoints": [{"at": "Hub", "wait": 2}, {"at": "Moon"}]}],
    "children": [{"name": "Hub"}, {"name": "Moon", "components": [{"type": "Spinner"}]}]
  })");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(DevLog::Count(), 0u);
  const Spinner& authored = *root->GetComponent<Spinner>();
  ASSERT_EQ(authored.waypoints.size(), 2u);
  EXPECT_FLOAT_EQ(authored.waypoints[0].wait, 2.0f);

  Scene game;
  Node& copy = game.Instantiate(*root);
  const Spinner& copied = *copy.GetComponent<Spinner>();
  EXPECT_EQ(copied.pivot.Get(), copy.FindChild("Hub"));
  EXPECT_EQ(copied.partner.Get(), copy.FindChild("Moon")->GetComponent<Spinner>());
  // These references sit inside records in a list, so the remapping has to go through the list and
  // into each record's own table.
  EXPECT_EQ(copied.waypoints[0].at.Get(), copy.FindChild("Hub"));
  EXPECT_EQ(copied.waypoints[1].at.Get(), copy.FindChild("Moon"));

  EXPECT_EQ(Spinner::Fields().NameOf(&Spinner::waypoints), "waypoints");
  // A member missing from the table has no name, and the lookup answers with an empty one.
  EXPECT_EQ(Spinner::Fields().NameOf(&Spinner::turns), "");
}

TEST_F(TemplateLibraryTest, NumbersOutsideTheirRangeAreClampedAndAbsurdOnesAreRefused) {
  struct Case {
    const char* fields;
    float speed;
    Vec3 axis;
    const char* logged;
  };
  // There are two outcomes. A usable number outside the range moves to the nearer limit, so 250
  // becomes 100 and -0.5 becomes 0. A value refused outright leaves the default, so 1e39 gives
  // speed 1, and one bad element gives up the whole axis.
  const Case cases[] = {
      {R"("speed": 250)", 100.0f, Vec3::Up(), "components[0].speed: 250 is outside 0 ... 100; clamped to 100"},
      {R"("speed": -0.5)", 0.0f, Vec3::Up(), "components[0].speed: -0.5 is outside 0 ... 100; clamped to 0"},
      // 1e39 is a fine double but beyond any float: narrowing it would make an infinity.
      {R"("speed": 1e39)", 1.0f, Vec3::Up(), "components[0].speed: expected a number within the range of a float"},
      // A fine float, but no authored number is that large, range or not.
      {R"("axis": [0, 2e7, 0])", 1.0f, Vec3::Up(), "components[0].axis: expected [x, y, z]"},
      {R"("axis": [0, 1e300, 0])", 1.0f, Vec3::Up(), "components[0].axis: expected [x, y, z]"},
      {R"("axis": -1e39)", 1.0f, Vec3::Up(), "components[0].axis: expected [x, y, z]"},
  };
  TemplateLibrary library(registry, dir.string());
  for (const Case& c : cases) {
    // Several cases expect the same message, so a line left from the previous one could let the
    // next pass wrongly.
    DevLog::Clear();
    const std::string text =
        std::string(R"({"name": "S", "components": [{"type": "Spinner", )") + c.fields + "}]}";
    // The same name is added on each pass, and the node returned must come from the new text, not
    // from the earlier one.
    const Node* node = library.AddFromText("spin", text);
    ASSERT_NE(node, nullptr);
    const Spinner& spinner = *node->GetComponent<Spinner>();
    EXPECT_EQ(spinner.speed, c.speed) << c.fields;
    EXPECT_EQ(spinner.axis, c.axis) << c.fields;
    EXPECT_TRUE(DevLog::Contains(c.logged)) << c.fields;
  }
}

TEST_F(TemplateLibraryTest, NodePlacementsStayWithinTheCourse) {
  struct Case {
    const char* placement;
    Vec3 position;
    const char* logged;
  };
  // A coordinate that is merely too far is clamped on its own axis, 20000 to 10000, while 1e30
  // makes the whole position unreadable. The rotation and scale rows are checked through their log
  // lines; their position just stays at its default. A single scale number is reported as element
  // 0.
  const Case cases[] = {
      {R"("position": [0, 20000, 0])", {0, 10000, 0}, "position[1]: 20000 is outside -10000 ... 10000; clamped to 10000"},
      {R"("position": [1e30, 0, 0])", {}, "position: expected [x, y, z]"},
      {R"("rotation": [0, 5000, 0])", {}, "rotation[1]: 5000 is outside -3600 ... 3600; clamped to 3600"},
      {R"("scale": -500)", {}, "scale[0]: -500 is outside -100 ... 100; clamped to -100"},
  };
  TemplateLibrary library(registry, dir.string());
  for (const Case& c : cases) {
    DevLog::Clear();
    const Node* node = library.AddFromText("placed", std::string(R"({"name": "P", )") + c.placement + "}");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->LocalPosition(), c.position) << c.placement;
    EXPECT_TRUE(DevLog::Contains(std::string("templates/placed.json: ") + c.logged)) << c.placement;
  }
}

TEST_F(TemplateLibraryTest, NestedTemplatesAndTemplateReferencesLoadFromFiles) {
  WriteFile("pieces/post", R"({"name": "Post", "components": [{"type": "Spinner", "label": "post"}]})");
  // Each child copies the post and then overrides name and position, while the component with its
  // label comes from the post's own file.
  WriteFile("pieces/fence", R"({"name": "Fence",
    "components": [{"type": "Spinner", "spawn": "pieces/post"}],
    "children": [{"template": "pieces/post", "name": "Left", "position": [-1, 0, 0]},
                 {"template": "pieces/post", "name": "Right", "position": [1, 0, 0]}]})");
  TemplateLibrary library(registry, dir.string());
  const Node* fence = library.Get("pieces/fence");
  ASSERT_NE(fence, nullptr);
  EXPECT_EQ(fence->FindChild("Right")->GetComponent<Spinner>()->label, "post");
  EXPECT_EQ(fence->FindChild("Left")->LocalPosition(), Vec3(-1, 0, 0));
  // Comparing addresses shows that the reference and a later Get share one loaded template rather
  // than two copies of it.
  EXPECT_EQ(fence->GetComponent<Spinner>()->spawn.Get(), library.Get("pieces/post"));
}

TEST_F(TemplateLibraryTest, BadContentIsLoggedWithFileAndFieldAndFallsBack) {
  WriteFile("broken", "{ this is not json");
  WriteFile("fields", R"({"name": "F",
    "components": [{"type": "Spinner", "speed": "fast", "axis": [1, 2]},
                   {"type": "Teleporter"},
                   {"type": "Spinner", "pivot": "Nowhere", "spawn": "missing/thing"}],
    "children": [{"template": "missing/child"}, 5]})");
  TemplateLibrary library(registry, dir.string());

  // Neither a broken nor a missing file stops the library; it goes on to load the next template.
  EXPECT_EQ(library.Get("broken"), nullptr);
  EXPECT_TRUE(DevLog::Contains("templates/broken.json"));
  EXPECT_EQ(library.Get("not/there"), nullptr);
  EXPECT_TRUE(DevLog::Contains("templates/not/there.json: template file not found"));

  const Node* node = library.Get("fields");
  ASSERT_NE(node, nullptr);
  const auto spinners = node->GetComponentsInChildren<Spinner>();
  // Three components are listed, but the unknown Teleporter is dropped, so the second Spinner
  // found is components[2] of the file. The log lines below count by position in the file, not by
  // what was built.
  ASSERT_EQ(spinners.size(), 2u);
  EXPECT_FLOAT_EQ(spinners[0]->speed, 1.0f);  // default kept
  EXPECT_EQ(spinners[0]->axis, Vec3::Up());
  // An unresolved path or template leaves the reference unset, and the component itself is kept.
  EXPECT_FALSE(spinners[1]->pivot.IsSet());
  EXPECT_FALSE(spinners[1]->spawn);
  EXPECT_TRUE(DevLog::Contains("templates/fields.json: components[0].speed: expected a number"));
  EXPECT_TRUE(DevLog::Contains("templates/fields.json: components[0].axis"));
  EXPECT_TRUE(DevLog::Contains("components[1].type: unknown component type \"Teleporter\""));
  EXPECT_TRUE(DevLog::Contains("components[2].pivot: no node at path \"Nowhere\""));
  EXPECT_TRUE(DevLog::Contains("children[0].template: unknown template \"missing/child\""));
  EXPECT_TRUE(DevLog::Contains("children[1]: expected a node object"));
}

TEST_F(TemplateLibraryTest, ASelfReferencingTemplateIsCutOff) {
  // Expanding this without a limit would never end. The outer node still loads with one child, and
  // the cut is logged.
  WriteFile("loop", R"({"name": "Loop", "children": [{"template": "loop"}]})");
  TemplateLibrary library(registry, dir.string());
  const Node* loop = library.Get("loop");
  ASSERT_NE(loop, nullptr);
  EXPECT_EQ(loop->ChildCount(), 1u);
  EXPECT_TRUE(DevLog::Contains("refers to itself"));
}

TEST_F(TemplateLibraryTest, OverlayFilesReplaceDataFiles) {
  WriteFile("tile", R"({"name": "Original"})");
  const auto overlay = dir / "overlay";
  // The overlay mirrors the layout of the data folder, so a file replaces the one at the same
  // relative path.
  std::filesystem::create_directories(overlay / "templates");
  std::ofstream(overlay / "templates" / "tile.json") << R"({"name": "Replaced"})";
  TemplateLibrary library(registry, dir.string(), overlay.string());
  EXPECT_EQ(library.Get("tile")->Name(), "Replaced");
}

TEST_F(TemplateLibraryTest, BuiltContentIsFoundWhereTheDataFolderHasNoSuchFile) {
  const auto overlay = dir / "overlay", built = dir / "built";
  for (const auto& root : {dir, overlay, built}) std::filesystem::create_directories(root / "ui");
  std::ofstream(dir / "ui" / "authored.json") << "{}";
  // Present in both the data and the built folder, so it shows that authored files win over built
  // ones.
  std::ofstream(built / "ui" / "authored.json") << "{}";
  std::ofstream(built / "ui" / "sheet.json") << "{}";
  std::ofstream(built / "ui" / "replaced.json") << "{}";
  // Lies in the overlay and the built folder but not in the data folder; the overlay must win.
  std::ofstream(overlay / "ui" / "replaced.json") << "{}";
  TemplateLibrary library(registry, dir.string(), overlay.string(), built.string());
  EXPECT_EQ(library.ResolveDataPath("ui/authored.json"), (dir / "ui" / "authored.json").string());
  EXPECT_EQ(library.ResolveDataPath("ui/sheet.json"), (built / "ui" / "sheet.json").string());
  EXPECT_EQ(library.ResolveDataPath("ui/replaced.json"), (overlay / "ui" / "replaced.json").string());
  EXPECT_EQ(library.ResolveDataPath("ui/missing.json"), (dir / "ui" / "missing.json").string())
      << "a file found nowhere is named in the data folder, where it was expected";
}

}  // namespace
}  // namespace gv
