#pragma once
// The cross-promotion as authored: the five full-screen pages the remote configuration manager
// opens (templates "CrossPromoPage1" to "CrossPromoPage5", each with its picture, countdown box,
// close button and a button to the promoted game's page), the small icon a scene places, and
// the manager itself on an object kept across scenes.

#include <string>

#include "content/WidgetKit.h"

namespace eng {
class Engine;
class GameObject;
class Prefab;
class Transform;
}  // namespace eng
class CPManager_Script;

namespace content {

struct RemoteOptions;

/// Registers the five page templates.
void RegisterCrossPromoPages(eng::Engine& e);
/// The page template of index k (0 to 4), or nullptr.
const eng::Prefab* CrossPromoPage(eng::Engine& e, int k);
/// A cross-promotion icon under parent, starting at icon `first` (0 to 4); tapping it opens the
/// promoted game's page.
eng::GameObject& BuildCrossPromoIcon(eng::Engine& e, const std::string& name, eng::Transform* parent,
                                     const Place& place, int first);
/// Whether a cross-promotion page is up (it takes the whole screen until its close button).
bool CrossPromoPageShown(eng::Engine& e);
/// The manager on a kept object, fed with options and the page templates; the live one when
/// one is already there.
CPManager_Script& AddRemoteManager(eng::Engine& e, const RemoteOptions& options);

}  // namespace content
