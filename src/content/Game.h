#pragma once
// The game as its hosts see it: the desktop front end and the simulator start the store, press
// its keys and follow its day through these calls alone, never through the hub or the HUD.

#include <string>
#include <vector>

#include "content/RemoteOptions.h"
#include "platform/core/MathTypes.h"

namespace eng {
class Engine;
class GameObject;
}

namespace content {

/// A game key and a HUD button it presses.
struct KeyBinding {
    std::string key;     // the engine's lower-case key name, e.g. "e"
    std::string button;  // the HUD widget's name
};

/// The running day's figures; the summary zeroes sales, purchases and customers when it opens.
struct DayFigures {
    float sales = 0;
    float purchases = 0;
    float balance = 0;
    int shopLevel = 1;  // as the HUD shows it, from 1
    int customers = 0;
};

/// A note or coin of the desk's change panel: its button and its face value in cents.
struct ChangeButton {
    std::string button;
    int cents = 0;
};

/// What the player sees from the desk seat: the payment panel that is open, if one is, and in
/// screen pixels (origin top left) the served customer's products laid out for scanning, in its
/// list's order, and the cash or card it holds out. Only what a tap there would reach is listed.
struct DeskView {
    bool changePanel = false;
    bool cardPanel = false;
    std::vector<eng::Vector2> products;
    bool paymentHeldOut = false;
    eng::Vector2 payment{0, 0};
};

class Game {
public:
    Game() = delete;

    /// Registers the game's assets, templates and scenes on a new engine, the scenes in build
    /// order (sceneNames).
    static void start(eng::Engine& engine);
    /// The scenes a host can start at by name, in build order: the start-up scenes
    /// "Startup", "Splash" and "Menu", "Store", then the toolbox's demos "ScratchDemo" and
    /// "CarouselDemo" (content/SceneList.h).
    static std::vector<std::string> sceneNames();
    /// The store's scene: hosts that play the store directly start there.
    static constexpr const char* kStoreScene = "Store";
    /// What hosts' --scene takes for the first scene in build order, where the phone starts.
    static constexpr const char* kFirstScene = "first";
    /// Whether the start screen's settings button was pressed since the last look; the host
    /// then shows its settings.
    static bool takeSettingsRequest(eng::Engine& engine);
    /// The keys that press HUD buttons; of a key's buttons, listed in order, the first shown one.
    static const std::vector<KeyBinding>& keyBindings();
    /// The keys the game reads itself, apart from the walking keys (K leaves the desk, Tab
    /// throws the carried box).
    static const std::vector<std::string>& gameKeys();
    /// Whether the store scene runs on the engine.
    static bool storeRunning(eng::Engine& engine);
    /// Whether the player's look is on: walking, no panel or desk has taken the view.
    static bool lookActive(eng::Engine& engine);
    /// Opens the store for the day as its HUD button does; an open store stays open.
    static void openStore(eng::Engine& engine);
    /// Whether the day is over: the day-end summary is shown.
    static bool dayOver(eng::Engine& engine);
    /// Confirms the day-end summary, which starts the next day.
    static void confirmSummary(eng::Engine& engine);
    /// Whether a panel that takes the whole game is shown (summary, market, price panel, a
    /// cross-promotion page): the
    /// host frees the cursor and movement and look do nothing while one is.
    static bool modalPanelShown(eng::Engine& engine);
    /// Esc: closes the top panel when Esc may close it (the market, the price panel); false when
    /// none is shown or the top one is the summary.
    static bool closeTopPanel(eng::Engine& engine);
    /// Game seconds of one clock hour.
    static float clockHourSeconds(eng::Engine& engine);
    /// The day's figures as they stand.
    static DayFigures figures(eng::Engine& engine);
    /// Buys every rack and the last licence and ends the first-play guidance, on the save: the
    /// full store, which stockShelves then fills. Before the store scene loads, since a locked
    /// rack hides itself as the scene is built.
    static void unlockEveryRack(eng::Engine& engine);
    /// Fills every shelf of every unlocked rack to its slot count with the first product of its
    /// kind that the licence bought lists, by writing the shelf's saved contents ("{id}product",
    /// "{id}Count"): the store's start-up then puts them there. For the scene as built, before
    /// its first frame; a shelf whose kind the licence lists nothing of keeps what it had.
    static void stockShelves(eng::Engine& engine);

    /// How far to turn the player's view (look input degrees, as the look command takes them)
    /// so that its aim ray meets target at the centre of its collider's bounds; false with why
    /// when the ray cannot: the object is inactive or has no enabled collider, is not on the
    /// layers the aim takes, lies beyond the ray's length, another collider on those layers is
    /// hit first, or the look is off (the desk seat, a panel over the game).
    static bool aimLook(eng::Engine& engine, eng::GameObject& target, eng::Vector2& look, std::string& why);

    // The desk, for hosts that free the pointer there and for the simulator's cashier.
    /// Whether the player sits at the desk: the pointer is free to tap products, cash, card,
    /// notes and coins.
    static bool seatedAtDesk(eng::Engine& engine);
    /// Takes the desk seat from anywhere, as the serve-customers button does (a closed store opens).
    static void takeDeskSeat(eng::Engine& engine);
    /// What the player sees at the desk from where the camera is now.
    static DeskView deskView(eng::Engine& engine);
    /// The change panel's notes and coins, largest first.
    static const std::vector<ChangeButton>& changeButtons();

    /// Where the remote configuration comes from, for the manager the first scene builds on an
    /// object kept across scenes: set before the first scene loads. In its first frame, when
    /// the device is online, the manager fetches the document at options.configUrl, writes the
    /// advertising switches and downloads the cross-promotion images into the data folder.
    static void setRemoteOptions(eng::Engine& engine, const RemoteOptions& options);
    /// For a run that started after the first scene (at the store, a demo): makes the manager
    /// with the options set, unless one lives. Only the first manager of a run fetches.
    static void startRemoteConfig(eng::Engine& engine);
};

}  // namespace content
