#pragma once

namespace gv {

class ComponentRegistry;

/// Registers the template readers of every course component (tiles, blocks, spawns, rival
/// markers, rideable pieces, hazards, scenery helpers) and of the controller itself. Each reads
/// from the field table beside its fields (`Fields()`); node and component references are paths
/// from the template's root, templates are names below data/templates. Also names the game's look
/// (CourseLook) to the drawing components' readers.
void RegisterCourseComponents(ComponentRegistry& registry);

}  // namespace gv
