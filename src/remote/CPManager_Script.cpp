/*
 * Fetches the remote configuration once per run, stores its switches in PlayerPrefs, downloads the
 * pictures it lists and opens full-screen pages that stop the game's time. Start leads through
 * _DownloadJsonFile and _ParseJsonData to startImage, and the results come back to IconDownloaded
 * or ScreenshotDownloaded. Both mark downloadRecord, where entries 0 to kImages - 1 are icons and
 * screenshots follow from kImages on. CPLoader_Script reaches that record, the link lists and
 * currentTimeScale through instance.
 */
#include "remote/CPManager_Script.h"

#include "core/PrefKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/net/WebRequests.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/PngHeader.h"
#include "platform/time/Time.h"
#include "remote/CPLoader_Script.h"

using namespace eng;

namespace {

// The run whose manager fetched; a later manager of the same run fetches nothing.
std::uint64_t g_fetchedRun = 0;

// Handed to DownloadFile as the check on a picture. The header read is dropped; what counts is the
// result and, on a refusal, the reason in why.
bool pngFile(const std::string& path, std::string& why) {
    PngHeader header;
    return PngHeader::ReadFile(path, PngHeader::kMaxSide, header, why);
}

}  // namespace

// The leading slash is needed because DataFile joins folder and name without a separator: "/data"
// and k = 2 give "/data/Icon2.png". Loaders build their paths from these same functions.
std::string CPManager_Script::IconFileName(int k) { return "/Icon" + std::to_string(k) + ".png"; }
std::string CPManager_Script::ScreenshotFileName(int k) { return "/SS" + std::to_string(k) + ".png"; }

std::string CPManager_Script::DataFile(const std::string& name) {
    const std::string& folder = Engine::current().application().persistentDataPath();
    // Without a data folder the names would land at the root of the file system.
    return folder.empty() ? std::string() : folder + name;
}

// The manager must outlive its scene, since downloads call back into it and loaders in later
// scenes use its lists through instance.
void CPManager_Script::Awake() {
    instance = this;
    Engine::current().DontDestroyOnLoad(gameObject());
}

void CPManager_Script::Start() {
    // Gives each list kImages empty entries, so indexes below kImages are valid before a
    // configuration arrives.
    Downlaod_links.assign(kImages, "");
    Custom_Icon_Ad_Download_link.assign(kImages, "");
    ScreenShots_URL.assign(kImages, "");
    Icons_URL.assign(kImages, "");
    Engine& e = Engine::current();
    if (g_fetchedRun == e.runSerial()) return;
    // Marked before the connection is tested, so a start without a connection also uses up this
    // run's one fetch.
    g_fetchedRun = e.runSerial();
    if (!e.application().online()) {
        Log::Info("No Internet Available");
        return;
    }
    _DownloadJsonFile();
}

void CPManager_Script::_DownloadJsonFile() {
    Log::Info("Downloading_JsonFile");
    Engine::current().system<WebRequests>().DownloadString(
        this, DataBaseURL, [this](const WebResult& r) { Client_DownloadStringCompleted(r); });
}

void CPManager_Script::Client_DownloadStringCompleted(const WebResult& result) {
    // On failure the lists and the stored switches stay as they were.
    if (!result.ok) return;
    JsonFile = result.text;
    _ParseJsonData();
}

