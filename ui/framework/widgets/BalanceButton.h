#pragma once

#include <functional>
#include <string>

#include "core/events/Event.h"
#include "core/scene/Node.h"
#include "core/scene/Refs.h"
#include "core/scene/Scene.h"
#include "core/templates/FieldTable.h"
#include "core/ui/RectTransform.h"
#include "core/ui/UiButton.h"
#include "core/ui/UiText.h"
#include "ui/framework/widgets/BalanceDisplays.h"

namespace gv {

/// A balance display (coins, gems): the saved amount as a decimal number, refreshed whenever its
/// kind's refresh event is raised; read-only, or a button (with its indicator shown) that opens
/// the shop. `Kind` names where its kind's refresh event and amount source live:
///   static BalanceSlot& Slot();
template <typename Kind>
class BalanceButton : public ComponentOf<Kind> {
 public:
  static const FieldTable<BalanceButton>& Fields() {
    static const FieldTable<BalanceButton> table{
        Field("amount", &BalanceButton::amount),
        Field("button", &BalanceButton::button),
        Field("buttonIndicator", &BalanceButton::buttonIndicator),
    };
    return table;
  }

  BalanceButton() = default;
  /// A copy has the authored parts; it subscribes when its own Setup runs.
  BalanceButton(const BalanceButton& other)
      : ComponentOf<Kind>(other), amount(other.amount), button(other.button), buttonIndicator(other.buttonIndicator) {}

  CompRef<UiText> amount;
  CompRef<UiButton> button;
  NodeRef buttonIndicator;

  /// The refresh every display of this kind listens to.
  static Event<>& RefreshEvent() { return Kind::Slot().refresh; }
  /// Sets up every display of this kind present in the scene (read-only until a screen adds a
  /// handler).
  static void Initialize(const Scene& scene) {
    for (Kind* display : scene.FindAll<Kind>(true)) display->Setup();
  }
  /// Where the saved amount is read; the game installs it with its data set. Until then
  /// displays show 0.
  static void SetAmountSource(std::function<long long()> source) { Kind::Slot().amount = std::move(source); }
  static long long Amount() {
    const auto& source = Kind::Slot().amount;
    return source ? source() : 0;
  }

  /// Listens to the refresh event and becomes read-only.
  void Setup() {
    if (refreshToken_ == 0) refreshToken_ = Kind::RefreshEvent().Subscribe([this] { UpdateUI(); });
    SetReadOnly();
  }
  void UpdateUI() {
    if (UiText* text = amount.Get()) text->text = std::to_string(Kind::Amount());
  }
  void AddHandler(std::function<void()> action) {
    if (UiButton* own = button.Get()) own->OnClick.Subscribe(std::move(action));
    SetClickable();
  }
  void SetReadOnly() { Present(false, {15, -7}); }
  void SetClickable() { Present(true, {82, -7}); }

  void OnDestroy() override {
    if (refreshToken_ != 0) Kind::RefreshEvent().Unsubscribe(refreshToken_);
    refreshToken_ = 0;
  }

 private:
  /// The indicator (the "+" of a shop) takes room left of the amount when clickable.
  void Present(bool clickable, Vec2 amountOffsetMin) {
    if (Node* indicator = buttonIndicator.Get()) indicator->SetActive(clickable);
    if (UiButton* own = button.Get()) own->interactable = clickable;
    if (RectTransform* rect = amount.Get() != nullptr ? amount->GetNode().template GetComponent<RectTransform>() : nullptr) {
      rect->SetOffsets(amountOffsetMin, {-52, 13});
    }
  }

  EventToken refreshToken_ = 0;
};

}  // namespace gv
