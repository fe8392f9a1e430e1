/*
 * Turns the delivery routine's flags into one word and registers the order's fields for
 * inspection.
 */
#include "core/WaitingProduct.h"

#include "platform/core/MethodTable.h"
#include "platform/core/Prefab.h"

std::string WaitingProduct::corState() const {
    const auto& s = cor.state();
    if (!s) return "absent";
    // Tested before done, so a stopped routine never reads as ended.
    if (s->stopped) return "stopped";
    return s->done ? "ended" : "running";
}

void WaitingProduct::Reflect(eng::MethodTable& m) {
    m.field("product", &WaitingProduct::product);
    m.field("price", &WaitingProduct::price);
    m.field("no", &WaitingProduct::no);
    m.property("cor", &WaitingProduct::corState);
}
