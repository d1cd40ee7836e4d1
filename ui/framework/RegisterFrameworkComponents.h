#pragma once

#include <nlohmann/json_fwd.hpp>

namespace gv {

class ComponentRegistry;
class MenuViewController;
class ReadContext;

/// Readers of the menu framework's components: the menu root, screens, focusable widgets, the
/// widgets and the widget gallery's screens.
void RegisterFrameworkComponents(ComponentRegistry& registry);

/// Reads the authored fields every screen has; screens' own readers start with it.
void ReadMenuViewController(const nlohmann::json& j, MenuViewController& screen, ReadContext& ctx);

}  // namespace gv
