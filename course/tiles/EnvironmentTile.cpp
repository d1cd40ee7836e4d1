/*
 * Decides which pickup holders of a laid tile are used. Powerups and daily items go through the
 * same spacing pass, each with its own mark held by the shared RunContext, so a gap begun on one
 * tile carries on into the next. Coin lines are filled without a spacing test.
 */
#include "course/tiles/EnvironmentTile.h"

#include "core/log/DevLog.h"
#include "core/scene/Node.h"
#include "course/RunContext.h"
#include "course/tiles/CoinLinePattern.h"
#include "course/tiles/PowerupSpawn.h"
#include "run/tuning/ConstantsController.h"

namespace gv {

void EnvironmentTile::LoadPowerups() {
  RunContext& run = RunContext::Shared();
  const GamePowerupsModule& spacing = ConstantsController::Shared().gamePowerups;
  SpawnSpaced(powerups, run.LastPowerupZ(), spacing.inGamePowerupSpacing);
  SpawnSpaced(dailyChallenge, run.LastDailyChallengeZ(), spacing.inGameDailyChallengeSpacing);
  for (const NodeRef& holder : coinLines) {
    Node* node = holder.Get();
    CoinLinePattern* line = node != nullptr ? node->GetComponent<CoinLinePattern>() : nullptr;
    if (line == nullptr) {
      DevLog::Error(GetNode().Name(), "a coin-line holder lacks its CoinLinePattern; skipped");
      continue;
    }
    line->GenerateCoins();
  }
}

// Holders are taken in list order. With mark 100 and spacing 50, a holder at z 150 is hidden, one
// at 151 spawns and moves the mark there, and the next must lie beyond 201.
void EnvironmentTile::SpawnSpaced(const std::vector<NodeRef>& holders, float& mark, float spacing) {
  for (const NodeRef& ref : holders) {
    Node* holder = ref.Get();
    if (holder == nullptr) continue;
    const float z = holder->WorldPosition().z;
    if (!(z > mark + spacing)) {
      holder->SetActive(false);
      continue;
    }
    PowerupSpawn* spawn = holder->GetComponentInChildren<PowerupSpawn>();
    if (spawn == nullptr) {
      DevLog::Error(holder->Name(), "a pickup holder lacks a PowerupSpawn; hidden");
      // The mark stays where it was, so a holder that could not spawn does not use up the gap.
      holder->SetActive(false);
      continue;
    }
    spawn->Spawn();
    mark = z;
  }
}

}  // namespace gv