void CPManager_Script::_ParseJsonData() {
    // Read into a local first, so a configuration that cannot be read leaves the current data and
    // preferences alone. Problems are logged even when the read succeeds.
    Games g;
    std::vector<std::string> problems;
    const bool read = Games::Read(JsonFile, g, problems);
    for (const std::string& p : problems) Log::Error(p);
    if (!read) return;
    extractedData = std::move(g);
    // Refers to the member, because g has just been moved from.
    const Games& d = extractedData;
    // The lists are taken over without a length check here, so code that indexes them has to test
    // the bounds itself.
    ScreenShots_URL = d.Custom_Ad_ScreenShots_URL;
    Icons_URL = d.Custom_Ad_Icons_URL;
    Downlaod_links = d.Custom_Ad_Download_link;
    showAds = d.Start_Showing_Ads;
    Custom_Icon_Ad_Download_link = d.Custom_Icon_Ad_Download_link;
    adPriority = d.Ad_Priority;
    showCP = d.showCP;
    doubleBanner = d.doubleBanner;
    // The sense is negative: 1 stored under HideInit makes mayShowPage refuse pages.
    hideInit = d.hideInterstitials;
    showAppOpen = d.showAppOpen;
    AdsFrequency = d.AdsFrequency;
    canShowBanner = d.canShowBanner;

    // Switches are stored as 0 or 1, and loaders and mayShowPage read them from here rather than
    // from the fields.
    PlayerPrefs::SetInt(PrefKeys::AdsPriority, adPriority);
    PlayerPrefs::SetInt(PrefKeys::AdsFrequency, AdsFrequency);
    PlayerPrefs::SetInt(PrefKeys::DualBanner, doubleBanner ? 1 : 0);
    PlayerPrefs::SetInt(PrefKeys::HideInit, hideInit ? 1 : 0);
    PlayerPrefs::SetInt(PrefKeys::StartShowAds, showAds ? 1 : 0);
    PlayerPrefs::SetInt(PrefKeys::ShowCP, showCP ? 1 : 0);
    PlayerPrefs::SetInt(PrefKeys::ShowAppOpen, showAppOpen ? 1 : 0);
    PlayerPrefs::SetInt(PrefKeys::CanShowBanner, canShowBanner ? 1 : 0);
    _DownloadIconsAsync();
}

// Returns false only when k is past the end of the list. An empty entry or a missing data folder
// returns true, so the caller's loop goes on to the next picture.
bool CPManager_Script::startImage(const std::vector<std::string>& urls, int k, bool icon) {
    if (k >= int(urls.size())) return false;  // a short list: the downloads stop at its end
    const std::string& url = urls[std::size_t(k)];
    if (url.empty()) return true;  // nothing to fetch for this one
    const std::string path = DataFile(icon ? IconFileName(k) : ScreenshotFileName(k));
    if (path.empty()) {
        Log::Error("Cross-promotion images need a data folder; none is set");
        return true;
    }
    // k and icon are captured by value because the loop that called has moved on when a later
    // result arrives.
    auto done = [this, k, icon](const WebResult& r) {
        if (icon)
            IconDownloaded(k, r);
        else
            ScreenshotDownloaded(k, r);
    };
    Engine::current().system<WebRequests>().DownloadFile(this, url, path, pngFile, done);
    return true;
}

void CPManager_Script::_DownloadIconsAsync() {
    // The return leaves the whole method, not just the loop: with kImages entries expected and
    // three icon URLs given, k = 3 ends it before a screenshot is requested.
    for (int k = 0; k < kImages; ++k)
        if (!startImage(Icons_URL, k, true)) return;
    for (int k = 0; k < kImages; ++k)
        if (!startImage(ScreenShots_URL, k, false)) return;
    AllDone();
}

void CPManager_Script::AllDone() { Log::Info("Download Complete"); }

void CPManager_Script::IconDownloaded(int k, const WebResult& result) {
    if (!result.ok || k < 0 || k >= kImages) return;
    // Must be set before the event is raised, because DownloadedCallback loads nothing for an
    // unrecorded icon.
    downloadRecord[std::size_t(k)] = true;
    for (CPLoader_Script* display : Engine::current().FindObjectsOfType<CPLoader_Script>())
        if (display->ADType_ == ADType::Icon) display->OnDownloaded.raise();
}

// The offset keeps screenshot k apart from icon k. No display is notified, as a page loads its
// file when it is enabled.
void CPManager_Script::ScreenshotDownloaded(int k, const WebResult& result) {
    if (!result.ok || k < 0 || k >= kImages) return;
    downloadRecord[std::size_t(kImages + k)] = true;
}

