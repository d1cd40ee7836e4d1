#pragma once

#include <memory>
#include <optional>

#include "core/animation/ParameterKey.h"
#include "core/math/Vec3.h"
#include "core/scene/Refs.h"
#include "core/templates/FieldTable.h"
#include "run/tuning/TuningEnums.h"

namespace gv {

class Animator;
class AnimatorController;
class CharacterVariation;
class Node;
class Ragdoll;

/// The character and board of a skater as the simulation drives them: every animation parameter
/// goes to the character's state machine and then to the board's, and both fall as rag dolls
/// when the skater crashes. The models are copies of the catalogue's gameplay templates of the
/// chosen skater and board, made under the two roots; a model without a state machine is simply
/// not animated, and one without rag-doll parts does not fall.
///
/// Model layout: a skater's gameplay template holds the rigged body as its first child, which
/// carries the Animator and the Ragdoll (bone paths "Hips/Spine/Chest/..."), and a
/// CharacterVariation anywhere in it. A board's gameplay template carries its Animator and
/// Ragdoll on its root (bone path "Deck").
class PlayerAnimations {
 public:
  /// Given to the loaded models' state machines; empty keeps the controller the template has.
  std::shared_ptr<const AnimatorController> characterAnimatorController;
  std::shared_ptr<const AnimatorController> boardAnimatorController;
  NodeRef characterRoot;  ///< parent of the character model
  NodeRef boardRoot;      ///< parent of the board model
  // Found in the loaded models.
  CompRef<Animator> characterAnimator;
  CompRef<Animator> boardAnimator;
  CompRef<CharacterVariation> characterVariation;
  CompRef<Ragdoll> characterRagdoll;
  CompRef<Ragdoll> boardRagdoll;

  /// The roots and state machines, written on the skater's template entry.
  static const FieldTable<PlayerAnimations>& Fields();
  /// The parts found in the loaded models are not authored, but a skater copied after loading
  /// must drive its own copies of them.
  void VisitLoadedRefs(RefVisitor& visitor);

  /// The last skater and board handed to a rival at random, so the next rival differs. Shared
  /// by every skater of the game; back to Bear and B1 when the engine is torn down.
  static SkaterType LastRandomSkaterType();
  static BoardType LastRandomBoardType();
  /// The rivals' picks start again from Bear and B1: every course does, so that the rivals a
  /// course brings depend on its seed alone, not on how many were drawn before it.
  static void ForgetRandomPicks();

  /// The saved skater (or Default when the catalogue lacks it), in the saved colour.
  void LoadCharacter();
  /// A skater drawn from the catalogue for a rival: never the last one drawn, never the player's.
  void LoadCharacterRandom();
  /// The saved board (or the catalogue's first).
  void LoadBoard();
  /// A board drawn from the catalogue for a rival: never the last one drawn.
  void LoadBoardRandom();

  void SetAnimatorBool(ParameterKey name, bool value);
  void SetAnimatorInteger(ParameterKey name, int value);
  void SetAnimatorFloat(ParameterKey name, float value);
  void SetAnimatorTrigger(ParameterKey name);
  void ResetAnimatorTrigger(ParameterKey name);
  /// 0 holds both state machines (the run's pause), 1 plays them.
  void SetPlaybackSpeed(float speed);

  /// The character and board fall as rag dolls thrown with velocity (units/s); their state
  /// machines stop driving them until DisableRagdoll.
  void EnableRagdoll(const Vec3& velocity);
  void DisableRagdoll();
  /// The skater lies as a rag doll (whether or not its models have rag-doll bodies).
  bool IsRagdollActive() const { return isRagdollActive_; }
  /// Shifts both fallen rag dolls by offset (a scene shift).
  void MoveRagdolls(const Vec3& offset);
  /// World position of the first body of the character's rag doll; none without one.
  std::optional<Vec3> RagdollRootPosition() const;

 private:
  void LoadCharacterOf(SkaterType type);
  void LoadBoardOf(BoardType type);
  /// Replaces the model under root by a copy of prefab placed at the root; nullptr (logged)
  /// when there is no root or no template.
  static Node* ReplaceModel(const NodeRef& root, const TemplateRef& prefab, std::string_view what);

  template <typename Apply>
  void ForBoth(Apply apply);

  template <typename Apply>
  void ForBothRagdolls(Apply apply);

  bool isRagdollActive_ = false;
};

}  // namespace gv
