/*
 * Checks what the player sees of skaters and boards: the catalogue, the models with their bones
 * and colour slots, the animator states, and the rag dolls of a crash. The first tests walk the
 * catalogue, so an entry that lacks a template, bone or colour fails with its name in the message.
 * Others load models through a PlayerAnimations of their own, after changing the saved choice or
 * the catalogue, since loading reads both at that moment. The last two ride the run's own skater
 * into a block and follow rider and board until they rest or ride on.
 */
#include <set>
#include <string>
#include <vector>

#include "core/animation/AnimationSystem.h"
#include "core/graphics/MeshRenderer.h"
#include "core/physics/Ragdoll.h"
#include "core/templates/ReadContext.h"
#include "persistence/DB.h"
#include "run/skater/CharacterVariation.h"
#include "run/skater/MaterialSlot.h"
#include "run/skater/SkaterAnimationParameters.h"
#include "run/tuning/ModuleReaders.h"
#include "tests/run/RunFixture.h"
#include "tests/support/FailOnDevLogErrors.h"

namespace gv::test {
namespace {

using namespace skater_parameters;

// Three single parts and four limbs of two: 3 + 4 x 2 = 11. Both the parts in the templates and
// the bodies of a loaded doll are held to it, so a change to the models' parts has to change it
// too.
constexpr size_t kSkaterRagdollParts = 11;  // hips, chest, head, two arms and two legs of two parts each

class SkaterPresentationTest : public RunFixture {
 protected:
  // Loading happens before each test body, so the tests here can use the engine, the catalogue and
  // the skater straight away.
  SkaterPresentationTest() { Load(); }

  const SkatersDataModule& Skaters() { return Constants().skaters; }
  const BoardsDataModule& BoardCatalogue() { return Constants().boards; }
  std::shared_ptr<const AnimatorController> Controller(std::string_view name) {
    return AnimationSystem::Shared()->Library().Controller(name);
  }

  /// A skater's presentation on roots of its own, away from the run's skater.
  PlayerAnimations MakeAnimations() {
    // Standing 40 to the side keeps these models apart from the run's skater. Rider and board get
    // separate roots under one node, and both roots stay empty until LoadCharacter and LoadBoard
    // are called.
    Node& art = engine->GetScene().CreateNode("Art");
    art.SetLocalPosition({40, 0, 0});
    PlayerAnimations animations;
    animations.characterRoot = NodeRef(&engine->GetScene().CreateNode("Character", &art));
    animations.boardRoot = NodeRef(&engine->GetScene().CreateNode("Board", &art));
    animations.characterAnimatorController = Controller("skater/character");
    animations.boardAnimatorController = Controller("skater/board");
    return animations;
  }

