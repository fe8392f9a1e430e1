/*
 * Reads the saved unlock value of each rack when enabled; only a stored 1 disables that rack's
 * buttons, and an unlock made later shows at the next enabling.
 */
#include "world/DisableShopButtons.h"

#include "core/PrefKeys.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"

using namespace eng;

void DisableShopButtons::OnEnable() {
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (PlayerPrefs::GetInt(PrefKeys::ShelfUnlockedKey(int(i))) != 1) continue;
        if (buttons[i]) buttons[i]->interactable = false;
        if (i < buttons_.size() && buttons_[i]) buttons_[i]->interactable = false;
    }
}

void DisableShopButtons::Reflect(eng::MethodTable& m) {
    m.field("buttons", &DisableShopButtons::buttons);
    m.field("buttons_", &DisableShopButtons::buttons_);
}
