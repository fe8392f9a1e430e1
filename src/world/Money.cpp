/*
 * Hides the cash, then tells the manager before the change panel opens; a missing manager or HUD
 * is skipped.
 */
#include "world/Money.h"

#include "core/GameManager.h"
#include "hud/UIManager.h"
#include "platform/core/GameObject.h"

void Money::OnMouseDown() {
    gameObject().SetActive(false);
    if (GameManager* gm = GameManager::instance.get()) {
        gm->SetReceied();
        gm->CustomerUnHandMoney();
    }
    if (UIManager* ui = UIManager::instance.get()) {
        ui->ShowChnagePanel();
        ui->SetMethodPayementCash();
    }
}
