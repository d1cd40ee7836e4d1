/*
 * Holds the fixed rules of every mission kind in one table and converts missions to and from their
 * stored text. The static queries look up a kind's row through KindOf and choose their own
 * fallback when there is none. A new mission's target and duration come from the table once and
 * then travel in its text, so editing a row leaves stored missions with their old target. FromText
 * and GetSavableString must agree on the order of the four numbers.
 */
#include "progression/Mission.h"

#include <array>

#include "core/log/DevLog.h"
#include "localisation/PlaceholderText.h"
#include "localisation/TranslationSource.h"
#include "persistence/SaveText.h"
#include "persistence/TextPieces.h"

namespace gv {

namespace {

struct MissionKind {
  MissionDuration duration;
  int baseTarget;
  int targetStep;  ///< added per level of the kind
  std::string_view descriptionKey;
};

// A row's position is the numeric value of its MissionType, so rows must stay in enum order. A
// missing row still compiles and leaves zeros at the end. Targets grow linearly: Grab at level 3
// asks for 250 + 3 * 250 = 1000.
constexpr std::array<MissionKind, MISSION_TYPE_COUNT> kKinds{{
    {MissionDuration::MultipleGames, 3000, 1500, "d_m_combo"},
    {MissionDuration::MultipleGames, 25000, 5000, "d_m_points"},
    {MissionDuration::SingleGame, 10000, 2500, "d_m_pointsonerun"},
    {MissionDuration::MultipleGames, 1000, 250, "d_m_grinddistance"},
    {MissionDuration::SingleGame, 500, 150, "d_m_grinddistanceonerun"},
    {MissionDuration::MultipleGames, 500, 100, "d_m_manual"},
    {MissionDuration::SingleGame, 200, 50, "d_m_manualonerun"},
    {MissionDuration::MultipleGames, 10, 5, "d_m_tricks"},
    {MissionDuration::MultipleGames, 2, 1, "d_m_trickscombo"},
    {MissionDuration::MultipleGames, 250, 250, "d_m_grab"},
    {MissionDuration::SingleGame, 200, 100, "d_m_grabonerun"},
    {MissionDuration::MultipleGames, 1, 1, "d_m_bail"},
    {MissionDuration::MultipleGames, 5000, 500, "d_m_travel"},
    {MissionDuration::SingleGame, 1500, 250, "d_m_travelonerun"},
    {MissionDuration::MultipleGames, 50, 10, "d_m_coins"},
}};

constexpr std::string_view kUnknownType = "Error, unkown mission type!!";

// The range check comes before the cast to size_t, where a negative type would become a huge
// index. The pointer refers to the constant table and stays valid for the whole program.
const MissionKind* KindOf(MissionType type) {
  if (!Mission::IsKnownType(type)) {
    DevLog::Error(kUnknownType);
    return nullptr;
  }
  return &kKinds[static_cast<size_t>(type)];
}

void ReportDamaged(std::string_view source, std::string_view why) {
  DevLog::Warning("missions", "damaged mission text \"" + savetext::Excerpt(source) + "\": " + std::string(why));
}

}  // namespace

std::optional<Mission> Mission::FromText(std::string_view source) {
  std::array<int, 4> numbers{};
  // Keeping empty pieces preserves positions: in "14||70|0" the gap stays the duration instead of
  // letting 70 slide into its place.
  TextPieces pieces(source, "|", TextPieces::Empty::Keep);
  std::string_view piece;
  for (int& number : numbers) {
    if (!pieces.Next(piece)) {
      ReportDamaged(source, "fewer than four pieces");
      return std::nullopt;
    }
    const std::optional<int> parsed = savetext::ParseInt(piece);
    if (!parsed) {
      ReportDamaged(source, "a piece is not a whole number");
      return std::nullopt;
    }
    number = *parsed;
  }
  // Pieces after the fourth are ignored. Both enums are based on int, so any parsed number can be
  // cast and written back unchanged, even one that has no name here.
  return Mission(static_cast<MissionType>(numbers[0]), static_cast<MissionDuration>(numbers[1]), numbers[2],
                 numbers[3]);
}

// Writes just the four known numbers; extra pieces of the text a mission was read from are lost
// here, which is why the controller keeps that text itself.
std::string Mission::GetSavableString() const {
  return std::to_string(static_cast<int>(type)) + "|" + std::to_string(static_cast<int>(duration)) + "|" +
         std::to_string(target) + "|" + std::to_string(progress);
}

std::string Mission::GetDescription() const {
  const MissionKind* kind = KindOf(type);
  if (kind == nullptr) return {};
  return FillPlaceholders(TranslationSource::Shared().GetString(kind->descriptionKey), {std::to_string(target)});
}

MissionDuration Mission::GetRandomDurationType(MissionType type) {
  const MissionKind* kind = KindOf(type);
  return kind != nullptr ? kind->duration : MissionDuration::MultipleGames;
}

// Level 0 gives the base target. The fallback of -1 would make a mission complete at progress 0,
// so new missions must be built from known kinds.
int Mission::GetRandomTarget(MissionType type, int typeLevel) {
  const MissionKind* kind = KindOf(type);
  return kind != nullptr ? kind->baseTarget + typeLevel * kind->targetStep : -1;
}

// Depends on the level alone, not on the kind: level 0 pays 200 and level 3 pays 275.
int Mission::GetCoinRewardForMission(int level) { return 200 + 25 * level; }

std::string_view Mission::DescriptionKey(MissionType type) {
  const MissionKind* kind = KindOf(type);
  return kind != nullptr ? kind->descriptionKey : std::string_view{};
}

// Relies on the enum values running from 0 without gaps; a new kind needs the next value, a larger
// count and a table row.
bool Mission::IsKnownType(MissionType type) {
  const int value = static_cast<int>(type);
  return value >= 0 && value < MISSION_TYPE_COUNT;
}

}  // namespace gv
