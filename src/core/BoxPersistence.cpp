/*
 * Saves, restores and deletes one object's position as three floats in PlayerPrefs, all under the
 * prefix held in positionKey. LoadPos builds that prefix from productName and so has to run before
 * the other methods can reach this product's keys. Saving and deleting flush the store at once.
 */
#include "core/BoxPersistence.h"

#include "core/MoneyText.h"
#include "core/PrefKeys.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/prefs/PlayerPrefs.h"

using namespace eng;

namespace {
std::string PositionText(const Vector3& v) {
    return "(" + FormatF2(v.x) + ", " + FormatF2(v.y) + ", " + FormatF2(v.z) + ")";
}
}  // namespace

void BoxPersistence::LoadPos() {
    positionKey = PrefKeys::BoxPersistencePrefix(productName);
    LoadPosition();
}

void BoxPersistence::LoadPosition() {
    // The X key stands for all three, since SavePosition writes them together and DeleteBox
    // removes them together. With no saved position the object stays where it is.
    if (!PlayerPrefs::HasKey(PrefKeys::BoxPersistencePosXKey(positionKey))) {
        Log::Error("No saved position found for: " + positionKey);
        return;
    }
    const Vector3 at(PlayerPrefs::GetFloat(PrefKeys::BoxPersistencePosXKey(positionKey)),
                     PlayerPrefs::GetFloat(PrefKeys::BoxPersistencePosYKey(positionKey)),
                     PlayerPrefs::GetFloat(PrefKeys::BoxPersistencePosZKey(positionKey)));
    Log::Error("Loaded Position: " + PositionText(at));
    transform().setPosition(at);
}

// Uses positionKey as it stands and does not build it from productName.
void BoxPersistence::SavePosition() {
    const Vector3 at = transform().position();
    Log::Error("Saving Position: " + PositionText(at));
    PlayerPrefs::SetFloat(PrefKeys::BoxPersistencePosXKey(positionKey), at.x);
    PlayerPrefs::SetFloat(PrefKeys::BoxPersistencePosYKey(positionKey), at.y);
    PlayerPrefs::SetFloat(PrefKeys::BoxPersistencePosZKey(positionKey), at.z);
    PlayerPrefs::Save();
}

// Touches only the store: the object keeps its place and positionKey its value, so a later
// SavePosition writes the keys again.
void BoxPersistence::DeleteBox() {
    PlayerPrefs::DeleteKey(PrefKeys::BoxPersistencePosXKey(positionKey));
    PlayerPrefs::DeleteKey(PrefKeys::BoxPersistencePosYKey(positionKey));
    PlayerPrefs::DeleteKey(PrefKeys::BoxPersistencePosZKey(positionKey));
    PlayerPrefs::Save();
}

void BoxPersistence::Reflect(MethodTable& m) {
    m.add("LoadPos", &BoxPersistence::LoadPos);
    m.add("LoadPosition", &BoxPersistence::LoadPosition);
    m.add("SavePosition", &BoxPersistence::SavePosition);
    m.add("DeleteBox", &BoxPersistence::DeleteBox);
    m.field("productName", &BoxPersistence::productName);
    m.field("positionKey", &BoxPersistence::positionKey);
}
