#include "ads/StartMenu.h"

#include "platform/core/Engine.h"

using namespace eng;

void StartMenu::Play() { gameObject().engine().LoadScene(playScene); }
void StartMenu::OpenSettings() { settingsRequested = true; }
void StartMenu::Quit() { gameObject().engine().application().Quit(); }

void StartMenu::Reflect(MethodTable& m) {
    m.add("Play", &StartMenu::Play);
    m.add("OpenSettings", &StartMenu::OpenSettings);
    m.add("Quit", &StartMenu::Quit);
    m.field("playScene", &StartMenu::playScene);
    m.field("settingsRequested", &StartMenu::settingsRequested);
}
