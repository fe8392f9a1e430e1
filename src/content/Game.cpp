#include "content/Game.h"

#include "content/Catalogue.h"
#include "content/ContentStore.h"
#include "content/HudLayout.h"
#include "content/SkyArt.h"
#include "content/SoundArt.h"
#include "content/StoreCustomers.h"
#include "content/StoreScene.h"
#include "core/GameManager.h"
#include "core/Pref.h"
#include "core/PrefKeys.h"
#include "hud/UIManager.h"
#include "platform/prefs/PrefStore.h"

#include <map>
#include <memory>

namespace content {

using namespace eng;

namespace {

Texture2D* skyTexture(ContentStore& store, SkyKind kind, const char* name) {
    static std::map<int, PixelImage> cache;  // the same pictures for every engine of the process
    auto it = cache.find(int(kind));
    if (it == cache.end()) it = cache.emplace(int(kind), MakeSky(kind)).first;
    return store.keepPicture(name, it->second);
}

// The hub and the HUD are single instances: the engine is made current so that the stored
// values read are its own.
GameManager* hub(Engine& engine) {
    engine.makeCurrent();
    return GameManager::instance.get();
}

UIManager* hud(Engine& engine) {
    engine.makeCurrent();
    return UIManager::instance.get();
}

}  // namespace

void Game::start(Engine& engine) {
    ContentStore& store = engine.keep(std::make_unique<ContentStore>());
    BuildCatalogue(engine, store);
    engine.RegisterAsset("ProductLIst", &store.catalogue);

    store.sky[0] = skyTexture(store, SkyKind::sunrise, "sunRise");
    store.sky[1] = skyTexture(store, SkyKind::day, "day");
    store.sky[2] = skyTexture(store, SkyKind::sunset, "sunSet");
    store.sky[3] = skyTexture(store, SkyKind::night, "night");
    store.materials.push_back(std::make_unique<Material>("SkyMaterial", "Skybox"));
    store.skyMaterial = store.materials.back().get();
    store.skyMaterial->SetTexture("_Tex", store.sky[0]);

    // The clips are synthesized once per process and shared by every engine's copy.
    static const std::vector<SoundClip> clips = [] {
        std::vector<SoundClip> all;
        for (int i = 0; i < kSoundCueCount; ++i) all.push_back(MakeCueClip(i));
        return all;
    }();
    for (const SoundClip& c : clips)
        store.clips.push_back(std::make_unique<AudioClip>(c.name, kSoundSampleRate, 1, c.samples));

    RegisterCustomerTemplates(engine, store);
    engine.RegisterScene("Store", [&store](Engine& e) { BuildStoreScene(e, store); });
}

const std::vector<KeyBinding>& Game::keyBindings() {
    static const std::vector<KeyBinding> bindings = {
        {"e", "_interractButton"},
        {"q", "_throwButton"},
        {"f", "_openBoxButton"},
        {"f", "_closeBoxButton"},
        {"r", "shelfRotateBtn"},
    };
    return bindings;
}

bool Game::storeRunning(Engine& engine) { return hub(engine) != nullptr; }

bool Game::lookActive(Engine& engine) {
    UIManager* ui = hud(engine);
    Component* look = ui ? ui->cameraLook.get() : nullptr;
    return look && look->isActiveAndEnabled() && !ModalPanelShown(*ui);
}

void Game::openStore(Engine& engine) {
    GameManager* gm = hub(engine);
    if (gm && !gm->isStoreOpen) gm->ManuallOpenStore();
}

bool Game::dayOver(Engine& engine) {
    UIManager* ui = hud(engine);
    return ui && ui->dayEndSummryPanel && ui->dayEndSummryPanel->activeInHierarchy();
}

void Game::confirmSummary(Engine& engine) {
    if (GameManager* gm = hub(engine)) gm->OnSummaryClickOkay();
}

bool Game::modalPanelShown(Engine& engine) {
    UIManager* ui = hud(engine);
    return ui && ModalPanelShown(*ui);
}

bool Game::closeTopPanel(Engine& engine) {
    UIManager* ui = hud(engine);
    if (!ui) return false;
    const std::vector<Ref<GameObject>> panels = ModalPanels(*ui);
    for (auto it = panels.rbegin(); it != panels.rend(); ++it) {
        GameObject* panel = it->get();
        if (!panel || !panel->activeInHierarchy()) continue;
        // Only the top panel closes; the summary waits for its button.
        if (panel == ui->shopPanel.get()) {
            ui->HideShopPanel();
            return true;
        }
        if (panel == ui->pricePanel.get()) {
            panel->SetActive(false);
            return true;
        }
        return false;
    }
    return false;
}

float Game::clockHourSeconds(Engine& engine) {
    GameManager* gm = hub(engine);
    return gm ? gm->clockHourCycle : 0.f;
}

DayFigures Game::figures(Engine& engine) {
    GameManager* gm = hub(engine);
    DayFigures f;
    f.sales = Pref::GetPrefsFloat(Pref::PREF_DAY_SALES);
    f.purchases = Pref::GetPrefsFloat(Pref::PREF_DAY_PURCHASES);
    f.balance = Pref::GetPrefsFloat(Pref::PREF_MONEY_COUNT);
    f.shopLevel = Pref::GetShopLevel() + 1;
    f.customers = gm ? gm->totalCustomersToday : 0;
    return f;
}

}  // namespace content
