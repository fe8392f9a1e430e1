#pragma once
// The scenes before the store: the first scene with the ad networks' controllers and the app
// services start (kept across every later scene), the splash, and the start screen.

namespace eng {
class Engine;
}

namespace content {

class ContentStore;

/// The game's name as the start screens show it.
inline constexpr const char* kGameTitle = "CORNER STORE";

/// The first scene: the second network's controller (which moves on at once), and, unless a
/// run already has them, the first network's controller and the app services start.
void BuildStartupScene(eng::Engine& e, ContentStore& store);
/// The splash: the game's name while the app-open ad is waited for.
void BuildSplashScene(eng::Engine& e, ContentStore& store);
/// The start screen: the game's name, play (to the store), settings and quit.
void BuildMenuScene(eng::Engine& e, ContentStore& store);

}  // namespace content
