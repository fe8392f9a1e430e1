#pragma once
// The store's HUD: one screen canvas with every widget the HUD code touches, each named after
// the field that references it, laid out for a landscape phone and a 1280 x 720 window.

namespace eng {
class Engine;
}
class UIManager;
class GameManager;

namespace content {

/// Builds the HUD under a new canvas and binds every widget field of ui; buttons bound to
/// the hub's operations call gm.
void BuildHud(eng::Engine& e, UIManager& ui, GameManager& gm);

}  // namespace content
