#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ui/RectTransform.h"
#include "core/ui/UiButton.h"
#include "core/ui/UiPicture.h"
#include "core/ui/UiText.h"
#include "persistence/SaveCode.h"
#include "ui/framework/MenuSegue.h"
#include "ui/framework/MenuViewController.h"
#include "ui/framework/Outlet.h"

namespace gv {

class SettingsMenuViewController;

/// The player's progress as a save code to carry to another device or keep: the code as text
/// with a copy button, and as a QR picture; and a field to type or paste a code from elsewhere,
/// which, once the player confirms it, replaces the progress on this device (the progress it
/// replaces is kept as a backup), the way taking a cloud copy does. A code that does not read is
/// refused with a message saying why, and nothing changes.
class SaveCodeMenuViewController final : public MenuViewControllerOf<SaveCodeMenuViewController> {
 public:
  static constexpr std::string_view kTypeName = "SaveCodeMenuViewController";
  static const FieldTable<SaveCodeMenuViewController>& Fields();
  /// The longest text the import field keeps: a few times the longest real code.
  static constexpr size_t kLongestEntry = 16384;

  Outlet<UiButton> backButton{"Back Button"};
  Outlet<UiText> codeText{"Code Text"};
  Outlet<UiButton> copyButton{"Copy Button"};
  Outlet<UiPicture> qrPicture{"QR Code"};
  /// Shown in the picture's place when the code is too long for one QR symbol.
  Outlet<UiText> qrTooLongText{"QR Too Long"};
  Outlet<UiButton> importField{"Import Field"};
  Outlet<UiText> importFieldText{"Import Field", "Text"};
  Outlet<UiButton> pasteButton{"Paste Button"};
  Outlet<UiButton> clearButton{"Clear Button"};
  Outlet<UiButton> importButton{"Import Button"};
  Outlet<UiText> message{"Message"};
  /// The question before a code replaces the progress, over the whole screen.
  Outlet<RectTransform> importConfirmation{"Import Confirmation"};
  Outlet<UiButton> confirmImportButton{"Import Confirmation", "Panel/Confirm Button"};
  Outlet<UiButton> cancelImportButton{"Import Confirmation", "Panel/Cancel Button"};
  MenuSegue<SettingsMenuViewController> backSegue;

  Color placeholderColor{1, 1, 1, 0.55f};  ///< the import field's hint
  Color entryColor = Color::White();         ///< a code typed into the import field
  Color problemColor{1, 0.54f, 0.5f, 1};     ///< a message saying why a code was refused
  Color doneColor{0.6f, 1, 0.7f, 1};         ///< a message saying something worked

  void RegisterMembers(MenuMembers& members) override;
  void Setup() override;
  void DidOpen() override;
  /// Takes what was typed into the import field this frame, and keeps the keyboard's typing keys
  /// for the field.
  void UpdateFrame() override;
  void MenuButtonTapped() override;
  /// While the import question shows, only its two buttons take the pad's focus.
  std::vector<FocusableView*> GetFocusableViews() override;
  FocusableView* GetDefaultFocusedElement() override;

  void Action_Back();
  void Action_Copy();
  /// The clipboard's text goes into the import field (a browser may ask the player first).
  void Action_Paste();
  void Action_Clear();
  /// Reads the field's code: a code that reads opens the question, one that does not says why.
  void Action_Import();
  /// Replaces the progress with the code's, then reloads what depends on it.
  void Action_ConfirmImport();
  void Action_CancelImport();

  const std::string& ShownCode() const { return code_; }
  const std::string& EnteredCode() const { return entered_; }
  bool IsAskingToImport() const;

  /// The translation key of the message for a refused code.
  static std::string_view MessageKeyOf(SaveCodeProblem problem);

 private:
  /// The code and picture of the progress as it is now.
  void ShowCode();
  void ShowEntry();
  void ShowMessage(std::string_view key, const Color& color);
  void ShowImportConfirmation(bool shown);
  void Enter(std::string text);

  std::string code_;
  std::string entered_;
  std::optional<std::string> pendingImport_;  ///< the data string the question is about
  /// Lives as long as the screen: a clipboard answer arriving later finds it gone and is dropped.
  std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
};

}  // namespace gv
