#pragma once

#include <vector>

#include "core/ui/RectTransform.h"
#include "core/ui/UiButton.h"
#include "ui/framework/FocusableView.h"
#include "ui/framework/MenuViewController.h"
#include "ui/framework/Outlet.h"

/// A question over a whole settings screen before something that cannot be taken back (deleting
/// everything, replacing the progress with a save code's): a panel with a confirm and a cancel
/// button, the only two the pad reaches while it shows.
namespace gv::confirmation_question {

inline bool IsShown(const Outlet<RectTransform>& question) {
  const RectTransform* panel = question.Get();
  return panel != nullptr && panel->GetNode().ActiveSelf();
}

inline void Show(const Outlet<RectTransform>& question, bool shown) {
  if (RectTransform* panel = question.Get()) MenuViewController::TrySetActive(panel->GetNode(), shown);
}

inline FocusableView* FocusOf(const Outlet<UiButton>& button) {
  return button.Get() != nullptr ? button->GetNode().GetComponent<FocusableView>() : nullptr;
}

inline std::vector<FocusableView*> FocusableViews(const Outlet<UiButton>& confirm, const Outlet<UiButton>& cancel) {
  std::vector<FocusableView*> views;
  for (const Outlet<UiButton>* button : {&confirm, &cancel}) {
    if (FocusableView* view = FocusOf(*button)) views.push_back(view);
  }
  return views;
}

}  // namespace gv::confirmation_question
