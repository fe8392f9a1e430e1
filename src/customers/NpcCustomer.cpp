#include "customers/NpcCustomer.h"

#include "platform/core/GameObject.h"

bool NpcCustomer::IsArrived() const {
    const eng::Vector3 p = transform().position();
    return target.x == p.x && target.z == p.z;
}

void NpcCustomer::Reflect(eng::MethodTable& m) { m.add("IsArrived", &NpcCustomer::IsArrived); }
