/*
 * Asks the game service for scores at each opening, keeps the answer and turns it into table rows
 * on the next frame update. The service's callback only stores the scores and raises
 * shouldLoadScores; UpdateFrame() sees the flag and has ShowLoadedScores() build the rows through
 * AddRow(). The board's id and title key are read in DidOpen(), so an opener has to set them
 * before that.
 */
#include "ui/screens/leaderboard/LeaderboardMenuViewController.h"

#include <algorithm>

#include "core/log/DevLog.h"
#include "core/scene/Scene.h"
#include "core/ui/UiImage.h"
#include "core/ui/UiText.h"
#include "localisation/TranslationSource.h"
#include "run/tuning/ConstantsController.h"
#include "services/gameservices/GameServicesController.h"
#include "ui/framework/widgets/ItemViews.h"

namespace gv {

namespace {
constexpr const char* kLeaderboardLog = "leaderboard screen";
// AddRow() sizes its sprite array with this. At 4 the fourth pointer would be null, and rank 4
// would dereference it, unless a sprite is added there too.
constexpr int kLeaderboardTrophyRanks = 3;
}  // namespace

const FieldTable<LeaderboardMenuViewController>& LeaderboardMenuViewController::Fields() {
  static const FieldTable<LeaderboardMenuViewController> fields{
      Field("leaderboardName", &LeaderboardMenuViewController::leaderboardName),
      Field("leaderboardID", &LeaderboardMenuViewController::leaderboardID),
      Field("altSprite", &LeaderboardMenuViewController::altSprite),
      Field("titleKey", &LeaderboardMenuViewController::titleKey),
  };
  return fields;
}

void LeaderboardMenuViewController::RegisterMembers(MenuMembers& members) {
  MenuViewController::RegisterMembers(members);
  members.Add(table);
  members.Add(loadingIndicator);
  members.Add(title);
}

void LeaderboardMenuViewController::Setup() {
  MenuViewController::Setup();
  if (VerticalTableView* rows = table.Get()) {
    rows->Initialize();
    rows->DeleteAllItems();
  }
}

void LeaderboardMenuViewController::DidOpen() {
  MenuViewController::DidOpen();
  offset = 0;
  if (UiText* text = title.Get()) text->text = TranslationSource::Shared().GetString(titleKey);
  if (RectTransform* indicator = loadingIndicator.Get()) TrySetActive(indicator->GetNode(), true);
  if (VerticalTableView* rows = table.Get()) rows->DeleteAllItems();
  // Both are cleared before the request goes out. Left-over scores would make the callback refuse
  // the new answer, and a left-over flag would hide the loading indicator with nothing to show.
  loadedScores.reset();
  shouldLoadScores = false;
  // The callback carries this number. If the screen is opened again while request 1 is pending,
  // request_ becomes 2 and the late answer to 1 is dropped.
  const int request = ++request_;
  const std::string& id = leaderboardID.empty() ? ConstantsController::Shared().leaderboards.gameplay() : leaderboardID;
  GameServicesController::Shared().GetScoresFromLeaderboard(
      id, kShownEntries, [this, request](const std::vector<LeaderboardScore>& scores) {
        // A second answer to the same opening finds loadedScores filled and is ignored. That holds
        // for an empty first answer too, since the optional then contains an empty vector.
        if (request != request_ || loadedScores) return;
        // The reverse iterators turn the order round: an answer of ranks 3, 2, 1 is stored as 1,
        // 2, 3, the order in which the rows are added.
        loadedScores.emplace(scores.rbegin(), scores.rend());
        shouldLoadScores = true;
      });
}

void LeaderboardMenuViewController::UpdateFrame() {
  MenuViewController::UpdateFrame();
  if (shouldLoadScores) ShowLoadedScores();
}

void LeaderboardMenuViewController::ShowLoadedScores() {
  if (RectTransform* indicator = loadingIndicator.Get()) TrySetActive(indicator->GetNode(), false);
  if (loadedScores) {
    const std::string ownId = GameServicesController::Shared().LocalPlayerId();
    for (const LeaderboardScore& score : *loadedScores) {
      // Without the test for an empty id, a missing id would mark every row whose name is empty.
      AddRow(score.placement, score.name, score.formattedScore, !ownId.empty() && score.name == ownId);
    }
    // AddRow() only puts nodes under the table, so the table reads its children again once, after
    // the last row.
    if (VerticalTableView* rows = table.Get()) rows->ReloadItemsFromChildren();
  }
  // Lowered even when there were no scores to show; otherwise each following frame would add the
  // same rows again.
  shouldLoadScores = false;
}

void LeaderboardMenuViewController::AddRow(int rank, const std::string& name, const std::string& score, bool ownEntry) {
  VerticalTableView* rows = table.Get();
  const ConstantsController& constants = ConstantsController::Shared();
  const TemplateRef& prefab = altSprite ? constants.ui.leaderboardEntryAltPrefab : constants.ui.leaderboardEntryPrefab;
  // Checked for each row, so a missing table or template logs one error per score, and the rows
  // left out do not count in offset.
  if (rows == nullptr || prefab.Get() == nullptr) {
    DevLog::Error(kLeaderboardLog, std::string("no table or no row template (") +
                            (altSprite ? "leaderboardEntryAltPrefab" : "leaderboardEntryPrefab") + "); rank " +
                            std::to_string(rank) + " is left out");
    return;
  }
  Node& row = GetScene().Instantiate(*prefab.Get(), &rows->GetNode());
  if (const LeaderboardEntryItem* item = row.GetComponent<LeaderboardEntryItem>()) {
    // Both ends are checked because rank - 1 is an array index below: rank 3 picks sprites[2],
    // while rank 0 would read before the array.
    const bool trophy = rank >= 1 && rank <= kLeaderboardTrophyRanks;
    if (UiImage* image = item->rankImage.Get()) {
      TrySetActive(image->GetNode(), trophy);
      if (trophy) {
        const std::string* sprites[kLeaderboardTrophyRanks] = {&constants.leaderboards.trophy1Sprite,
                                                    &constants.leaderboards.trophy2Sprite,
                                                    &constants.leaderboards.trophy3Sprite};
        image->sprite = *sprites[rank - 1];
        // The trophy carries its rank as its text.
        if (UiText* number = image->GetNode().GetComponentInChildren<UiText>(true)) number->text = std::to_string(rank);
      }
    }
    // Rank 2 leaves this text empty because its trophy carries the number; rank 4 has no trophy
    // and shows "4" here.
    if (UiText* text = item->rankText.Get()) text->text = trophy ? "" : std::to_string(rank);
    if (UiText* text = item->nameText.Get()) text->text = name;
    if (UiText* text = item->scoreText.Get()) text->text = score;
    if (UiImage* mark = item->ownRowMark.Get()) TrySetActive(mark->GetNode(), ownEntry);
  }
  // Counts the row even if its template has no LeaderboardEntryItem to fill in, since the node is
  // already under the table.
  ++offset;
}

}  // namespace gv
