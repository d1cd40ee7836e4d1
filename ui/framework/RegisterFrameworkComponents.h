#pragma once

namespace gv {

class ComponentRegistry;

/// Readers of the menu framework's components: the menu root, screens, focusable widgets, the
/// widgets and the widget gallery's screens.
void RegisterFrameworkComponents(ComponentRegistry& registry);

}  // namespace gv
