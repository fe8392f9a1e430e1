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

/// A step a host takes through Game that a recording names ("host NAME"), with what replays it.
struct HostStep {
    const char* name;
    void (*run)(eng::Engine&);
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

/// The player as it stands: where, which way it looks and what its hands and aim hold.
struct PlayerView {
    bool present = false;
    int id = 0;  // the player's object (a new one each time the store starts)
    eng::Vector3 feet{0, 0, 0};
    eng::Vector3 eye{0, 0, 0};  // the camera, wherever it is (the desk seat lends it out)
    float yaw = 0;              // degrees about y; 0 looks along +z
    float pitch = 0;            // degrees; positive looks down
    /// Degrees the view turns per degree of look input, across and up (negative when inverted).
    float lookScaleX = 1, lookScaleY = 1;
    bool seated = false;      // at the desk
    bool lookActive = false;  // walking and looking: no desk and no panel has the view
    bool grounded = false;
    int carried = 0;  // object id of the box in the hands, 0 for none
    int aimed = 0;    // object id the aim ray met this frame, 0 for none
};

/// A shelf of an unlocked rack as the player sees it.
struct ShelfView {
    int id = 0;
    int kind = 0;         // the shelf type: dry 0, veg 1, fridge 2, freezer 3
    std::string product;  // the template name of what it holds, "" when empty
    int count = 0, slots = 0;
    eng::Vector3 centre{0, 0, 0};  // of its collider
    eng::Vector3 size{0, 0, 0};    // of its collider's bounds
    eng::Vector3 facing{0, 0, -1};  // the way its front faces, level
};

/// A box in the store: one of products, or an emptied one waiting for the bin.
struct BoxView {
    int id = 0;
    std::string product;  // what it holds, "" when empty
    int count = 0;
    bool open = false;
    bool carried = false;
    eng::Vector3 position{0, 0, 0};  // the centre of its collider
};

/// The store as a player would take it in walking round it: the day, the money, the queue at
/// the desk, the shelves of the unlocked racks, the boxes lying about and the fixed places.
struct StoreView {
    bool present = false;
    bool open = false;      // customers come in
    bool dayEnded = false;  // the clock has stopped until the summary
    float balance = 0;
    int licence = 0;  // the licence bought
    std::vector<std::string> deliveries;  // products ordered and not yet arrived, in order
    int customersInside = 0;
    std::vector<ShelfView> shelves;
    std::vector<BoxView> boxes;
    int laptop = 0, bin = 0, desk = 0;  // object ids
    eng::Vector3 laptopAt{0, 0, 0}, binAt{0, 0, 0}, deskAt{0, 0, 0};
    eng::Vector3 seatAt{0, 0, 0};  // where the desk seat puts the camera
};

/// A catalogue entry as the market and the price panel show it.
struct ProductInfo {
    std::string name;  // the template's name
    int kind = 0;
    float cost = 0, market = 0, sale = 0;  // per unit
    int boxUnits = 0;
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
    /// The host steps below that a recording names, in the words it records them by.
    static const std::vector<HostStep>& hostSteps();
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

    // Reading the store, as the autopilot does to decide (nothing here changes the game).
    static PlayerView playerView(eng::Engine& engine);
    /// The whole store: walks every object, so callers look now and then, not every frame.
    static StoreView storeView(eng::Engine& engine);
    /// Object ids of the customers queued at the desk, head first, and whether the head
    /// stands at the desk waiting to be served.
    static std::vector<int> deskQueue(eng::Engine& engine, bool* headWaiting = nullptr);
    /// The catalogue in the market's order; the market lists the first listedProducts(licence).
    static std::vector<ProductInfo> catalogue(eng::Engine& engine);
    static int listedProducts(int licence);
    /// The sale price picked for a product (its catalogue price until one is picked).
    static float salePrice(eng::Engine& engine, const std::string& product);
    /// The licences' prices, by number (licence 0 is free).
    static const std::vector<int>& licencePrices();
    /// One shelf or box as storeView reads it; false when id is no live shelf or box.
    static bool shelfView(eng::Engine& engine, int id, ShelfView& shelf);
    static bool boxView(eng::Engine& engine, int id, BoxView& box);
    /// The look input that turns the aim onto a point of target (any point its collider
    /// holds: a shelf's front, so the shelf above is not met first), with the checks of aimLook.
    static bool aimLookAt(eng::Engine& engine, eng::GameObject& target, const eng::Vector3& point, eng::Vector2& look,
                          std::string& why);
    /// The look input that turns the view to face a point (no aim checks; false without a
    /// player or while the look is off).
    static bool lookToward(eng::Engine& engine, const eng::Vector3& point, eng::Vector2& look);
};

}  // namespace content
