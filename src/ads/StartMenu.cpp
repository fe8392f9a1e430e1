/*
 * Maps the start screen's buttons to engine calls, while Update keeps the cross-promotion panel in
 * step with its icons.
 */
#include "ads/StartMenu.h"

#include "platform/core/Engine.h"
#include "remote/CPManager_Script.h"

using namespace eng;

void StartMenu::Update() {
    if (!crossPromoPanel) return;
    bool any = false;
    // Starts from false, so an empty list or one of empty references hides the panel; one active
    // icon is enough to show it.
    for (const auto& icon : crossPromoIcons) any = any || (icon && icon->activeSelf());
    // SetActive is called on a change only, not in every frame.
    if (crossPromoPanel->activeSelf() != any) crossPromoPanel->SetActive(any);
}

void StartMenu::Play() { gameObject().engine().LoadScene(playScene); }
void StartMenu::OpenScene(std::string scene) { gameObject().engine().LoadScene(scene); }
// Raises the flag and opens nothing itself; repeated presses before it is taken count as one
// request.
void StartMenu::OpenSettings() { settingsRequested = true; }
void StartMenu::Quit() { gameObject().engine().application().Quit(); }
void StartMenu::ShowCrossPromotion() {
    if (CPManager_Script* manager = CPManager_Script::instance.get()) manager->ShowIntersitial_CP();
}

void StartMenu::Reflect(MethodTable& m) {
    m.add("Play", &StartMenu::Play);
    m.add("OpenScene", &StartMenu::OpenScene);
    m.add("OpenSettings", &StartMenu::OpenSettings);
    m.add("Quit", &StartMenu::Quit);
    m.add("ShowCrossPromotion", &StartMenu::ShowCrossPromotion);
    m.field("playScene", &StartMenu::playScene);
    m.field("settingsRequested", &StartMenu::settingsRequested);
    m.field("crossPromoIcons", &StartMenu::crossPromoIcons);
    m.field("crossPromoPanel", &StartMenu::crossPromoPanel);
}
