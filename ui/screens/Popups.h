#pragma once

namespace gv {

class MenuViewController;

/// How a popup notice stands over the screens under it and hands the pad's focus back and forth.
namespace popups {

inline constexpr float kDepth = 100.0f;  ///< world z, in front of every screen under a popup
inline constexpr float kPerspectiveScale = 0.5f;

/// At its depth, full size while the interface camera is orthographic and at half size while it
/// renders in perspective (a shop with its 3D model behind the popup).
void PlaceForCamera(MenuViewController& popup);
/// The focus follows the screen under a popup; a pad player is moved onto the popup's default
/// element instead.
void TakePadFocus(MenuViewController& popup);
/// Closes the popup and gives the focus back to the screen it stood over.
void Close(MenuViewController& popup);

}  // namespace popups

}  // namespace gv
