/*
 * Plays the entrance chime, using played to silence an immediate repeat.
 */
#include "customers/NPCShopEntered.h"

#include "hud/SoundSystem.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

void NPCShopEntered::OnTriggerEnter(eng::Collider& other) {
    if (other.gameObject().CompareTag("ShopEnterance") && !played) {
        SoundSystem::PlayCue(&SoundSystem::customerShopEnter);
        played = true;
    } else {
        // A second entrance touch in a row also lands here, silently rearming the chime.
        played = false;
    }
}
