#pragma once
// The rack page of the market: the buttons of racks already unlocked cannot be pressed again.

#include <vector>

#include "platform/core/Component.h"

namespace eng {
class Button;
}

class DisableShopButtons : public eng::Component {
    ENGINE_CLASS(DisableShopButtons)
public:
    /// Button i (and its twin in buttons_) belongs to rack number i (authored).
    std::vector<eng::Ref<eng::Button>> buttons;
    std::vector<eng::Ref<eng::Button>> buttons_;

    /// Makes both buttons of each unlocked rack not interactable.
    void OnEnable() override;

    static void Reflect(eng::MethodTable& m);
};
