/*
 * Registers the six fields of a catalogue entry with the method table under names spelled by hand,
 * so renaming a member means changing its string here too.
 */
#include "core/ItemList.h"

#include "platform/core/MethodTable.h"
#include "platform/core/Prefab.h"
#include "platform/render/Sprite.h"

void ItemList::Reflect(eng::MethodTable& m) {
    m.field("productShortName", &ItemList::productShortName);
    m.field("productTemplate", &ItemList::productTemplate);
    m.field("productSprite", &ItemList::productSprite);
    m.field("productOriginalPrice", &ItemList::productOriginalPrice);
    m.field("productMarketPrice", &ItemList::productMarketPrice);
    m.field("productPickedPrice", &ItemList::productPickedPrice);
}
