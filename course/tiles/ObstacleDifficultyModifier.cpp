/*
 * Reads difficulty modifiers from authored data and applies them to their root nodes. Fields()
 * sends the type through ReadModifierType, which takes a number or a name; Apply() then gets a
 * value from ValueAt() and writes it to one axis of the root's local position or scale. The value
 * replaces the old one instead of adding to it, so applying the same difficulty twice changes
 * nothing further.
 */
#include "course/tiles/ObstacleDifficultyModifier.h"

#include "core/math/MathUtil.h"
#include "core/scene/Node.h"
#include "core/templates/TunedRanges.h"

namespace gv {

namespace {

// A name's position here is its enum value, so the order must match ModifierType; the list's size
// also bounds numeric types.
const std::vector<std::string_view> kModifierNames{"ZLocation", "ZSizeNear", "XScale", "ThreeLaneSwap"};

/// A modifier whose type is missing, unknown or outside the four values keeps that value and so
/// changes nothing, rather than quietly becoming a ZLocation modifier.
void ReadModifierType(const nlohmann::json& e, std::string_view field, ModifierType& out, ReadContext& ctx) {
  // Starts out of range, so a read that leaves it untouched ends in the error below.
  int raw = -1;
  const nlohmann::json* value = FieldReader::Member(e, field);
  if (value != nullptr && value->is_number_integer()) {
    ctx.Read(e, field, raw);
  } else {
    ModifierType named = static_cast<ModifierType>(-1);
    ctx.ReadEnum(e, field, named, kModifierNames);
    raw = static_cast<int>(named);
  }
  if (raw < 0 || raw >= static_cast<int>(kModifierNames.size())) {
    ctx.Error(field, "not a modifier type; the modifier changes nothing");
  }
  // An enum class is stored as int by default, so an out-of-range number survives this cast and
  // reaches the default case in Apply().
  out = static_cast<ModifierType>(raw);
}

}  // namespace

const FieldTable<ObstacleDifficultyModifier>& ObstacleDifficultyModifier::Fields() {
  static const FieldTable<ObstacleDifficultyModifier> table{
      Field("type", &ObstacleDifficultyModifier::type, ReadModifierType),
      Field("root", &ObstacleDifficultyModifier::root),
      Field("start", &ObstacleDifficultyModifier::start, kOffsetRange),
      Field("end", &ObstacleDifficultyModifier::end, kOffsetRange),
      Field("scaleFactor", &ObstacleDifficultyModifier::scaleFactor),
      Field("allRoots", &ObstacleDifficultyModifier::allRoots),
  };
  return table;
}

// With start 4 and end 10, difficulty 0.5 gives 7, while 2 is clamped to 1 and gives 10.
float ObstacleDifficultyModifier::ValueAt(float difficulty) const {
  return start + Clamp01(difficulty) * (end - start);
}

void ObstacleDifficultyModifier::Apply(float difficulty) const {
  Node* node = root.Get();
  if (node == nullptr) return;
  const float v = ValueAt(difficulty);
  switch (type) {
    case ModifierType::ZLocation: {
      Vec3 p = node->LocalPosition();
      p.z = v;
      node->SetLocalPosition(p);
      break;
    }
    case ModifierType::ZSizeNear: {
      Vec3 s = node->LocalScale();
      // Here v is a size: with an authored size of 4, scaleFactor is 0.25, and a v of 6 gives
      // scale 1.5.
      s.z = scaleFactor * v;
      node->SetLocalScale(s);
      break;
    }
    case ModifierType::XScale: {
      Vec3 s = node->LocalScale();
      s.x = scaleFactor * v;
      node->SetLocalScale(s);
      break;
    }
    case ModifierType::ThreeLaneSwap:
    default:
      break;
  }
}

}  // namespace gv
