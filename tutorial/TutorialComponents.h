#pragma once

namespace gv {

class ComponentRegistry;

/// Registers the tutorial course's components (the course controller, the tile's marker list,
/// the six marker kinds and the arrows) and the arrow's shape.
void RegisterTutorialComponents(ComponentRegistry& registry);

}  // namespace gv
