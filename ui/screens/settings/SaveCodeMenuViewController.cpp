/*
 * Turns the saved progress into a code, shown as text and as a QR picture, and takes a code back
 * in through a text field. Typed and pasted text both go through Enter, which filters it, keeps it
 * in entered_ and redraws the field. An import takes two steps: Action_Import decodes entered_
 * into pendingImport_ and opens the question, and Action_ConfirmImport writes that data over the
 * progress. Whether the question is showing decides how typing, the menu button and the pad's
 * focus behave.
 */
#include "ui/screens/settings/SaveCodeMenuViewController.h"

#include "core/device/Clipboard.h"
#include "core/graphics/QrCode.h"
#include "core/input/Input.h"
#include "core/log/DevLog.h"
#include "localisation/TranslationSource.h"
#include "persistence/DB.h"
#include "persistence/GameData.h"
#include "progression/DailyChallengeController.h"
#include "progression/MissionsController.h"
#include "ui/framework/widgets/CoinButton.h"
#include "ui/screens/settings/ConfirmationQuestion.h"
#include "ui/screens/settings/SettingsMenuViewController.h"
#include "ui/screens/shop/ShopModels.h"

namespace gv {

// The links to this screen from screens that declare it without its class.
template class MenuSegue<SaveCodeMenuViewController>;

namespace {

// Subscribes the action to the button's click; a button the outlet does not find is passed over,
// so a layout without it still works.
void OnSaveCodeClick(const Outlet<UiButton>& button, std::function<void()> action) {
  if (UiButton* target = button.Get()) target->OnClick.Subscribe(std::move(action));
}

/// What the import field keeps of typed or pasted text: printable ASCII (every character a code
/// can hold, and the blanks and dashes people put between its groups); line breaks become blanks.
std::string KeptOfEntry(const std::string& text) {
  std::string kept;
  for (const char c : text) {
    if (c == '\n' || c == '\r' || c == '\t') {
      // One blank for each character, so a Windows line end becomes two; InReadingGroups drops
      // blanks anyway, and the field looks the same.
      kept.push_back(' ');
    } else if (c >= ' ' && c <= '~') {
      kept.push_back(c);
    }
  }
  return kept;
}

/// A code as people read it off a screen: upper case, the tag and then groups of five apart, so
/// a long code wraps into lines at its groups. Reading a code ignores the blanks.
std::string InReadingGroups(const std::string& text) {
  // Old blanks and dashes go first, so text that is already grouped, or grouped differently, comes
  // out in the same groups.
  std::string compact;
  for (const char c : text) {
    if (c != ' ' && c != '-') compact.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
  }
  // The head is the tag and the one character after it. With a tag of three characters and groups
  // of five, twelve characters come out as four, five and three.
  const size_t tagLength = SaveCode::kTag.size() + 1;
  std::string grouped = compact.substr(0, tagLength);
  // Text no longer than the head skips this loop, and append stops at the end of the text, so a
  // half-typed code is shown as far as it goes.
  for (size_t at = tagLength; at < compact.size(); at += SaveCode::kGroupLength) {
    grouped.push_back(' ');
    grouped.append(compact, at, SaveCode::kGroupLength);
  }
  return grouped;
}

}  // namespace

const FieldTable<SaveCodeMenuViewController>& SaveCodeMenuViewController::Fields() {
  static const FieldTable<SaveCodeMenuViewController> table{
      Field("placeholderColor", &SaveCodeMenuViewController::placeholderColor),
      Field("entryColor", &SaveCodeMenuViewController::entryColor),
      Field("problemColor", &SaveCodeMenuViewController::problemColor),
      Field("doneColor", &SaveCodeMenuViewController::doneColor),
  };
  return table;
}

void SaveCodeMenuViewController::RegisterMembers(MenuMembers& members) {
  MenuViewController::RegisterMembers(members);
  members.Add(backButton);
  members.Add(codeText);
  members.Add(copyButton);
  members.Add(qrPicture);
  members.Add(qrTooLongText);
  members.Add(importField);
  members.Add(importFieldText);
  members.Add(pasteButton);
  members.Add(clearButton);
  members.Add(importButton);
  members.Add(message);
  members.Add(importConfirmation);
  members.Add(confirmImportButton);
  members.Add(cancelImportButton);
  members.Add(backSegue);
}

void SaveCodeMenuViewController::Setup() {
  MenuViewController::Setup();
  // A copied shared_ptr shares its count with the source, so without a fresh one the weak pointer
  // in Action_Paste could stay alive through another copy after this screen is gone.
  lifetime_ = std::make_shared<int>(0);  // this copy's own, not the template's it was made from
  OnSaveCodeClick(backButton, [this] { Action_Back(); });
  OnSaveCodeClick(copyButton, [this] { Action_Copy(); });
  OnSaveCodeClick(pasteButton, [this] { Action_Paste(); });
  OnSaveCodeClick(clearButton, [this] { Action_Clear(); });
  OnSaveCodeClick(importButton, [this] { Action_Import(); });
  OnSaveCodeClick(confirmImportButton, [this] { Action_ConfirmImport(); });
  OnSaveCodeClick(cancelImportButton, [this] { Action_CancelImport(); });
  ShowImportConfirmation(false);
}

void SaveCodeMenuViewController::DidOpen() {
  MenuViewController::DidOpen();
  // Each opening starts afresh: no question, no pending data, an empty field and no message, with
  // the code encoded from the progress as it is now.
  ShowImportConfirmation(false);
  pendingImport_.reset();
  entered_.clear();
  ShowEntry();
  ShowMessage({}, doneColor);
  ShowCode();
}

void SaveCodeMenuViewController::UpdateFrame() {
  MenuViewController::UpdateFrame();
  // Returning before the text entry request leaves the field alone while the question is up.
  if (!IsOpen() || IsAskingToImport()) return;
  Input::Shared().RequestTextEntry();
  const std::string& typed = Input::Shared().TypedText();
  if (typed.empty()) return;
  // The frame's characters are applied in order to a copy, then go through Enter once. With "AB"
  // in the field, typing C and then erasing twice leaves "A".
  std::string text = entered_;
  for (const char c : typed) {
    if (c == Input::kErase) {
      if (!text.empty()) text.pop_back();
    } else {
      text.push_back(c);
    }
  }
  Enter(std::move(text));
}

void SaveCodeMenuViewController::MenuButtonTapped() {
  MenuViewController::MenuButtonTapped();
  if (!IsOpen()) return;
  // The first press closes an open question, and the next one leaves the screen.
  if (IsAskingToImport()) {
    Action_CancelImport();
  } else {
    Action_Back();
  }
}

void SaveCodeMenuViewController::Action_Back() { PerformSegue(backSegue); }

void SaveCodeMenuViewController::Action_Copy() {
  // Copies the code without the blanks that the label shows between its groups.
  Clipboard::Shared().SetText(code_);
  ShowMessage("savecode_copied", doneColor);
}

void SaveCodeMenuViewController::Action_Paste() {
  // The answer may come after the screen has closed or gone, so the callback holds a weak pointer
  // and tests it before it touches any member. The text replaces what the field held; it is not
  // added to it.
  Clipboard::Shared().RequestText([this, alive = std::weak_ptr<int>(lifetime_)](const std::string& text) {
    if (alive.expired() || !IsOpen()) return;
    if (text.empty()) {
      ShowMessage("savecode_clipboard_empty", problemColor);
      return;
    }
    Enter(text);
  });
}

void SaveCodeMenuViewController::Action_Clear() {
  Enter({});
  ShowMessage({}, doneColor);
}

void SaveCodeMenuViewController::Action_Import() {
  // Decoding changes no progress. A refused code stays in the field, so the player can correct it,
  // and the precise reason goes to the log while the message gives a broader one.
  const SaveCodeReading reading = SaveCode::Decode(entered_, *GameData::Shared());
  if (!reading.dataString) {
    DevLog::Warning("save code", "refused: " + reading.detail);
    ShowMessage(MessageKeyOf(reading.problem), problemColor);
    return;
  }
  // The decoded data is kept apart from entered_, so a paste that arrives while the question is
  // open does not change what the player confirms.
  pendingImport_ = *reading.dataString;
  ShowImportConfirmation(true);
  // The focus methods choose by whether the question shows, so it is opened or closed before the
  // focus is refreshed.
  RefreshFocus();
}

void SaveCodeMenuViewController::Action_ConfirmImport() {
  if (!pendingImport_) return;
  GameData& data = *GameData::Shared();
  // The result only picks the message at the end; the reloading below runs either way.
  const bool written = DB::ReplaceFromDataString(data, *pendingImport_);
  pendingImport_.reset();
  MissionsController::Shared().Initialize();
  DailyChallengeController::Shared().Initialize();
  shop_models::ReloadRunSkater();
  shop_models::ReloadRunBoard();
  CoinButton::UpdateCoinUI();
  DevLog::Trace("save code: imported");
  ShowImportConfirmation(false);
  RefreshFocus();
  Enter({});
  // Encoded after the replacement, so the code on show belongs to the progress now in memory.
  ShowCode();
  ShowMessage(written ? "savecode_imported" : "savecode_not_written", written ? doneColor : problemColor);
}

void SaveCodeMenuViewController::Action_CancelImport() {
  pendingImport_.reset();
  ShowImportConfirmation(false);
  RefreshFocus();
}

// Several problems share a message: another format and newer data both read as a version problem.
// None gives an empty key, which ShowMessage turns into an empty line, and a value outside the
// listed ones reads as damaged.
std::string_view SaveCodeMenuViewController::MessageKeyOf(SaveCodeProblem problem) {
  switch (problem) {
    case SaveCodeProblem::None: return {};
    case SaveCodeProblem::Empty: return "savecode_error_empty";
    case SaveCodeProblem::Foreign: return "savecode_error_foreign";
    case SaveCodeProblem::OtherFormat:
    case SaveCodeProblem::NewerData: return "savecode_error_version";
    case SaveCodeProblem::Damaged:
    case SaveCodeProblem::TooLarge:
    case SaveCodeProblem::NotSaveData: return "savecode_error_damaged";
  }
  return "savecode_error_damaged";
}

bool SaveCodeMenuViewController::IsAskingToImport() const { return confirmation_question::IsShown(importConfirmation); }

void SaveCodeMenuViewController::ShowCode() {
  code_ = SaveCode::Encode(GameData::Shared()->GetDataString());
  if (UiText* label = codeText.Get()) label->text = InReadingGroups(code_);
  // Medium correction survives a smudged or glaring screen; a code too long for that tries Low.
  std::optional<QrCode> symbol = QrCode::Encode(code_, QrErrorCorrection::Medium);
  // Low correction spends less of the symbol on recovery, which leaves more room for the code.
  if (!symbol) symbol = QrCode::Encode(code_, QrErrorCorrection::Low);
  if (!symbol) DevLog::Warning("save code", std::to_string(code_.size()) + " characters are more than one QR code holds");
  if (UiPicture* picture = qrPicture.Get()) {
    picture->SetPicture(symbol ? symbol->ToImage() : Image());
    // The picture and the too-long text are shown by opposite conditions, so exactly one of them
    // is meant to be visible.
    TrySetActive(picture->GetNode(), symbol.has_value());
  }
  if (UiText* tooLong = qrTooLongText.Get()) TrySetActive(tooLong->GetNode(), !symbol.has_value());
}

void SaveCodeMenuViewController::Enter(std::string text) {
  entered_ = KeptOfEntry(text);
  // The limit is applied after filtering, so dropped characters do not count: 16390 kept
  // characters are cut to the first 16384.
  if (entered_.size() > kLongestEntry) entered_.resize(kLongestEntry);
  ShowEntry();
}

void SaveCodeMenuViewController::ShowEntry() {
  UiText* label = importFieldText.Get();
  if (label == nullptr) return;
  const bool empty = entered_.empty();
  // The grouping is for display; entered_ keeps the blanks and letter case as they came, and that
  // is what Action_Import decodes.
  label->text = empty ? TranslationSource::Shared().GetString("savecode_field_hint") : InReadingGroups(entered_);
  label->color = empty ? placeholderColor : entryColor;
}

void SaveCodeMenuViewController::ShowMessage(std::string_view key, const Color& color) {
  UiText* label = message.Get();
  if (label == nullptr) return;
  label->text = key.empty() ? std::string() : TranslationSource::Shared().GetString(key);
  label->color = color;
}

void SaveCodeMenuViewController::ShowImportConfirmation(bool shown) {
  confirmation_question::Show(importConfirmation, shown);
}

std::vector<FocusableView*> SaveCodeMenuViewController::GetFocusableViews() {
  if (!IsAskingToImport()) return MenuViewController::GetFocusableViews();
  return confirmation_question::FocusableViews(confirmImportButton, cancelImportButton);
}

FocusableView* SaveCodeMenuViewController::GetDefaultFocusedElement() {
  // The focus starts on cancel, so a stray press leaves the progress alone. Without a question or
  // a focusable cancel button, the base class chooses.
  if (FocusableView* cancel = IsAskingToImport() ? confirmation_question::FocusOf(cancelImportButton) : nullptr) {
    return cancel;
  }
  return MenuViewController::GetDefaultFocusedElement();
}

}  // namespace gv