  // `skater` is the skater type's number as text, such as "2" for the cat. `colour` may be larger
  // than the number of schemes; it wraps when the model is loaded. Nothing visible changes until
  // the next LoadCharacter.
  void Save(const std::string& skater, int colour) {
    GameData& saved = *GameData::Shared();
    DB::BatchSave(saved, [&] {
      saved.SelectedCharacter.SetValue(skater);
      saved.CharacterColor.SetValue(colour);
    });
  }
};

// Copies the name into a string, so that it can be compared or printed after the animator has
// moved on. The reference has to point to a live animator.
std::string StateOf(const CompRef<Animator>& animator) { return std::string(animator.Get()->CurrentStateInfo().name); }

TEST_F(SkaterPresentationTest, TheCatalogueHasEverySkaterAndBoardOnceWithTemplatesThatResolve) {
  // The list's length and the number of distinct types are checked against the same count. Only
  // both together show that each type is there exactly once: a duplicate would leave the length
  // right but the set one short.
  ASSERT_EQ(Skaters().items.size(), static_cast<size_t>(kSkaterTypeCount));
  ASSERT_EQ(BoardCatalogue().items.size(), static_cast<size_t>(kBoardTypeCount));
  std::set<int> skaterTypes, boardTypes;
  for (const Skater& skater : Skaters().items) {
    skaterTypes.insert(static_cast<int>(skater.type));
    const std::pair<const TemplateRef*, MaterialUse> templates[] = {{&skater.gameplayPrefab, MaterialUse::Gameplay},
                                                                    {&skater.shopPrefab, MaterialUse::UI},
                                                                    {&skater.thumbnailPrefab, MaterialUse::Thumbnail}};
    for (const auto& [prefab, use] : templates) {
      // The ASSERTs stop the test before a null template or variation is dereferenced further
      // down.
      ASSERT_NE(prefab->Get(), nullptr) << prefab->name;
      const auto* variation = prefab->Get()->GetComponent<CharacterVariation>();
      ASSERT_NE(variation, nullptr) << prefab->name;
      EXPECT_EQ(variation->type, skater.type) << prefab->name;
      EXPECT_EQ(variation->use, use) << prefab->name;
    }
    // One saved colour number picks from whichever list the model's use calls for, so the three
    // lists need the same length.
    EXPECT_EQ(skater.gameplayMaterials.size(), skater.uiMaterials.size()) << skater.gameplayPrefab.name;
    EXPECT_EQ(skater.gameplayMaterials.size(), skater.thumbnailMaterials.size()) << skater.gameplayPrefab.name;
  }
  for (const Board& board : BoardCatalogue().items) {
    boardTypes.insert(static_cast<int>(board.type));
    EXPECT_NE(board.gameplayPrefab.Get(), nullptr) << board.gameplayPrefab.name;
    EXPECT_NE(board.shopPrefab.Get(), nullptr) << board.shopPrefab.name;
  }
  EXPECT_EQ(skaterTypes.size(), static_cast<size_t>(kSkaterTypeCount)) << "no skater twice";
  EXPECT_EQ(boardTypes.size(), static_cast<size_t>(kBoardTypeCount)) << "no board twice";
  EXPECT_EQ(Skaters().storeOrder.size(), static_cast<size_t>(kSkaterTypeCount));
  EXPECT_EQ(BoardCatalogue().storeOrder.size(), static_cast<size_t>(kBoardTypeCount));
}

TEST_F(SkaterPresentationTest, EveryModelHasTheBonesItsClipsMoveAndRagdollPartsOnThem) {
  // Every bone any clip of the skater's state machines moves: the run, the shop, the end, the thumbnail.
  std::set<std::string> characterBones, boardBones;
  for (const char* name : {"skater/character", "skater/shop", "skater/game_end", "skater/thumbnail"}) {
    for (const std::string& path : Controller(name)->BonePaths()) characterBones.insert(path);
  }
  for (const char* name : {"skater/board", "skater/board_shop", "skater/game_end_board"}) {
    for (const std::string& path : Controller(name)->BonePaths()) boardBones.insert(path);
  }
  // A lower bound is enough here. It mainly keeps the loops below from passing because no bones
  // were collected.
  ASSERT_GE(characterBones.size(), 16u) << "hips, spine, chest, head, arms with hands, legs with feet";
  ASSERT_EQ(boardBones, std::set<std::string>{"Deck"});

  for (const Skater& skater : Skaters().items) {
    // A rider's animator and rag doll sit on the template's first child, while a board carries
    // them on its root. Bone paths are looked up from the node that has the animator.
    const Node* rider = skater.gameplayPrefab.Get()->Child(0);
    ASSERT_NE(rider, nullptr) << skater.gameplayPrefab.name;
    EXPECT_NE(rider->GetComponent<Animator>(), nullptr) << skater.gameplayPrefab.name;
    EXPECT_NE(rider->GetComponent<Ragdoll>(), nullptr) << skater.gameplayPrefab.name;
    for (const std::string& bone : characterBones) {
      EXPECT_NE(rider->Find(bone), nullptr) << skater.gameplayPrefab.name << " lacks " << bone;
    }
    EXPECT_EQ(rider->GetComponentsInChildren<RagdollPart>(true).size(), kSkaterRagdollParts)
        << skater.gameplayPrefab.name;
  }
  for (const Board& board : BoardCatalogue().items) {
    const Node* model = board.gameplayPrefab.Get();
    EXPECT_NE(model->GetComponent<Animator>(), nullptr) << board.gameplayPrefab.name;
    EXPECT_NE(model->GetComponent<Ragdoll>(), nullptr) << board.gameplayPrefab.name;
    for (const std::string& bone : boardBones) EXPECT_NE(model->Find(bone), nullptr) << board.gameplayPrefab.name;
    EXPECT_EQ(model->GetComponentsInChildren<RagdollPart>(true).size(), 1u) << board.gameplayPrefab.name;
  }
}

TEST_F(SkaterPresentationTest, EveryColourSchemeExistsAndPaintsEverySlotOfItsModel) {
  for (const Skater& skater : Skaters().items) {
    // The slots come from the gameplay template, and the schemes for shop and thumbnail are held
    // to the same set.
    std::set<std::string> slots;
    for (const MaterialSlot* marker : skater.gameplayPrefab.Get()->GetComponentsInChildren<MaterialSlot>(true)) {
      slots.insert(marker->slot);
    }
    EXPECT_GE(slots.size(), 6u) << skater.gameplayPrefab.name << ": skin, shirt, trousers, shoes, soles, accents";
    EXPECT_GE(skater.gameplayMaterials.size(), 3u) << skater.gameplayPrefab.name;
    for (const auto* list : {&skater.gameplayMaterials, &skater.uiMaterials, &skater.thumbnailMaterials}) {
      for (const std::string& name : *list) {
        const CharacterMaterial* scheme = Skaters().FindMaterial(name);
        ASSERT_NE(scheme, nullptr) << name;
        for (const std::string& slot : slots) EXPECT_NE(scheme->Find(slot), nullptr) << name << " leaves " << slot;
      }
    }
  }
}

TEST_F(SkaterPresentationTest, MalformedColourSchemesAreLoggedAndTheGoodOnesKept) {
  // One scheme is whole, one is no object at all, and one has a bad slot beside a good one. The
  // reader has to drop only what is malformed: "list" goes entirely, while "half" loses "fur" and
  // keeps "shoes".
  const auto j = nlohmann::json::parse(R"({"materials": {
      "good": {"fur": {"color": "#FF0000"}, "shirt": {"color": [0, 0, 1], "texture": "checker"}},
      "list": [1, 2],
      "half": {"fur": "brown", "shoes": {"color": "#00FF00"}}}})");
  ReadContext ctx("tuning/skaters.json", engine->Templates());
  SkatersDataModule module;
  DevLog::Clear();
  ReadModule(j, ctx, module);
  EXPECT_TRUE(DevLog::Contains("tuning/skaters.json: materials.list: expected an object of materials by slot"));
  EXPECT_TRUE(DevLog::Contains("tuning/skaters.json: materials.half.fur: expected a material object"));
  ASSERT_NE(module.FindMaterial("good"), nullptr);
  EXPECT_EQ(module.FindMaterial("good")->Find("shirt")->texture, "checker");
  EXPECT_EQ(module.FindMaterial("list"), nullptr);
  ASSERT_NE(module.FindMaterial("half"), nullptr);
  EXPECT_EQ(module.FindMaterial("half")->Find("fur"), nullptr);
  // The hex pairs 00, FF and 00 become channels from 0 to 1.
  EXPECT_EQ(module.FindMaterial("half")->Find("shoes")->color, Color(0, 1, 0));
}

