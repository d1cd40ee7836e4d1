#pragma once

#include <string_view>

namespace gv {

class Node;
class TemplateLibrary;

/// Gives the course its looks. The course templates carry volumes and gameplay data only; the
/// dresser adds the drawers to each template once, right after it is read, so every tile laid is
/// a copy that already carries them and laying a tile costs no dressing. Dressing never touches
/// volumes, tags or gameplay fields, and draws nothing from the game's random stream.
///
/// - Pieces and pickups get the look made for them (PieceLooks, PickupLooks), by template name.
/// - Tiles get the street beside them (TileScenery).
/// - Any other solid or water volume of a course template that is not part of a dressed piece is
///   drawn as its box in the colour of what it does (a rail, a ramp, a wall, something to jump,
///   something that crashes, water), so content made without a look is still readable.
class CourseDresser {
 public:
  /// Dresses every course and tutorial template the library reads from now on.
  static void Install(TemplateLibrary& library);
  /// Dresses one template (its name as the library knows it). Templates outside "course/" and
  /// "tutorial/" are left alone.
  static void Dress(std::string_view templateName, Node& root);
};

}  // namespace gv
