/*
 * Takes a player's progress out of the game as a code and brings it back in, all through the
 * save-code screen. The set-up clears the first-start flags, waits for the run tab and taps its
 * way through the settings, so each test starts with the screen open. Tests alter the shared game
 * data, enter codes by typing or from the clipboard, and compare the data, the store, the backup
 * and the message shown. An import has two steps, request and confirmation, and the progress may
 * change only at the second.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/device/Clipboard.h"
#include "core/graphics/QrCode.h"
#include "core/input/Input.h"
#include "core/ui/UiText.h"
#include "localisation/TranslationSource.h"
#include "persistence/CloudSaveStore.h"
#include "persistence/DB.h"
#include "persistence/GameData.h"
#include "persistence/SaveCode.h"
#include "persistence/SettingsData.h"
#include "tests/screens/ScreenTestGame.h"
#include "tests/support/FailOnDevLogErrors.h"
#include "ui/framework/FocusController.h"
#include "ui/screens/settings/SaveCodeMenuViewController.h"
#include "ui/screens/settings/SettingsMenuViewController.h"
#include "ui/screens/startup/NavigationRootMenuViewController.h"
#include "ui/screens/startup/RunTabMenuViewController.h"

namespace gv {
namespace {

using testing::ScreenTestGame;

/// The shipped game on a phone, past its first start, with the save-code screen open from the
/// settings.
class SaveCodeScreenTest : public ::testing::Test {
 protected:
  // Done here and not in a constructor because the ASSERT macros need a function returning void
  // that they can leave early.
  void SetUp() override {
    GameData& data = *GameData::Shared();
    SettingsData& settings = *SettingsData::Shared();
    // Both flags are cleared before the frames below run, so the start goes on to the run tab
    // instead of the new-player steps.
    DB::BatchSave(settings, [&] { settings.ShouldVerifyAnalyticsForNewUser.SetValue(false); });
    DB::BatchSave(data, [&] { data.NewUser.SetValue(false); });
    // Waits only as long as needed, with a limit of 600 frames, or ten seconds, so a start that
    // gets stuck fails at the checks below instead of hanging.
    for (int frame = 0; frame < 600 && !game.Screen<RunTabMenuViewController>()->IsHierarchyOpen(); ++frame) game.Frame();
    Tap(game.Screen<NavigationRootMenuViewController>()->settingsButton.Get());
    Tap(game.Screen<SettingsMenuViewController>()->saveCodeButton.Get());
    opened = game.Screen<SaveCodeMenuViewController>();
    ASSERT_TRUE(opened != nullptr && opened->IsHierarchyOpen());
  }
  SaveCodeMenuViewController& Screen() const { return *opened; }

  void Tap(const UiButton* button) {
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->GetNode().ActiveInHierarchy()) << button->GetNode().Name();
    game.TapOn(*button->GetNode().GetComponent<RectTransform>());
  }
  // The text is only queued by the push; the frame afterwards lets the screen receive it.
  void Type(const std::string& text) {
    game.engine->GetInput().Push({InputEvent::Kind::Text, {}, text, 0});
    game.Frame();
  }
  /// A player's progress worth carrying: coins, a second skater bought and chosen, a board.
  void Play() {
    GameData& data = *GameData::Shared();
    // All five values go into one batch, so they are saved together. They differ from what the
    // tests set later, which shows whether an import brought them back.
    DB::BatchSave(data, [&] {
      data.CoinAmount.SetValue(4321);
      data.CharacterPurchaseStates.SetValue("2", 1);
      data.SelectedCharacter.SetValue("2");
      data.BoardPurchaseStates.SetValue("3", 1);
      data.HighScore.SetValue(98765);
    });
  }
  std::string Message() const { return Screen().message->text; }
  static std::string Text(std::string_view key) { return TranslationSource::Shared().GetString(key); }

  ScreenTestGame game{390, 844, ScreenTestGame::Start::ShippedMenu};
  SaveCodeMenuViewController* opened = nullptr;
  // Declared after the game, so it covers the set-up and the test body but neither the game's
  // construction nor its destruction.
  testing::FailOnDevLogErrors clean;
};

TEST_F(SaveCodeScreenTest, ShowsTheProgressAsACodeAndAPictureAndCopiesIt) {
  GameData& data = *GameData::Shared();
  EXPECT_EQ(Screen().ShownCode(), SaveCode::Encode(data.GetDataString()));
  std::string shown = Screen().ShownCode();
  // The label shows blanks where the code has dashes, so AB-CD is expected as AB CD. The code
  // itself keeps its dashes, and that is the form copied below.
  std::replace(shown.begin(), shown.end(), '-', ' ');
  EXPECT_EQ(Screen().codeText->text, shown) << "the groups apart, so the code wraps at them";
  const std::optional<QrCode> symbol = QrCode::Encode(Screen().ShownCode(), QrErrorCorrection::Medium);
  ASSERT_TRUE(symbol.has_value());
  // The picture has one pixel per module plus the quiet zone on both sides: 45 modules with a zone
  // of 4 would make it 45 + 8 = 53 wide.
  EXPECT_EQ(Screen().qrPicture->Picture().Width(), symbol->Size() + 2 * QrCode::kQuietZone);
  EXPECT_TRUE(Screen().qrPicture->GetNode().ActiveInHierarchy());
  EXPECT_FALSE(Screen().qrTooLongText->GetNode().ActiveInHierarchy());

  Tap(Screen().copyButton.Get());
  std::string copied;
  // The check after this relies on the callback having run before the request returns.
  Clipboard::Shared().RequestText([&](const std::string& text) { copied = text; });
  EXPECT_EQ(copied, Screen().ShownCode());
  EXPECT_EQ(Message(), Text("savecode_copied"));

  // Progress made since shows when the screen opens again.
  Play();
  Tap(Screen().backButton.Get());
  Tap(game.Screen<SettingsMenuViewController>()->saveCodeButton.Get());
  EXPECT_EQ(Screen().ShownCode(), SaveCode::Encode(data.GetDataString()));
}

// The code of one device, typed on another with other progress, replaces that progress once the
// player confirms; the progress it replaced is kept as a backup.
TEST_F(SaveCodeScreenTest, AGoodCodeAsksFirstThenReplacesTheProgressAndKeepsTheOldAsABackup) {
  GameData& data = *GameData::Shared();
  Play();
  // The code is taken from the played progress, which is then overwritten to stand in for another
  // device. Importing has to bring back the values from before the overwrite.
  const std::string code = SaveCode::Encode(data.GetDataString());
  const std::string carried = data.GetDataString();
  DB::BatchSave(data, [&] {
    data.CoinAmount.SetValue(15);
    data.CharacterPurchaseStates.SetValue("2", 0);
    data.SelectedCharacter.SetValue("0");
    data.HighScore.SetValue(10);
  });
  // Taken just before the import, as this exact string is what the backup must hold.
  const std::string replaced = data.GetDataString();

  Type(code);
  EXPECT_EQ(Screen().EnteredCode(), code);
  Tap(Screen().importButton.Get());
  ASSERT_TRUE(Screen().IsAskingToImport());
  EXPECT_EQ(data.CoinAmount.Value(), 15) << "nothing changes before the player confirms";
  const std::vector<FocusableView*> focusable = Screen().GetFocusableViews();
  EXPECT_EQ(focusable.size(), 2u) << "only the question's buttons take the pad's focus";

  Tap(Screen().confirmImportButton.Get());
  EXPECT_FALSE(Screen().IsAskingToImport());
  EXPECT_EQ(data.CoinAmount.Value(), 4321);
  EXPECT_EQ(data.CharacterPurchaseStates.GetValue("2"), 1);
  EXPECT_EQ(data.SelectedCharacter.Value(), "2");
  EXPECT_EQ(data.BoardPurchaseStates.GetValue("3"), 1);
  EXPECT_EQ(data.HighScore.Value(), 98765);
  // A newly built object shares no memory with the one just imported into, so its coins have to
  // come from the store.
  EXPECT_EQ(GameData().CoinAmount.Value(), 4321) << "saved in the store, not only in memory";
  // The backup holds the plain data string, not an encoded code, so its bytes are compared with
  // the string directly.
  const CloudSavedGame backup = CloudSaveStore::Shared()->LoadSavedGame("GameDataRX.import-backup");
  EXPECT_EQ(std::string(backup.bytes.begin(), backup.bytes.end()), replaced);
  EXPECT_EQ(Message(), Text("savecode_imported"));
  EXPECT_EQ(Screen().EnteredCode(), "");
  EXPECT_EQ(Screen().ShownCode(), SaveCode::Encode(data.GetDataString())) << "the code of the progress now";
  EXPECT_NE(carried.find(":Coins:4321:"), std::string::npos);
}

TEST_F(SaveCodeScreenTest, ARefusedCodeSaysWhyAndChangesNothing) {
  GameData& data = *GameData::Shared();
  Play();
  const std::string code = SaveCode::Encode(data.GetDataString());
  std::string typo = code;
  // Picks R where the character is already Q, so the altered code differs from the good one
  // whatever stood there.
  typo[10] = typo[10] == 'Q' ? 'R' : 'Q';
  struct Case {
    std::string entry;
    const char* messageKey;
  };
  // The shortened entry loses its last six characters. The one starting with GV9 replaces the
  // first three and keeps the rest, while the last is correctly encoded but carries contents that
  // are refused, so the version message is reached both from the code and from what is inside it.
  const Case cases[] = {
      {"", "savecode_error_empty"},
      {"https://example.com/save", "savecode_error_foreign"},
      {typo, "savecode_error_damaged"},
      {code.substr(0, code.size() - 6), "savecode_error_damaged"},
      {"GV9" + code.substr(3), "savecode_error_version"},
      {SaveCode::Encode("_V_:2:Coins:99999:_T_:0:"), "savecode_error_version"},
  };
  const std::string before = data.GetDataString();
  for (const Case& c : cases) {
    // Typing adds to the field, so without clearing it each entry would be appended to the one
    // before.
    Tap(Screen().clearButton.Get());
    if (!c.entry.empty()) Type(c.entry);
    Tap(Screen().importButton.Get());
    EXPECT_FALSE(Screen().IsAskingToImport()) << c.entry;
    EXPECT_EQ(Message(), Text(c.messageKey)) << c.entry;
    // A lookup that handed back the key itself would satisfy the comparison above, so the message
    // must also differ from its key.
    EXPECT_NE(Message(), c.messageKey) << "a translated message";
  }
  EXPECT_EQ(data.GetDataString(), before);
  // The backup belongs to a confirmed import; with every code refused, none may have been written.
  EXPECT_EQ(CloudSaveStore::Shared()->LoadSavedGame("GameDataRX.import-backup").state, CloudSavedGame::State::Missing);
}

TEST_F(SaveCodeScreenTest, PasteFillsTheFieldTheEraseKeyTakesBackAndCancelKeepsTheProgress) {
  GameData& data = *GameData::Shared();
  Play();
  const std::string code = SaveCode::Encode(data.GetDataString());
  // Changed after the code was made, so the coins tell whether the import happened: 4321 if it
  // did, 1 if it was cancelled.
  DB::BatchSave(data, [&] { data.CoinAmount.SetValue(1); });
  Clipboard::Shared().SetText("\n" + code + "\n");
  Tap(Screen().pasteButton.Get());
  EXPECT_EQ(Screen().EnteredCode(), " " + code + " ") << "line breaks kept as blanks, which the code ignores";
  // Two letters and two erases arrive in one text event and must cancel out, which also shows that
  // the characters are handled in order.
  Type(std::string("XY") + Input::kErase + Input::kErase);
  EXPECT_EQ(Screen().EnteredCode(), " " + code + " ");

  // The blanks around the pasted code are still in the field, and the code must be accepted all
  // the same.
  Tap(Screen().importButton.Get());
  ASSERT_TRUE(Screen().IsAskingToImport());
  Tap(Screen().cancelImportButton.Get());
  EXPECT_FALSE(Screen().IsAskingToImport());
  EXPECT_EQ(data.CoinAmount.Value(), 1);

  Clipboard::Shared().SetText("");
  Tap(Screen().pasteButton.Get());
  EXPECT_EQ(Message(), Text("savecode_clipboard_empty"));
}

TEST_F(SaveCodeScreenTest, EveryButtonIsAPhoneSizedTargetAndThePadReachesIt) {
  FocusController& focus = FocusController::Shared();
  focus.RefreshFocusItems();
  // If nothing has the focus yet, one push wakes it; the reachable set is then gathered from that
  // element.
  if (focus.FocusedView() == nullptr) focus.MoveFocus(FocusController::FocusChangeDirection::Down);
  ASSERT_NE(focus.FocusedView(), nullptr);
  const std::set<FocusableView*> reached = ScreenTestGame::PadReachable();
  // The entry field is held as a button too, so it is subject to the same reach and size rules as
  // the others.
  for (const Outlet<UiButton>* button : {&Screen().backButton, &Screen().copyButton, &Screen().importField, &Screen().pasteButton,
                                         &Screen().clearButton, &Screen().importButton}) {
    const Node& node = (*button)->GetNode();
    EXPECT_TRUE(reached.contains(node.GetComponent<FocusableView>())) << node.Name();
    const LayoutRect& rect = node.GetComponent<RectTransform>()->Rect();
    // The shorter side decides: a button 300 wide and 100 high fails, however easy its width is to
    // hit.
    EXPECT_GE(std::min(rect.width, rect.height), 120.0f) << node.Name();
  }
}

}  // namespace
}  // namespace gv