TEST_F(SkaterPresentationTest, TheLineupAndBoardRackScenesLoadWithoutComplaint) {
  const testing::FailOnDevLogErrors noErrors;
  for (const char* scene : {"scenes/skaters", "scenes/boards"}) {
    const Node* root = engine->Templates().Get(scene);
    ASSERT_NE(root, nullptr) << scene;
    // Shows that the scenes are really filled; a nearly empty one could load without any error as
    // well.
    EXPECT_GT(root->GetComponentsInChildren<MeshRenderer>(true).size(), 500u) << scene;
  }
}

TEST_F(SkaterPresentationTest, LoadingACharacterReplacesTheModelWithTheSavedSkaterInTheSavedColour) {
  PlayerAnimations animations = MakeAnimations();
  animations.LoadCharacter();
  // A NodeRef reads as null once its node is destroyed, which the check after the second load
  // depends on. A raw pointer would be left dangling there.
  const NodeRef first(animations.characterRoot->Child(0));
  ASSERT_TRUE(first.Get() != nullptr);
  EXPECT_EQ(animations.characterVariation->type, SkaterType::Default) << "a fresh player rides the default skater";

  // 7 modulo 3 is 1, so the scheme expected below is `gameplayMaterials[1]`.
  Save("2", 7);  // the cat has three colour schemes: 7 wraps to the second
  animations.LoadCharacter();
  EXPECT_EQ(first.Get(), nullptr) << "the old model is destroyed";
  ASSERT_EQ(animations.characterRoot->ChildCount(), 1u);
  const Skater& cat = *Skaters().Find(SkaterType::Cat);
  ASSERT_EQ(cat.gameplayMaterials.size(), 3u);
  EXPECT_EQ(animations.characterVariation->type, SkaterType::Cat);
  const CharacterMaterial& tux = *Skaters().FindMaterial(cat.gameplayMaterials[1]);
  // Counts the markers visited, so that a model without any cannot pass by skipping the loop.
  int painted = 0;
  for (const MaterialSlot* marker : animations.characterRoot->GetComponentsInChildren<MaterialSlot>(true)) {
    const Material& drawn = marker->GetNode().GetComponent<MeshRenderer>()->material;
    EXPECT_EQ(drawn, *tux.Find(marker->slot)) << marker->GetNode().Name();
    ++painted;
  }
  EXPECT_GT(painted, 20);
  // Compares pointers: the animator has to share the library's controller, not hold an equal copy.
  EXPECT_EQ(animations.characterAnimator->Controller(), Controller("skater/character"));
  EXPECT_EQ(animations.characterRagdoll->rbs.size(), kSkaterRagdollParts);
  EXPECT_FALSE(animations.characterRagdoll->IsDynamic()) << "a loaded model follows its animation";
}

