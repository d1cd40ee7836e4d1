#pragma once

#include <string>

#include "core/math/Color.h"
#include "core/scene/Refs.h"

namespace gv {

class Device;
class Node;
class PointCombo;
class Scene;
class ScreenText;

/// What the corner shows of a run.
struct RunHudFigures {
  int score = 0;
  int coins = 0;
  int comboPoints = 0;  ///< points of the combo being built
  int comboTricks = 0;  ///< tricks in it; 0: no combo running
};

/// The run's figures drawn in the top-left corner of the safe area: the score, the coins of the
/// run and the combo being built ("points x tricks"), then for a moment what a finished combo
/// banked ("+ value": orange when a stumble halved it, red when a crash lost it), plus one centred
/// line for the flow's messages ("Paused", "Tap to ride again"). Sizes follow the screen height,
/// so the texts read the same on a phone and in a window.
class RunCornerHud {
 public:
  /// How long a banked combo's value stays on screen, seconds.
  static constexpr float kBankedComboSeconds = 2.0f;
  static constexpr Color kStumbleColor{0.9528302f, 0.625574f, 0.0f, 1.0f};
  static constexpr Color kLostColor{1.0f, 0.0f, 0.0f, 1.0f};

  /// Makes the texts under a new node "RunHud" (under `parent`, or at the root).
  RunCornerHud(Scene& scene, Node* parent = nullptr);
  ~RunCornerHud();
  RunCornerHud(const RunCornerHud&) = delete;
  RunCornerHud& operator=(const RunCornerHud&) = delete;

  /// Places the texts in the safe area and writes the figures; `frameTime` runs the banked
  /// combo's display down.
  void Update(const RunHudFigures& figures, const Device& device, float frameTime);
  /// A combo ended: shows what it banked in place of the combo line.
  void ShowCompletedCombo(const PointCombo& combo);
  /// The centred line; empty hides it.
  void SetMessage(std::string message);
  /// Forgets a banked combo still on show (a new run).
  void Reset() { bankedTimeLeft_ = 0.0f; }

  const ScreenText* ScoreText() const;
  const ScreenText* CoinText() const;
  const ScreenText* ComboText() const;
  const ScreenText* MessageText() const;

 private:
  ScreenText* Text(const NodeRef& node) const;
  void Place(ScreenText& text, const Device& device, float line) const;

  Scene& scene_;
  NodeRef root_;
  NodeRef score_;
  NodeRef coins_;
  NodeRef combo_;
  NodeRef message_;
  std::string bankedText_;
  Color bankedColor_;
  float bankedTimeLeft_ = 0.0f;  ///< seconds the banked combo's value stays up
};

}  // namespace gv
