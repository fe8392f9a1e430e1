/*
 * Shows a downloaded picture on a widget, either an icon that changes on a timer or the picture of
 * a page with a countdown. Enabling the widget sets i, checks the connection and the stored
 * switches, and loads the file. An icon waits until CPManager_Script has recorded its download,
 * while a page goes by the file on disk alone. i is the rotation's position and shown_ the picture
 * last loaded, so the two can differ.
 */
#include "remote/CPLoader_Script.h"

#include <filesystem>

#include "core/PrefKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/net/WebAddress.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/ImageConversion.h"
#include "platform/render/Sprite.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "remote/CPManager_Script.h"
#include "remote/StoreLink.h"

using namespace eng;

void CPLoader_Script::Awake() {
    OnDownloaded.subscribe(this, [this] { DownloadedCallback(); });
}

// CPManager_Script::_ParseJsonData writes both switches, so the values stored earlier decide until
// a new configuration has been read.
bool CPLoader_Script::switchesOn() const {
    return Engine::current().application().online() && PlayerPrefs::GetInt(PrefKeys::ShowCP) == 1 &&
           PlayerPrefs::GetInt(PrefKeys::StartShowAds) == 1;
}

// Also false without a manager or with an index out of range, so callers may pass i unchecked.
bool CPLoader_Script::recorded(int index) const {
    const CPManager_Script* m = CPManager_Script::instance.get();
    return m && index >= 0 && std::size_t(index) < m->downloadRecord.size() && m->downloadRecord[std::size_t(index)];
}

void CPLoader_Script::OnEnable() {
    i = int(ADIndex_);
    if (switchesOn()) {
        if (ADType_ == ADType::Icon) {
            if (recorded(i)) LoadAd();
        } else if (ADType_ == ADType::Intersitial) {
            LoadAd();
        }
    } else {
        Log::Info("No Internet Available");
        gameObject().SetActive(false);
    }
    // Tested last because the branch above may just have deactivated the object, and then no
    // rotation may start.
    if (ADType_ == ADType::Icon && gameObject().activeInHierarchy()) StartCoroutine(UpdateAd());
}

// OnEnable starts a new rotation, so the old one must end here or two would step i together.
void CPLoader_Script::OnDisable() { StopAllCoroutines(); }

// Covers a page removed without _CloseAd, which would otherwise leave time at the 0 set by
// openPage.
void CPLoader_Script::OnDestroy() {
    if (ADType_ == ADType::Intersitial) restoreTimeScale();
}

void CPLoader_Script::LoadAd() {
    if (ADType_ == ADType::Video) return;
    const std::string path = CPManager_Script::DataFile(ADType_ == ADType::Intersitial
                                                            ? CPManager_Script::ScreenshotFileName(i)
                                                            : CPManager_Script::IconFileName(i));
    std::error_code ec;
    // The error_code overload returns false on a failed lookup instead of throwing. Leaving here
    // keeps the previous picture, shown_ and the countdown.
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return;
    std::string why;
    std::unique_ptr<Texture2D> texture = ImageConversion::LoadPngFile(path, why);
    if (!texture) {
        Log::Error("Cross-promotion picture " + WebAddress::Shown(path) + " not shown: " + why);
        return;
    }
    texture->name = path.substr(path.rfind('/') + 1);
    // The whole picture, pivot at its lower-left corner, a pixel a unit.
    std::unique_ptr<Sprite> sprite = Sprite::Create(
        *texture, {0, 0, float(texture->width()), float(texture->height())}, {0.f, 1.f}, 1.f);
    if (Image* image = gameObject().GetComponent<Image>()) {
        image->sprite = sprite.get();
        image->preserveAspect = true;
    }
    // The picture it replaces goes now, so a rotation never piles them up.
    sprite_ = std::move(sprite);
    // The old texture goes after the old sprite, which was made from it.
    texture_ = std::move(texture);
    shown_ = i;
    if (ADType_ == ADType::Intersitial) {
        // Without the stop, loading again would leave two countdowns writing to the same text.
        countdown_.stop();
        countdown_ = StartCoroutine(StartTimer_());
    }
}

