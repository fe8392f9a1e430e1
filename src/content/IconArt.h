#pragma once
// Product icons drawn from the catalogue's shape and colours, so every product has a
// recognisable picture without image files: a rounded tile in the shelf kind's colour with
// the product's silhouette, a label band and a highlight.

#include "content/CatalogueData.h"
#include "content/PixelImage.h"

inline constexpr int kIconSize = 64;

/// The icon of one product, size x size pixels (transparent outside the rounded tile).
PixelImage MakeProductIcon(const ProductSpec& product, int size = kIconSize);

/// Tile colour of a shelf kind: tan for dry goods, green for fruit and vegetables, blue for
/// the fridge, pale ice for the freezer.
Rgb ShelfKindColor(ShelfType shelf);
