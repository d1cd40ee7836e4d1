#pragma once

namespace gv {

class ComponentRegistry;

/// Readers of the interface toolkit's components (surfaces, layout rectangles, images, texts,
/// buttons, sliders, masks) for the layouts authored in data/templates/ui/.
void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace gv
