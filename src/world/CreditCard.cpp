/*
 * Hides the card first, then tells the manager and the HUD; either one is skipped when it is
 * absent.
 */
#include "world/CreditCard.h"

#include "core/GameManager.h"
#include "hud/UIManager.h"
#include "platform/core/GameObject.h"

void CreditCard::OnMouseDown() {
    gameObject().SetActive(false);
    if (GameManager* gm = GameManager::instance.get()) gm->CustomerUnHandMoney();
    if (UIManager* ui = UIManager::instance.get()) {
        ui->ShowCardPanel();
        ui->SetMethodPayementCard();
    }
}
