#pragma once
// The remote configuration manager: once per run it downloads the configuration document,
// writes its advertising switches into the preference store, downloads the cross-promotion
// images (five icons, five screenshots) into the data folder, and opens the full-screen
// cross-promotion pages over a paused game.
//
// It lives on a kept object of the first scene. The latest one created is `instance`; only the
// first of a run fetches anything, so a scene built again starts no second download.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "remote/Games.h"

namespace eng {
class Prefab;
class GameObject;
struct WebResult;
}  // namespace eng

class CPManager_Script : public eng::Component {
    ENGINE_CLASS(CPManager_Script)
public:
    static inline eng::Ref<CPManager_Script> instance;

    static constexpr int kImages = 5;
    /// "/Icon" + k + ".png" and "/SS" + k + ".png": joined to the data folder as they are.
    static std::string IconFileName(int k);
    static std::string ScreenshotFileName(int k);
    /// The data folder and the name joined, or "" without a data folder (nothing is written then).
    static std::string DataFile(const std::string& name);

    /// Address of the document (authored; on the desktop from the settings or --config-url).
    std::string DataBaseURL;
    std::string JsonFile;
    Games extractedData;
    std::vector<std::string> Downlaod_links;
    std::vector<std::string> Custom_Icon_Ad_Download_link;
    std::vector<std::string> ScreenShots_URL;
    std::vector<std::string> Icons_URL;
    /// One full-screen cross-promotion page per index (authored).
    std::vector<const eng::Prefab*> IntersitialAdPanel;
    /// The time scale to restore when a page closes in the menu; 1 until a page has opened.
    float currentTimeScale = 1.f;
    int adshown = 0;
    bool showAds = true;
    bool showCP = false;
    bool doubleBanner = true;
    bool hideInit = false;
    /// Which images arrived in this run: icons 0 to 4, then screenshots 0 to 4.
    std::vector<bool> downloadRecord = std::vector<bool>(10, false);
    bool showAppOpen = true;
    int AdsFrequency = 0;
    bool canShowBanner = true;
    int adPriority = 0;
    /// Host of the store's web page for promoted games (authored; a desktop setting).
    std::string storeWebHost = "store.example.com";

    void Awake() override;
    void Start() override;

    void _DownloadJsonFile();
    void Client_DownloadStringCompleted(const eng::WebResult& result);
    void _ParseJsonData();
    void _DownloadIconsAsync();
    void AllDone();
    /// Completion of icon k (0 to 4) and of screenshot k.
    void IconDownloaded(int k, const eng::WebResult& result);
    void ScreenshotDownloaded(int k, const eng::WebResult& result);

    /// Opens page i of IntersitialAdPanel over the paused game.
    void ShowIntersitial_CP(int i);
    /// Opens the next page of the rotation, once its screenshot arrived in this run.
    void ShowIntersitial_CP();

    static void Reflect(eng::MethodTable& m);

private:
    bool mayShowPage() const;
    void openPage(const eng::Prefab& page);
    /// Opens page i of IntersitialAdPanel; an index without a page is logged: false.
    bool openPageAt(int i);
    /// Starts image k of a kind: false when its list has no entry k (the downloads stop there).
    bool startImage(const std::vector<std::string>& urls, int k, bool icon);

    std::vector<eng::Ref<eng::GameObject>> pages_;  // pages it opened
};
