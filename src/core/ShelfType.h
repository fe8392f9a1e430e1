#pragma once
// Kind of rack a product goes on; boxes and shelves only accept a matching kind.

enum class ShelfType : int {
    dry = 0,
    veg = 1,
    fridge = 2,
    freezer = 3,
};
