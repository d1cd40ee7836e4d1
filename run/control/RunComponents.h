#pragma once

namespace gv {

class ComponentRegistry;

/// Registers every authored component of the run: the scene and run controllers, the fade
/// cover, the skater and the effect lifetime.
void RegisterRunComponents(ComponentRegistry& registry);

}  // namespace gv
