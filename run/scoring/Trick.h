#pragma once

namespace gv {

enum class TrickType { KickFlip = 0, Grab = 1, Grind = 2, Manual = 3, WallRide = 4 };
inline constexpr int kTrickTypeCount = 5;

/// One trick of a combo.
struct Trick {
  TrickType type = TrickType::KickFlip;
  /// Amount: 1 for a kick flip; for lasting tricks a start amount plus the forward distance
  /// (world units) covered while the trick lasts.
  float value = 0.0f;
  bool isScoreMultiplied = false;    ///< the score multiplier was on when the trick started
  bool isSpecialMultiplied = false;  ///< the special meter was on when the trick started

  /// The rounded amount, doubled by each multiplier that was on at the start.
  int GetValue() const;
  /// Points per unit of amount for this kind (the kick flip's from the upgrade table); a wall
  /// ride is worth 0 and only adds to the size of its combo.
  int GetTrickTypeValue() const;
  void AddValue(float amount) { value += amount; }
};

/// The amount a trick of this kind starts at: 1 for a kick flip, 0 for a wall ride, and for the
/// other lasting tricks their base value divided by their kind's value, so that each is worth its
/// base value at its start and its kind's value per unit of distance after that. A kind value of
/// 0 or less in the tuning is logged and the trick starts at 0.
float StartAmountOf(TrickType type);

}  // namespace gv
