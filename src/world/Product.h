#pragma once
// The component of a product object: its outline, the box it is delivered in, and the kind
// of shelf it belongs on. Tapped at the desk, it is scanned onto the served customer's bill.

#include "core/ShelfType.h"
#include "platform/core/Component.h"

namespace eng {
class Highlight;
}

class Product : public eng::Component {
    ENGINE_CLASS(Product)
public:
    /// Outline switched on while the product waits to be scanned at the desk.
    eng::Ref<eng::Highlight> highlightEffect;
    /// Index into the hub's box templates: the box a delivery of this product comes in.
    int boxSize = 0;
    /// The kind of shelf the product belongs on.
    ShelfType type = ShelfType::dry;

    static void Reflect(eng::MethodTable& m);

    /// A tap scans the product: it is billed, flies to the checkout and is gone a second later.
    void OnMouseDown() override;

private:
    eng::Routine Scan();
};
