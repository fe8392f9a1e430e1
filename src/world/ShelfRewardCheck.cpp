/*
 * Hides a rack whose unlock pref is 0 and, 5 seconds after each enable, lists it with the hub if
 * the pref is then 1. The delayed call goes by name, so the string must match the one Reflect
 * registers.
 */
#include "world/ShelfRewardCheck.h"

#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"
#include "world/ShelfManager.h"

using namespace eng;

void ShelfRewardCheck::Awake() {
    if (PlayerPrefs::GetInt(PrefKeys::ShelfUnlockedKey(shelfNo)) == 0) gameObject().SetActive(false);
}

void ShelfRewardCheck::OnEnable() { Invoke("AddToList", 5); }

void ShelfRewardCheck::AddToList() {
    if (PlayerPrefs::GetInt(PrefKeys::ShelfUnlockedKey(shelfNo)) != 1) return;
    if (GameManager* gm = GameManager::instance.get()) gm->shelfes.emplace_back(gameObject().GetComponent<ShelfManager>());
}

void ShelfRewardCheck::Reflect(MethodTable& m) {
    m.add("AddToList", &ShelfRewardCheck::AddToList);
    m.field("shelfNo", &ShelfRewardCheck::shelfNo);
}
