/*
 * Puts a character model and a board model under a skater's two roots and passes animation and
 * rag-doll commands on to both. A load picks a catalogue entry from the saved data or by a random
 * draw, swaps the model under the root, then looks up the new model's components and stores
 * references to them. The setters and rag-doll calls work through those references, so they do
 * nothing until a load has filled them in. The random draws share one record of the last picks
 * across skaters, which is what keeps consecutive rivals different.
 */
#include "run/skater/PlayerAnimations.h"

#include <algorithm>
#include <string>

#include "core/animation/AnimationSystem.h"
#include "core/animation/Animator.h"
#include "core/engine/SharedSlot.h"
#include "core/log/DevLog.h"
#include "core/physics/Ragdoll.h"
#include "core/random/Random.h"
#include "core/scene/Node.h"
#include "core/scene/Scene.h"
#include "persistence/GameData.h"
#include "progression/Boards.h"
#include "progression/Skaters.h"
#include "run/skater/CharacterVariation.h"
#include "run/tuning/ConstantsController.h"

namespace gv {

namespace {

/// The rivals' last random picks; reset with the engine so every game starts from Bear and B1.
struct RandomPicks {
  SkaterType skater = SkaterType::Bear;
  BoardType board = BoardType::B1;

  static RandomPicks& Get() {
    // The comma expression turns the registration into a static initialiser, so the reset callback
    // is registered once, on the first call. The callback goes through Get() again when it runs,
    // and so overwrites the same picks that callers read.
    static const bool registered = (detail::RegisterSharedReset([] { Get() = RandomPicks{}; }), true);
    (void)registered;
    static RandomPicks picks;
    return picks;
  }
};

/// Draws catalogue entries uniformly until one is allowed; the caller makes sure one is.
template <typename Item, typename Allowed>
const Item& DrawAllowed(const std::vector<Item>& items, const Allowed& allowed) {
  const Item* drawn = nullptr;
  // With no allowed entry this would loop forever, hence the none_of checks in both random
  // loaders. Rejected draws are repeated, so one pick can take several numbers from the shared
  // generator: with five entries and two barred, about 1.7 on average.
  while (drawn == nullptr || !allowed(*drawn)) {
    drawn = &items[static_cast<size_t>(Random::Shared().Range(static_cast<int>(items.size())))];
  }
  return *drawn;
}

// A null node or a missing component gives an empty reference. Assigning the result after a load
// therefore also clears a reference to the previous model's component when the new model has none.
template <typename T>
CompRef<T> On(const Node* node) {
  T* found = node != nullptr ? node->GetComponent<T>() : nullptr;
  return found != nullptr ? CompRef<T>(found) : CompRef<T>();
}

// Without saved data the skater falls back to Default, just as SavedBoard falls back to B1 and
// SavedColour to 0.
SkaterType SavedSkater() {
  const GameData* saved = GameData::Shared();
  return saved != nullptr ? Skaters::GetCharacterType(saved->SelectedCharacter.Value()) : SkaterType::Default;
}

BoardType SavedBoard() {
  const GameData* saved = GameData::Shared();
  return saved != nullptr ? Boards::GetBoardType(saved->SelectedBoard.Value()) : BoardType::B1;
}

int SavedColour() {
  const GameData* saved = GameData::Shared();
  return saved != nullptr ? saved->CharacterColor.Value() : 0;
}

void GiveController(const CompRef<Animator>& animator, const std::shared_ptr<const AnimatorController>& controller) {
  Animator* machine = animator.Get();
  if (machine != nullptr && controller != nullptr) machine->SetController(controller);
}

/// A state machine named by its file under animation/; skipped when the engine runs no animation
/// system, since nothing would play it.
void ReadAnimatorController(const nlohmann::json& object, std::string_view field,
                            std::shared_ptr<const AnimatorController>& out, ReadContext& ctx) {
  if (AnimationSystem* animation = AnimationSystem::Shared()) {
    animation->Library().ReadController(ctx, object, field, out);
  }
}

}  // namespace

const FieldTable<PlayerAnimations>& PlayerAnimations::Fields() {
  static const FieldTable<PlayerAnimations> table{
      Field("characterRoot", &PlayerAnimations::characterRoot),
      Field("boardRoot", &PlayerAnimations::boardRoot),
      Field("characterAnimatorController", &PlayerAnimations::characterAnimatorController, ReadAnimatorController),
      Field("boardAnimatorController", &PlayerAnimations::boardAnimatorController, ReadAnimatorController),
  };
  return table;
}

void PlayerAnimations::VisitLoadedRefs(RefVisitor& visitor) {
  visitor.Visit(characterAnimator);
  visitor.Visit(boardAnimator);
  visitor.Visit(characterVariation);
  visitor.Visit(characterRagdoll);
  visitor.Visit(boardRagdoll);
}

SkaterType PlayerAnimations::LastRandomSkaterType() { return RandomPicks::Get().skater; }
BoardType PlayerAnimations::LastRandomBoardType() { return RandomPicks::Get().board; }
void PlayerAnimations::ForgetRandomPicks() { RandomPicks::Get() = RandomPicks{}; }

// Both checks come before anything is destroyed, so a failed call leaves the old model in place
// and the caller's component references still match it.
Node* PlayerAnimations::ReplaceModel(const NodeRef& root, const TemplateRef& prefab, std::string_view what) {
  Node* parent = root.Get();
  if (parent == nullptr) {
    DevLog::Error(std::string(what), "the skater has no root for this model; nothing is loaded");
    return nullptr;
  }
  if (prefab.Get() == nullptr) {
    DevLog::Error(std::string(what), "the catalogue gives no gameplay template \"" + prefab.name + "\"; nothing is loaded");
    return nullptr;
  }
  Scene& scene = parent->GetScene();
  // The model is taken to be the root's first child; further children of the root are left alone.
  if (Node* old = parent->Child(0)) scene.Destroy(*old);
  Node& model = scene.Instantiate(*prefab.Get(), parent);
  // Overrides whatever placement the template's root was authored with, so the model sits exactly
  // at its parent.
  model.SetLocalPlacement(Vec3::Zero(), Quat::Identity(), Vec3::One());
  return &model;
}

void PlayerAnimations::LoadCharacter() { LoadCharacterOf(SavedSkater()); }

void PlayerAnimations::LoadCharacterRandom() {
  const std::vector<Skater>& items = ConstantsController::Shared().skaters.items;
  const SkaterType last = LastRandomSkaterType();
  const SkaterType players = SavedSkater();
  // Two types are barred at most. With the last pick at its initial Bear and another skater saved,
  // the first rival can be neither; if the player has Bear saved, Bear alone is barred.
  const auto allowed = [&](const Skater& s) { return s.type != last && s.type != players; };
  // Also true for an empty catalogue, so DrawAllowed never asks for an index into an empty list.
  // This fallback leaves the last pick unchanged.
  if (std::none_of(items.begin(), items.end(), allowed)) {
    DevLog::Error("LoadCharacterRandom", "the catalogue has no skater other than the last one and the player's; "
                                         "the player's skater is used");
    LoadCharacterOf(players);
    return;
  }
  const SkaterType drawn = DrawAllowed(items, allowed).type;
  RandomPicks::Get().skater = drawn;
  LoadCharacterOf(drawn);
}

void PlayerAnimations::LoadCharacterOf(SkaterType type) {
  const SkatersDataModule& catalogue = ConstantsController::Shared().skaters;
  const Skater* skater = catalogue.Find(type);
  if (skater == nullptr && !catalogue.items.empty()) {
    DevLog::Error("LoadCharacter", "no catalogue skater " + Skaters::GetID(type) + "; the first skater is used");
    // The first entry replaces an unknown type, and from here on skater->type, not the requested
    // type, names what is loaded.
    skater = &catalogue.items.front();
  }
  if (skater == nullptr) {
    DevLog::Error("LoadCharacter", "the catalogue has no skaters; the skater keeps the model it has");
    return;
  }
  Node* model = ReplaceModel(characterRoot, skater->gameplayPrefab, "skater " + Skaters::GetID(skater->type));
  // Returning before the references are reassigned keeps them on the model that is still there.
  if (model == nullptr) return;
  // The Animator and Ragdoll are looked up on the model's first child; a model without children
  // ends up with both references empty.
  const Node* rig = model->Child(0);
  characterAnimator = On<Animator>(rig);
  GiveController(characterAnimator, characterAnimatorController);
  characterRagdoll = On<Ragdoll>(rig);
  if (Ragdoll* ragdoll = characterRagdoll.Get()) ragdoll->Setup();
  CharacterVariation* variation = model->GetComponentInChildren<CharacterVariation>(true);
  characterVariation = variation != nullptr ? CompRef<CharacterVariation>(variation) : CompRef<CharacterVariation>();
  if (variation != nullptr) variation->ReloadTexture(SavedColour());
}

void PlayerAnimations::LoadBoard() { LoadBoardOf(SavedBoard()); }

void PlayerAnimations::LoadBoardRandom() {
  const std::vector<Board>& items = ConstantsController::Shared().boards.items;
  const BoardType last = LastRandomBoardType();
  // Unlike the skater draw, this does not bar the player's saved board, so a rival may ride the
  // same one.
  const auto allowed = [&](const Board& b) { return b.type != last; };
  if (std::none_of(items.begin(), items.end(), allowed)) {
    DevLog::Error("LoadBoardRandom", "the catalogue has no board other than the last one; the saved board is used");
    LoadBoard();
    return;
  }
  const BoardType drawn = DrawAllowed(items, allowed).type;
  RandomPicks::Get().board = drawn;
  LoadBoardOf(drawn);
}

void PlayerAnimations::LoadBoardOf(BoardType type) {
  const BoardsDataModule& catalogue = ConstantsController::Shared().boards;
  const Board* board = catalogue.Find(type);
  if (board == nullptr && !catalogue.items.empty()) {
    DevLog::Error("LoadBoard", "no catalogue board " + Boards::GetID(type) + "; the first board is used");
    board = &catalogue.items.front();
  }
  if (board == nullptr) {
    DevLog::Error("LoadBoard", "the catalogue has no boards; the skater keeps the board it has");
    return;
  }
  const Node* model = ReplaceModel(boardRoot, board->gameplayPrefab, "board " + Boards::GetID(board->type));
  if (model == nullptr) return;
  // The board's components are looked up on the model's root itself, not on a first child as for
  // the character.
  boardAnimator = On<Animator>(model);
  GiveController(boardAnimator, boardAnimatorController);
  boardRagdoll = On<Ragdoll>(model);
  if (Ragdoll* ragdoll = boardRagdoll.Get()) ragdoll->Setup();
}

// The references are resolved on each call and a missing rag doll is skipped, so one model can
// fall without the other.
template <typename Apply>
void PlayerAnimations::ForBothRagdolls(Apply apply) {
  if (Ragdoll* character = characterRagdoll.Get()) apply(*character);
  if (Ragdoll* board = boardRagdoll.Get()) apply(*board);
}

template <typename Apply>
void PlayerAnimations::ForBoth(Apply apply) {
  if (Animator* character = characterAnimator.Get()) apply(*character);
  if (Animator* board = boardAnimator.Get()) apply(*board);
}

void PlayerAnimations::SetAnimatorBool(ParameterKey name, bool value) {
  ForBoth([&](Animator& a) { a.SetBool(name, value); });
}
void PlayerAnimations::SetAnimatorInteger(ParameterKey name, int value) {
  ForBoth([&](Animator& a) { a.SetInteger(name, value); });
}
void PlayerAnimations::SetAnimatorFloat(ParameterKey name, float value) {
  ForBoth([&](Animator& a) { a.SetFloat(name, value); });
}
void PlayerAnimations::SetAnimatorTrigger(ParameterKey name) {
  ForBoth([&](Animator& a) { a.SetTrigger(name); });
}
void PlayerAnimations::ResetAnimatorTrigger(ParameterKey name) {
  ForBoth([&](Animator& a) { a.ResetTrigger(name); });
}
void PlayerAnimations::SetPlaybackSpeed(float speed) {
  ForBoth([&](Animator& a) { a.SetPlaybackSpeed(speed); });
}

void PlayerAnimations::EnableRagdoll(const Vec3& velocity) {
  // Set even when neither model has a rag doll, so the crash state does not depend on the art.
  // Loading a model does not change it.
  isRagdollActive_ = true;
  ForBothRagdolls([&](Ragdoll& r) { r.EnableRagdoll(velocity); });
}

void PlayerAnimations::DisableRagdoll() {
  isRagdollActive_ = false;
  ForBothRagdolls([](Ragdoll& r) {
    // Rag dolls that are not dynamic are skipped, so this can be called on a skater that never
    // fell.
    if (r.IsDynamic()) r.DisableRagdoll();
  });
}

void PlayerAnimations::MoveRagdolls(const Vec3& offset) {
  ForBothRagdolls([&](Ragdoll& r) { r.Move(offset); });
}

// Empty when the character has no rag doll, its list of bodies is empty or the first body's
// reference no longer resolves, so callers must handle a missing position even while
// IsRagdollActive() is true.
std::optional<Vec3> PlayerAnimations::RagdollRootPosition() const {
  const Ragdoll* ragdoll = characterRagdoll.Get();
  if (ragdoll == nullptr || ragdoll->rbs.empty()) return std::nullopt;
  const RagdollPart* first = ragdoll->rbs.front().Get();
  if (first == nullptr) return std::nullopt;
  return first->GetNode().WorldPosition();
}

}  // namespace gv
