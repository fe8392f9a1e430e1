/*
 * Places children row by row in equal cells. Cell size, positions and total height all rest on
 * ColumnsFor, so they agree when given the same width and the count from ArrangedCount.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace eng {

int GridLayoutGroup::ColumnsFor(float width) const {
    if (columns > 0) return columns;
    const float inner = width - 2 * padding;
    const float step = cellSize.x + spacing.x;
    if (!(step > 0) || !(inner > 0)) return 1;
    // n cells need only n - 1 gaps, so one extra gap is added before dividing: inner width 300,
    // cells of 90 and gaps of 10 give 310 / 100, so 3 columns.
    return std::max(1, int(std::floor((inner + spacing.x) / step)));
}

Vector2 GridLayoutGroup::CellFor(float width) const {
    Vector2 cell = cellSize;
    if (expandWidth) {
        const int n = ColumnsFor(width);
        // Shares out what the gaps leave: inner width 300 with 3 columns and gaps of 10 gives 280
        // / 3, about 93.3 each.
        cell.x = std::max(0.f, (width - 2 * padding - spacing.x * float(n - 1)) / float(n));
    }
    return cell;
}

float GridLayoutGroup::HeightFor(float width, int count) const {
    if (count <= 0) return 2 * padding;
    const int n = ColumnsFor(width);
    // Rounds up, so 7 children in 3 columns take 3 rows.
    const int rows = (count + n - 1) / n;
    return 2 * padding + float(rows) * cellSize.y + float(rows - 1) * spacing.y;
}

namespace {
bool arranged(const GameObject& go) {
    return go.activeSelf() && !go.destroying() && go.GetComponent<RectTransform>() != nullptr;
}
}  // namespace

int GridLayoutGroup::ArrangedCount() const {
    int n = 0;
    for (Transform* child : transform().children())
        if (arranged(child->gameObject())) ++n;
    return n;
}

void GridLayoutGroup::Arrange(Vector2 size) const {
    const int n = ColumnsFor(size.x);
    const Vector2 cell = CellFor(size.x);
    int i = 0;
    for (Transform* child : transform().children()) {
        GameObject& go = child->gameObject();
        if (!arranged(go)) continue;
        auto* rt = go.GetComponent<RectTransform>();
        const int col = i % n, row = i / n;
        // With anchors and pivot at the top-left corner, anchoredPosition is simply the cell's
        // offset from the parent's corner.
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->pivot = {0, 0};
        rt->sizeDelta = cell;
        rt->anchoredPosition = {padding + float(col) * (cell.x + spacing.x), padding + float(row) * (cell.y + spacing.y)};
        // Counts placed children only, so skipped ones leave no empty cell.
        ++i;
    }
}

}  // namespace eng
