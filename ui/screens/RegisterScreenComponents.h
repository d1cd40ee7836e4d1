#pragma once

namespace gv {

class ComponentRegistry;

/// Adds the readers of every game screen.
void RegisterScreenComponents(ComponentRegistry& registry);

}  // namespace gv