TEST_F(SkaterPresentationTest, ColourSchemesTheCatalogueCannotGiveAreLoggedAndLeaveTheModelAsItIs) {
  PlayerAnimations animations = MakeAnimations();
  animations.LoadCharacter();
  CharacterVariation& variation = *animations.characterVariation.Get();
  // A reference into the live catalogue: the loop below rewrites this skater's lists, and
  // ReloadTexture sees the change. It is the entry the loaded default model belongs to.
  Skater& kid = Constants().skaters.items.front();
  const MeshRenderer& shirt = *animations.characterRoot->Child(0)->Find("Rider/Hips/Spine/Chest/Torso")->GetComponent<MeshRenderer>();
  // A copy, since `shirt` refers to the live renderer, whose material a wrong repaint would
  // change.
  const Material before = shirt.material;
  // The table copies the skater's original lists before the loop overwrites them. That is how the
  // third case gets its four gameplay schemes back and pairs them with a single UI scheme.
  struct Case {
    std::vector<std::string> gameplay, ui;
    MaterialUse use;
    const char* logged;
  } cases[] = {
      {{"nowhere"}, {"nowhere"}, MaterialUse::Gameplay, "names the unknown colour scheme \"nowhere\""},
      {{}, {}, MaterialUse::Gameplay, "has no gameplay materials"},
      {kid.gameplayMaterials, {kid.uiMaterials.front()}, MaterialUse::UI, "has 1 UI materials, fewer than its 4"},
  };
  for (const Case& c : cases) {
    kid.gameplayMaterials = c.gameplay;
    kid.uiMaterials = c.ui;
    variation.use = c.use;
    DevLog::Clear();
    // The colour number wraps, so with a single entry 2 becomes 0 and the unknown name is the one
    // looked up.
    variation.ReloadTexture(2);
    EXPECT_TRUE(DevLog::Contains(c.logged)) << c.logged;
    EXPECT_EQ(shirt.material, before) << c.logged;
  }
}

TEST_F(SkaterPresentationTest, ABadCatalogueChoiceFallsBackToTheFirstEntryWithALogLine) {
  PlayerAnimations animations = MakeAnimations();
  GameData& saved = *GameData::Shared();
  // Saved board numbers start at 0 while the names start at B1, so "37" stands for B38, the entry
  // removed on the next line. The removal has to come before LoadBoard, which looks the number up.
  DB::BatchSave(saved, [&] { saved.SelectedBoard.SetValue("37"); });
  Constants().boards.items.pop_back();  // B38 is no longer in the catalogue
  DevLog::Clear();
  animations.LoadBoard();
  EXPECT_TRUE(DevLog::Contains("no catalogue board 37; the first board is used"));
  EXPECT_EQ(animations.boardRoot->Child(0)->Name(), "B1");
  EXPECT_NE(animations.boardAnimator.Get(), nullptr);
  EXPECT_EQ(animations.boardRagdoll->rbs.size(), 1u);
}

