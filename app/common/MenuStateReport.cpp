/*
 * Turns the live menus into JSON by walking from the root screen along the open branch, then adds
 * the focused view and, if the walk met a leaderboard, its rows. The rows are read from the nodes,
 * images and texts as they stand, so they show what the widgets display rather than the data
 * behind them.
 */
#include "app/common/MenuStateReport.h"

#include "core/scene/Node.h"
#include "core/ui/UiImage.h"
#include "core/ui/UiText.h"
#include "ui/framework/FocusController.h"
#include "ui/framework/FocusableView.h"
#include "ui/framework/MenuController.h"
#include "ui/framework/MenuViewController.h"
#include "ui/framework/widgets/ItemViews.h"
#include "ui/framework/widgets/VerticalTableView.h"
#include "ui/screens/leaderboard/LeaderboardMenuViewController.h"

namespace gv {

namespace {

std::string LabelTextOf(const UiText* text) { return text != nullptr ? text->text : std::string(); }

nlohmann::ordered_json LeaderboardRows(const LeaderboardMenuViewController& list) {
  nlohmann::ordered_json rows = nlohmann::ordered_json::array();
  const VerticalTableView* table = list.table.Get();
  if (table == nullptr) return rows;
  // Rows come out in child order; a child without a LeaderboardEntryItem is passed over.
  for (const Node* row : table->GetNode().Children()) {
    const auto* item = row->GetComponent<LeaderboardEntryItem>();
    if (item == nullptr) continue;
    const UiImage* trophy = item->rankImage.Get();
    const bool hasTrophy = trophy != nullptr && trophy->GetNode().ActiveSelf();
    // While the trophy image is switched on, the rank is taken from the text under it instead of
    // from rankText.
    const UiText* trophyRank = hasTrophy ? trophy->GetNode().GetComponentInChildren<UiText>(true) : nullptr;
    const UiImage* own = item->ownRowMark.Get();
    rows.push_back({{"rank", hasTrophy ? LabelTextOf(trophyRank) : LabelTextOf(item->rankText.Get())},
                    {"trophy", hasTrophy},
                    {"name", LabelTextOf(item->nameText.Get())},
                    {"score", LabelTextOf(item->scoreText.Get())},
                    {"own", own != nullptr && own->GetNode().ActiveSelf()}});
  }
  return rows;
}

}  // namespace

nlohmann::ordered_json MenuStateJson(const MenuController& menus) {
  nlohmann::ordered_json open = nlohmann::ordered_json::array();
  const LeaderboardMenuViewController* leaderboard = nullptr;
  for (const MenuViewController* screen = menus.rootMenuViewController; screen != nullptr;) {
    open.push_back(screen->GetNode().Name());
    if (leaderboard == nullptr) leaderboard = dynamic_cast<const LeaderboardMenuViewController*>(screen);
    // A popup wins over a submenu: when a screen has both, the submenu's branch is not walked.
    screen = screen->openPopupMenu != nullptr ? screen->openPopupMenu : screen->openSubmenu.Get();
  }
  const FocusableView* focused = FocusController::Shared().FocusedView();
  nlohmann::ordered_json out;
  out["open"] = std::move(open);
  // A default-made json value is null, so "focused" is present even without focus, whereas
  // "leaderboard" is left out when there is none.
  out["focused"] = focused != nullptr ? nlohmann::ordered_json(focused->GetNode().Name()) : nlohmann::ordered_json();
  if (leaderboard != nullptr) out["leaderboard"] = LeaderboardRows(*leaderboard);
  return out;
}

}  // namespace gv
