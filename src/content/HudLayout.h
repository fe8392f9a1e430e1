#pragma once
// The store's HUD: one screen canvas with every widget the HUD code touches, each named after
// the field that references it, authored at 1280 x 720 and scaled to fit every screen from 4:3
// to 21:9. Its layers stack in a fixed order: the HUD, its notifications, what is seen only from
// the desk seat, the desk's payment panels, the panels that take the whole game, and the day's
// summary on top.

#include <vector>

#include "platform/core/Object.h"

namespace eng {
class Engine;
class GameObject;
class Prefab;
}
class UIManager;
class GameManager;
class PlayerInteract;

namespace content {

/// Builds the HUD under a new canvas and binds every widget field of ui and the hub's pop-ups;
/// buttons bound to the hub's operations call gm, the desk seat's buttons call player, and the
/// layer seen only from the desk seat becomes player's.
void BuildHud(eng::Engine& e, UIManager& ui, GameManager& gm, PlayerInteract& player);

/// The template of one entry of the deliveries list (icon, countdown and its bar), registered
/// once per engine as "ProductWaitingEntry".
const eng::Prefab* DeliveryEntryTemplate(eng::Engine& e);

/// The panels that take the whole game, bottom to top as they are drawn: the price panel, the
/// market and the day's summary. While one is shown the player neither walks nor turns and the
/// host frees the cursor; a later full-screen panel is built in their layers and joins this list.
std::vector<eng::Ref<eng::GameObject>> ModalPanels(const UIManager& ui);
/// Whether one of the panels that take the whole game is shown.
bool ModalPanelShown(const UIManager& ui);

}  // namespace content
