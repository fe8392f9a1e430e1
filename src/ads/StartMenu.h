#pragma once
// The start screen's buttons: play opens the store, the demos' buttons their scenes, settings
// asks the host for its settings page, quit leaves the game, and the cross-promotion's button
// opens its next full-screen page.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class StartMenu : public eng::Component {
    ENGINE_CLASS(StartMenu)
public:
    static inline eng::Ref<StartMenu> instance;
    /// The scene the play button opens.
    std::string playScene = "Store";
    /// Settings were asked for and the host has not yet taken the request.
    bool settingsRequested = false;
    /// The cross-promotion's icons and the panel of its caption and button, shown while an
    /// icon is (the icons hide themselves offline or with the cross-promotion switched off).
    std::vector<eng::Ref<eng::GameObject>> crossPromoIcons;
    eng::Ref<eng::GameObject> crossPromoPanel;

    void Awake() override { instance = this; }
    void Update() override;

    void Play();
    /// Opens the scene of that name (the toolbox's demos).
    void OpenScene(std::string scene);
    void OpenSettings();
    void Quit();
    /// The remote configuration manager's next cross-promotion page, when it has one to show.
    void ShowCrossPromotion();

    static void Reflect(eng::MethodTable& m);
};