TEST_F(SkaterPresentationTest, RivalsNeverRideTheSameSkaterOrBoardTwiceInARowNorThePlayersSkater) {
  Save("3", 0);
  PlayerAnimations animations = MakeAnimations();
  std::set<SkaterType> skatersSeen;
  std::set<BoardType> boardsSeen;
  // The last random types are static and so shared by all PlayerAnimations. The two starting
  // values expected here hold only while no rival has been drawn before.
  SkaterType lastSkater = PlayerAnimations::LastRandomSkaterType();
  BoardType lastBoard = PlayerAnimations::LastRandomBoardType();
  EXPECT_EQ(lastSkater, SkaterType::Bear);
  EXPECT_EQ(lastBoard, BoardType::B1);
  // Sixty draws are plenty to bring up each allowed skater, but there are too many boards to count
  // on that, so for boards more than 20 different ones are enough.
  for (int rival = 0; rival < 60; ++rival) {
    animations.LoadCharacterRandom();
    animations.LoadBoardRandom();
    const SkaterType skater = animations.characterVariation->type;
    EXPECT_NE(skater, lastSkater);
    EXPECT_NE(skater, SkaterType::Lion) << "the player's own skater";
    EXPECT_EQ(skater, PlayerAnimations::LastRandomSkaterType());
    EXPECT_NE(PlayerAnimations::LastRandomBoardType(), lastBoard);
    // Looks up the board that was recorded as drawn and compares it with the model on the root, so
    // record and model cannot drift apart unnoticed.
    const Board* drawn = BoardCatalogue().Find(PlayerAnimations::LastRandomBoardType());
    EXPECT_EQ(animations.boardRoot->Child(0)->Name(), drawn->gameplayPrefab.Get()->Name()) << "that board is loaded";
    lastSkater = skater;
    lastBoard = PlayerAnimations::LastRandomBoardType();
    skatersSeen.insert(skater);
    boardsSeen.insert(lastBoard);
  }
  EXPECT_EQ(skatersSeen.size(), static_cast<size_t>(kSkaterTypeCount - 1)) << "every other skater comes up";
  EXPECT_GT(boardsSeen.size(), 20u);
}

TEST_F(SkaterPresentationTest, EachTrickGrabGrindAndWallPlaysItsOwnStateOnRiderAndBoard) {
  PlayerAnimations animations = MakeAnimations();
  animations.LoadCharacter();
  animations.LoadBoard();
  struct Case {
    ParameterKey flag;  ///< the bool that holds the state (unset: a trick, set by the trigger)
    ParameterKey kind;
    int value;
    std::string state;
  };
  // 8 tricks, 8 grabs, 3 grinds and 2 wall sides make 21 cases, all run on the same two models.
  std::vector<Case> cases;
  for (int k = 0; k < 8; ++k) cases.push_back({kTrick, kTrickType, k, "Trick_" + std::to_string(k)});
  for (int k = 0; k < 8; ++k) cases.push_back({kGrab, kGrabType, k, "Grab_" + std::to_string(k)});
  for (int k = 0; k < 3; ++k) cases.push_back({kGrind, kGrindType, k, "Grind_" + std::to_string(k)});
  for (int k = 0; k < 2; ++k) cases.push_back({kWallRide, kWallRideDirection, k, "WallRide_" + std::to_string(k)});
  for (const Case& c : cases) {
    // Each case goes back to the start and climbs to "Air" again, because the states under test
    // are entered from there. The ASSERT after the wait stops the test if a case did not get that
    // far.
    animations.SetAnimatorTrigger(kReset);
    animations.SetAnimatorBool(kStarted, true);
    animations.SetAnimatorBool(kMidair, true);
    Seconds(1.5);  // idle, push, roll, into the air
    ASSERT_EQ(StateOf(animations.characterAnimator), "Air");
    // Trick and grab kinds are float parameters, grind and wall side are integers. The kind is set
    // before the flag, so that the state machine finds the right number when it reacts to the
    // flag; in the other order it could act on the previous case's kind.
    if (c.kind.id == kTrickType.id || c.kind.id == kGrabType.id) {
      animations.SetAnimatorFloat(c.kind, static_cast<float>(c.value));
    } else {
      animations.SetAnimatorInteger(c.kind, c.value);
    }
    if (c.flag.id == kTrick.id) {
      animations.SetAnimatorTrigger(kTrick);
    } else {
      animations.SetAnimatorBool(c.flag, true);
    }
    Steps(2);
    EXPECT_EQ(StateOf(animations.characterAnimator), c.state);
    EXPECT_EQ(StateOf(animations.boardAnimator), c.state) << "the board follows the rider's states";
    // A bool stays set until it is cleared, and would pull the next case into this state again.
    // The trick's trigger needs no clearing here.
    if (c.flag.id != kTrick.id) animations.SetAnimatorBool(c.flag, false);
  }
}

