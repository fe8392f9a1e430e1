#pragma once
// Kind of rack a product goes on; boxes and shelves only accept a matching kind.

#include <string_view>

#include "platform/core/EnumName.h"

enum class ShelfType : int {
    dry = 0,
    veg = 1,
    fridge = 2,
    freezer = 3,
};

constexpr std::string_view EnumName(ShelfType t) { return eng::EnumNameIn(t, {"dry", "veg", "fridge", "freezer"}); }
