#include "world/PlayerInteract.h"

#include <cmath>

#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "hud/SoundSystem.h"
#include "hud/UIManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/player/FirstPersonController.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "world/InteractableObjects.h"

using namespace eng;

namespace {

GameManager* hub() { return GameManager::instance.get(); }
UIManager* hud() { return UIManager::instance.get(); }

void show(const Ref<GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}

// Each angle brought into [0, 360).
Vector3 wrapped(Vector3 euler) {
    for (int i = 0; i < 3; ++i) {
        euler[i] = std::fmod(euler[i], 360.f);
        if (euler[i] < 0) euler[i] += 360.f;
        if (euler[i] >= 360.f) euler[i] = 0;
    }
    return euler;
}

}  // namespace

void PlayerInteract::Update() {
    state = pickedObject ? Interactable::State::full : Interactable::State::empty;
    if (Input::GetKeyDown("k")) {
        Log::Info("Key K");
        UnFocusCam();
    }
}

// The desk seat ----------------------------------------------------------------------------------

void PlayerInteract::FocusCam() {
    if (!newtarget) return;
    GameManager* gm = hub();
    if (gm && !gm->isStoreOpen) gm->JustOpenStore();
    auto* target = newtarget->GetComponent<InteractableObjects>();
    Transform* pose = target ? target->GetTransform() : nullptr;
    if (!cam || !pose) return;
    // Sitting down again before the last leave ended: that leave must not stand the player up
    // 0.8 s later, nor pull the camera back.
    stopCamera();
    Transform& c = cam->transform();
    c.SetParent(pose, true);
    camMove_ = DOMove(c, pose->position(), 0.7f).SetEase(Ease::InQuad);
    camTurn_ = DORotate(c, wrapped(pose->eulerAngles()), 0.7f).SetEase(Ease::InQuad);
    if (gm && gm->fps) gm->fps->IsIdle = false;
    if (UIManager* u = hud()) {
        u->DisableController();
        u->ShowButtonLeaveDesk();
    }
    show(deskLayer, true);
    isOnCheckOutTable = true;
}

void PlayerInteract::UnFocusCam() {
    stopCamera();
    leaving_ = StartCoroutine(LeaveDesk());
}

void PlayerInteract::stopCamera() {
    if (leaving_.running()) StopCoroutine(leaving_);
    camMove_.Kill();
    camTurn_.Kill();
}

Routine PlayerInteract::LeaveDesk() {
    if (cam && camHolder) cam->transform().SetParent(&camHolder->transform(), true);
    if (UIManager* u = hud()) u->HideButtonLeaveDesk();
    show(deskLayer, false);
    if (cam && camHolder)
        camMove_ = DOMove(cam->transform(), camHolder->transform().position(), 0.7f).SetEase(Ease::InQuad);
    co_await WaitForSeconds{0.8f};
    if (UIManager* u = hud()) u->EnableController();
    isOnCheckOutTable = false;
}

void PlayerInteract::CustomFocus() {
    GameManager* gm = hub();
    newtarget = gm && gm->cashierInteractableScript ? Obj(gm->cashierInteractableScript->gameObject()) : Obj();
    FocusCam();
    ThrowPickedObject();
}

// Carrying ---------------------------------------------------------------------------------------

void PlayerInteract::ThrowPickedObject() {
    GameManager* gm = hub();
    if (gm && PlayerPrefs::GetInt(PrefKeys::PlayingFirst) != 1) {
        show(gm->toOpenBoxAnim, false);
        show(gm->toInteractAnim, false);
        show(gm->shelfIndicator, false);
        show(gm->boxIndicator, false);
    }
    if (!pickedObject) return;
    GameObject& box = *pickedObject;
    box.transform().SetParent(nullptr, true);
    if (auto* body = box.GetComponent<Rigidbody>()) {
        body->isKinematic = false;
        body->AddForce(box.transform().forward() * throwForce, ForceMode::Force);
    }
    if (UIManager* u = hud()) {
        u->HideButtonThrow();
        u->RemoveListeners();
    }
    SoundSystem::PlayCue(&SoundSystem::BoxThrow);
    auto* io = box.GetComponent<InteractableObjects>();
    if (io && io->productPlacedBox.empty()) {
        io->isBeingCarried = false;
        auto* aimed = newtarget ? newtarget->GetComponent<InteractableObjects>() : nullptr;
        if (aimed && aimed->type == Interactable::Type::trashbin) {
            Log::Info("Can't Add");
        } else if (gm) {
            gm->trashBoxes.emplace_back(box);
        }
    }
    pickedObject = nullptr;
}

void PlayerInteract::Reflect(MethodTable& m) {
    m.add("FocusCam", &PlayerInteract::FocusCam);
    m.add("UnFocusCam", &PlayerInteract::UnFocusCam);
    m.add("CustomFocus", &PlayerInteract::CustomFocus);
    m.add("ThrowPickedObject", &PlayerInteract::ThrowPickedObject);
}