TEST_F(SkaterPresentationTest, ACrashThrowsRiderAndBoardAsRagdollsThatComeToRestOnTheFloor) {
  // The block reaches from z = 24 to 26 and from the floor up to 3, so the skater runs into its
  // face at full height.
  AddBox("Obstacle", {0, 1.5f, 25}, {8, 3, 2});
  StartRunning();
  for (int i = 0; i < 300 && !Motion().HasLost(); ++i) Steps(1);
  ASSERT_TRUE(Motion().HasLost());
  Ragdoll& rider = *Animations().characterRagdoll.Get();
  Ragdoll& board = *Animations().boardRagdoll.Get();
  ASSERT_TRUE(rider.IsDynamic() && board.IsDynamic());
  EXPECT_FALSE(Animations().characterAnimator->Enabled()) << "the rag doll owns the bones";
  // Waits for both dolls, up to ten seconds. The ASSERTs after the loop tell which of them failed
  // to settle.
  for (int i = 0; i < 600 && !(rider.IsResting() && board.IsResting()); ++i) Steps(1);
  ASSERT_TRUE(rider.IsResting()) << "the rider settles within ten seconds";
  ASSERT_TRUE(board.IsResting());
  for (const Ragdoll* doll : {&rider, &board}) {
    for (const RigidPart& part : doll->Bodies()) {
      // The lowest point of each part has to lie between -0.1 and 0.6: the small allowance below
      // zero takes up contact depth, and the upper bound leaves room for parts resting on one
      // another.
      const Bounds box = part.Shape().WorldBounds();
      EXPECT_GT(box.Min().y, -0.1f) << doll->GetNode().Name() << ": nothing sinks into the floor";
      EXPECT_LT(box.Min().y, 0.6f) << doll->GetNode().Name() << ": every part lies on or near it";
    }
  }
  // Index 2 is the head only while the bodies keep the order hips, chest, head; reordering the
  // model's parts would make this check another one.
  const Vec3 head = rider.Bodies()[2].position;
  EXPECT_LT(head.y, 1.0f) << "the rider lies down";
}

TEST_F(SkaterPresentationTest, ARiderWhoGetsUpAfterACrashIsAnimatedAgainAndRidesOn) {
  AddBox("Obstacle", {0, 1.5f, 25}, {8, 3, 2});
  StartRunning();
  // Has to be set before the crash, because the energy left at that point decides whether the
  // skater gets up again.
  skater->points.EnableEnergyPower();  // energy left: the skater gets up after the recovery delay
  for (int i = 0; i < 300 && !Motion().HasLost(); ++i) Steps(1);
  ASSERT_TRUE(Motion().HasLost());
  // The extra tenth of a second puts the check just past the delay and not on the very step it
  // ends.
  Seconds(Constants().player.fallRecoverDelay + 0.1);
  ASSERT_FALSE(Motion().HasLost());
  EXPECT_FALSE(Animations().characterRagdoll->IsDynamic());
  EXPECT_TRUE(Animations().characterAnimator->Enabled());
  // Leaves the state machine time to go through the push before it settles in "Roll".
  Seconds(1.5);
  EXPECT_EQ(StateOf(Animations().characterAnimator), "Roll") << "pushed off and rolling again";
  EXPECT_EQ(StateOf(Animations().boardAnimator), "Roll");
}

}  // namespace
}  // namespace gv::test
