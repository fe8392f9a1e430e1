#pragma once
// A cross-promotion picture on a widget: a small icon that steps through the downloaded icons,
// or the picture of a full-screen cross-promotion page with its countdown. Tapping it opens the
// promoted game's store page; a page's close button closes the page.
//
// Pictures are read from the files the remote configuration manager downloads; a file is
// checked (size, PNG header) before it is decoded, and one that fails leaves the picture shown
// before. Each new picture frees the one it replaces.

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/EnumName.h"
#include "platform/core/Event.h"

namespace eng {
class GameObject;
class Image;
class Sprite;
class Texture2D;
}  // namespace eng

enum class ADType : std::int32_t { Icon = 0, Intersitial = 1, Video = 2 };
constexpr std::string_view EnumName(ADType t) { return eng::EnumNameIn(t, {"Icon", "Intersitial", "Video"}); }

enum class ADIndex : std::int32_t { AD1 = 0, AD2 = 1, AD3 = 2, AD4 = 3, AD5 = 4 };
constexpr std::string_view EnumName(ADIndex a) { return eng::EnumNameIn(a, {"AD1", "AD2", "AD3", "AD4", "AD5"}); }

class CPLoader_Script : public eng::Component {
    ENGINE_CLASS(CPLoader_Script)
public:
    static constexpr float kRotationSeconds = 1.5f;

    ADType ADType_ = ADType::Icon;
    ADIndex ADIndex_ = ADIndex::AD1;
    /// The page's countdown box; its first child carries the countdown text.
    eng::Ref<eng::GameObject> Timer;
    /// Raised when an icon file has arrived.
    eng::Event<> OnDownloaded;
    /// The current picture index, 0 to 4.
    int i = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Shows picture i when its file is there and passes the checks.
    void LoadAd();
    void DownloadedCallback();
    /// The page's countdown, 5 to 0 on real time, then the box hides.
    eng::Routine StartTimer_();
    /// The icons' rotation: a step every 1.5 s of real time.
    eng::Routine UpdateAd();
    /// Opens the store page of the game whose picture is shown.
    void _DownloadGame();
    /// Restores the time scale and removes the whole page.
    void _CloseAd();

    /// The picture shown, or nullptr.
    const eng::Texture2D* shownTexture() const { return texture_.get(); }
    /// The index of the picture shown, -1 before one is.
    int shownIndex() const { return shown_; }

    static void Reflect(eng::MethodTable& m);

private:
    bool switchesOn() const;
    bool recorded(int index) const;
    void restoreTimeScale();

    std::unique_ptr<eng::Texture2D> texture_;
    std::unique_ptr<eng::Sprite> sprite_;
    int shown_ = -1;
    eng::RoutineHandle countdown_;
};
