#pragma once

namespace gv {

class ComponentRegistry;

/// Registers every authored component of the run: the scene and run controllers, the fade
/// cover and the skater.
void RegisterRunComponents(ComponentRegistry& registry);

}  // namespace gv
