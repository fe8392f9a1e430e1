#pragma once
// The store's customers: the two customer templates (a man and a woman: agent, body, animator,
// reaction bubbles, cash and card in the hand), the pool of customers authored with the store,
// the entry points on the street, the exit point and the exit zone round it.

#include <vector>

#include "platform/core/Engine.h"

namespace content {
class ContentStore;

/// Template names of the two customers.
inline constexpr const char* kCustomerMale = "CustomerMale";
inline constexpr const char* kCustomerFemale = "CustomerFemale";

struct StoreCustomers {
    /// Every customer, inactive, in the order the pool lists them.
    std::vector<eng::Ref<eng::GameObject>> pool;
    /// Entry points on the street outside the door.
    std::vector<eng::Ref<eng::GameObject>> entries;
    eng::Ref<eng::GameObject> exitPoint;
};

/// Registers the customer templates and what they share (animator controller, bubbles).
void RegisterCustomerTemplates(eng::Engine& e, ContentStore& store);
/// Builds the pool, the entry points, the exit point and the exit zone into the scene being built.
StoreCustomers BuildCustomers(eng::Engine& e);

}  // namespace content
