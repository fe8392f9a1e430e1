#pragma once
// Arranges the shown children of its widget in rows of cells, left to right and top to bottom,
// each time the widget system lays out: a product grid, or with one column a list. With columns
// 0 a row takes as many cells as the width allows (at least one); with expandWidth the cells
// widen to share the row's width, so a wider screen gets wider or more cells rather than a gap.
// With fitHeight the widget's own height becomes what its rows need (the content of a scroll
// view grows with its list).

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"

namespace eng {

class GridLayoutGroup : public Component {
    ENGINE_CLASS(GridLayoutGroup)
public:
    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    float padding = 0;  // on every side
    int columns = 0;    // 0: as many as fit
    bool expandWidth = true;
    bool fitHeight = true;

    /// Cells a row holds at this width.
    int ColumnsFor(float width) const;
    /// The size of one cell at this width.
    Vector2 CellFor(float width) const;
    /// The height count cells take at this width, padding included.
    float HeightFor(float width, int count) const;
    /// The children it places: the shown ones with a rectangle.
    int ArrangedCount() const;
    /// Layout step: places the shown children of this widget, whose size is size.
    void Arrange(Vector2 size) const;
};

}  // namespace eng