bool CPManager_Script::mayShowPage() const {
    return PlayerPrefs::GetInt(PrefKeys::HideInit) == 0 && Engine::current().application().online() &&
           PlayerPrefs::GetInt(PrefKeys::ShowCP) == 1;
}

void CPManager_Script::openPage(const Prefab& page) {
    // Over a page already open the time scale is this one's 0: the saved one stays.
    std::erase_if(pages_, [](const Ref<GameObject>& p) { return !p; });
    // The erase above drops pages already closed; otherwise pages_ would stay filled after the
    // first page and a later scale would not be saved. With time at 1, the first page saves 1 and
    // sets 0, and a second page on top leaves the 1 in place.
    if (pages_.empty()) currentTimeScale = Time::timeScale();
    pages_.emplace_back(&Engine::current().Instantiate(page));
    Time::setTimeScale(0);
}

// The result tells the rotating ShowIntersitial_CP whether a page opened, so that adshown stays
// put when none did.
bool CPManager_Script::openPageAt(int i) {
    if (i < 0 || i >= int(IntersitialAdPanel.size()) || !IntersitialAdPanel[std::size_t(i)]) {
        Log::Error("ShowIntersitial_CP: there is no cross-promotion page " + std::to_string(i));
        return false;
    }
    openPage(*IntersitialAdPanel[std::size_t(i)]);
    return true;
}

// Opens the page asked for without consulting downloadRecord and without moving adshown.
void CPManager_Script::ShowIntersitial_CP(int i) {
    if (!mayShowPage()) return;
    openPageAt(i);
}

void CPManager_Script::ShowIntersitial_CP() {
    if (!mayShowPage()) return;
    // A page whose screenshot is not recorded is not skipped: adshown stays on it, and the next
    // call tries it again.
    if (adshown < 0 || adshown >= kImages || !downloadRecord[std::size_t(adshown + kImages)]) return;
    if (!openPageAt(adshown)) return;
    // Three links give 0, 1, 2, 0. The size is cast to int before the subtraction, so an empty
    // list gives -1 and resets to 0 instead of wrapping to a huge unsigned number.
    if (adshown < int(Downlaod_links.size()) - 1)
        ++adshown;
    else
        adshown = 0;
    Log::Info("AdShow-->" + std::to_string(adshown));
}

void CPManager_Script::Reflect(MethodTable& m) {
    // The casts pick one overload each, and the one taking an index is registered under its own
    // name, ending in At.
    m.add("ShowIntersitial_CP", static_cast<void (CPManager_Script::*)()>(&CPManager_Script::ShowIntersitial_CP));
    m.add("ShowIntersitial_CPAt", static_cast<void (CPManager_Script::*)(int)>(&CPManager_Script::ShowIntersitial_CP));
    m.field("DataBaseURL", &CPManager_Script::DataBaseURL);
    m.field("JsonFile", &CPManager_Script::JsonFile);
    m.field("extractedData", &CPManager_Script::extractedData);
    m.field("Downlaod_links", &CPManager_Script::Downlaod_links);
    m.field("Custom_Icon_Ad_Download_link", &CPManager_Script::Custom_Icon_Ad_Download_link);
    m.field("ScreenShots_URL", &CPManager_Script::ScreenShots_URL);
    m.field("Icons_URL", &CPManager_Script::Icons_URL);
    m.field("currentTimeScale", &CPManager_Script::currentTimeScale);
    m.field("adshown", &CPManager_Script::adshown);
    m.field("showAds", &CPManager_Script::showAds);
    m.field("showCP", &CPManager_Script::showCP);
    m.field("doubleBanner", &CPManager_Script::doubleBanner);
    m.field("hideInit", &CPManager_Script::hideInit);
    m.field("downloadRecord", &CPManager_Script::downloadRecord);
    m.field("showAppOpen", &CPManager_Script::showAppOpen);
    m.field("AdsFrequency", &CPManager_Script::AdsFrequency);
    m.field("canShowBanner", &CPManager_Script::canShowBanner);
    m.field("adPriority", &CPManager_Script::adPriority);
    m.field("storeWebHost", &CPManager_Script::storeWebHost);
}
