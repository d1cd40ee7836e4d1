#pragma once

#include <string>
#include <vector>

#include "core/scene/Component.h"
#include "core/scene/Node.h"
#include "run/control/RunCourse.h"

namespace gv::test {

/// A course for tests: whatever geometry hangs under its node, shifted with the scene. Every
/// rebuild puts the geometry back where it was authored; each call is recorded.
class TestCourse final : public ComponentOf<TestCourse>, public RunCourse {
 public:
  static constexpr std::string_view kTypeName = "TestCourse";

  void LoadWorld() override { Rebuild("LoadWorld"); }
  void ResetSetup() override { Rebuild("ResetSetup"); }
  void ReviveSetup() override { Rebuild("ReviveSetup"); }
  void PlaceHeadstartSetup() override { Rebuild("PlaceHeadstartSetup"); }
  void MoveTiles(const Vec3& amount) override {
    GetNode().Translate(amount);
    shifted += amount;
  }
  int ActiveTileCount() const override { return static_cast<int>(GetNode().ChildCount()); }

  int Count(const std::string& call) const {
    int n = 0;
    for (const auto& c : calls) n += c == call ? 1 : 0;
    return n;
  }

  std::vector<std::string> calls;
  Vec3 shifted;  ///< sum of every shift since the last rebuild

 private:
  void Rebuild(const char* call) {
    calls.emplace_back(call);
    GetNode().SetLocalPosition(Vec3::Zero());
    shifted = Vec3::Zero();
  }
};

}  // namespace gv::test
