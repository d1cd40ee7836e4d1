/*
 * Declares one ReadModule overload for each module of the ConstantsController, told apart by the
 * type of the last argument. Code that goes over the modules can therefore make the same call for
 * each of them. The module is filled in place and nothing is returned, so a caller learns of bad
 * fields from the log alone. A module added to the controller needs an overload here before it can
 * be read in this way.
 */
#pragma once

#include <nlohmann/json.hpp>

#include "run/tuning/ConstantsController.h"

namespace gv {

// A forward declaration is enough, since the context is passed by reference; the definitions
// include its full header.
class ReadContext;

// Readers of the tuning modules from their JSON files. Absent fields keep their defaults;
// malformed ones are logged with file and field and keep them too.
void ReadModule(const nlohmann::json& j, ReadContext& ctx, SceneDataModule& m);
void ReadModule(const nlohmann::json& j, ReadContext& ctx, CPUPlayerDataModule& m);
void ReadModule(const nlohmann::json& j, ReadContext& ctx, PlayerDataModule& m);
void ReadModule(const nlohmann::json& j, ReadContext& ctx, PointsDataModule& m);
void ReadModule(const nlohmann::json& j, ReadContext& ctx, EnvironmentDataModule& m);
void ReadModule(const nlohmann::json& j, ReadContext& ctx, UpgradesDataModule& m);
void ReadModule(const nlohmann::json& j, ReadContext& ctx, GamePowerupsModule& m);
void ReadModule(const nlohmann::json& j, ReadContext& ctx, SkatersDataModule& m);
void ReadModule(const nlohmann::json& j, ReadContext& ctx, BoardsDataModule& m);
void ReadModule(const nlohmann::json& j, ReadContext& ctx, MissionsDataModule& m);
void ReadModule(const nlohmann::json& j, ReadContext& ctx, UIAssetModule& m);
void ReadModule(const nlohmann::json& j, ReadContext& ctx, VirtualProductsModule& m);
void ReadModule(const nlohmann::json& j, ReadContext& ctx, AppDataModule& m);
void ReadModule(const nlohmann::json& j, ReadContext& ctx, RewardAdsModule& m);
void ReadModule(const nlohmann::json& j, ReadContext& ctx, LeaderboardsDataModule& m);
void ReadModule(const nlohmann::json& j, ReadContext& ctx, TutorialDataModule& m);
void ReadModule(const nlohmann::json& j, ReadContext& ctx, AudioDataModule& m);

}  // namespace gv
