#pragma once
// The start screen's buttons: play opens the store, settings asks the host for its settings
// page, quit leaves the game.

#include "platform/core/Component.h"

class StartMenu : public eng::Component {
    ENGINE_CLASS(StartMenu)
public:
    static inline eng::Ref<StartMenu> instance;
    /// The scene the play button opens.
    std::string playScene = "Store";
    /// Settings were asked for and the host has not yet taken the request.
    bool settingsRequested = false;

    void Awake() override { instance = this; }

    void Play();
    void OpenSettings();
    void Quit();

    static void Reflect(eng::MethodTable& m);
};