// The event carries no index: a widget at i = 2 that hears of icon 0 does nothing unless icon 2 is
// recorded too.
void CPLoader_Script::DownloadedCallback() {
    if (recorded(i)) LoadAd();
}

// The waits use real time because openPage sets the time scale to 0, under which scaled time
// stands still. The box hides after 5 x 1 + 0.5 = 5.5 s.
Routine CPLoader_Script::StartTimer_() {
    auto show = [this](const char* text) {
        // Looked up again on each call, since the box may be gone after a wait.
        GameObject* box = Timer.get();
        if (!box || box->transform().childCount() == 0) return;
        if (auto* t = box->transform().children()[0]->gameObject().GetComponent<Text>()) t->text = text;
    };
    for (const char* text : {"5", "4", "3", "2", "1"}) {
        show(text);
        co_await WaitForSecondsRealtime{1.f};
    }
    show("0");
    co_await WaitForSecondsRealtime{0.5f};
    if (GameObject* box = Timer.get()) box->SetActive(false);
}

Routine CPLoader_Script::UpdateAd() {
    for (;;) {
        co_await WaitForSecondsRealtime{kRotationSeconds};
        if (i <= 3) ++i;
        if (!switchesOn()) {
            Log::Info("No Internet Available");
            gameObject().SetActive(false);
            co_return;
        }
        if (ADType_ == ADType::Icon && recorded(i)) LoadAd();
        // After icon 4, i is 0 at once while shown_ stays 4 until the next load.
        if (i > 3) i = 0;
    }
}

void CPLoader_Script::_DownloadGame() {
    const CPManager_Script* m = CPManager_Script::instance.get();
    if (!m) return;
    const std::vector<std::string>& ids = ADType_ == ADType::Icon ? m->Custom_Icon_Ad_Download_link : m->Downlaod_links;
    // The picture on screen is the one tapped, even when the rotation has moved past a missing one.
    const int index = shown_ >= 0 ? shown_ : i;
    if (index < 0 || std::size_t(index) >= ids.size()) return;
    const std::string& id = ids[std::size_t(index)];
    // An empty id goes on to StoreLink::For; one with text comes from downloaded data and must
    // pass the check first.
    if (!id.empty() && !StoreLink::IsIdentifier(id)) {
        Log::Error("Not a store identifier, nothing opened: " + WebAddress::Shown(id.substr(0, 80)));
        return;
    }
    Application& app = Engine::current().application();
    app.OpenURL(StoreLink::For(id, app.platform() == "Android", m->storeWebHost));
}

// Only the scene named Menu gets the saved scale back: a saved 0.5 returns as 0.5 there and as 1
// elsewhere.
void CPLoader_Script::restoreTimeScale() {
    const CPManager_Script* m = CPManager_Script::instance.get();
    if (Engine::current().activeSceneName() == "Menu")
        Time::setTimeScale(m ? m->currentTimeScale : 1.f);
    else
        Time::setTimeScale(1.f);
}

void CPLoader_Script::_CloseAd() {
    restoreTimeScale();
    // Climbs to the root so that the whole page goes, not just this widget.
    Transform* top = &transform();
    while (top->parent()) top = top->parent();
    Engine::current().Destroy(&top->gameObject());
}

void CPLoader_Script::Reflect(MethodTable& m) {
    m.add("LoadAd", &CPLoader_Script::LoadAd);
    m.add("DownloadedCallback", &CPLoader_Script::DownloadedCallback);
    m.add("_DownloadGame", &CPLoader_Script::_DownloadGame);
    m.add("_CloseAd", &CPLoader_Script::_CloseAd);
    m.field("ADType_", &CPLoader_Script::ADType_);
    m.field("ADIndex_", &CPLoader_Script::ADIndex_);
    m.field("Timer", &CPLoader_Script::Timer);
    m.field("OnDownloaded", &CPLoader_Script::OnDownloaded);
    m.field("i", &CPLoader_Script::i);
    m.property("shownIndex", &CPLoader_Script::shownIndex);
}
