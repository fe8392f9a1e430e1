#pragma once
// The lock on an extra rack: hidden until its rack number is unlocked, and visited by
// customers from 5 seconds after each time it is shown while unlocked.

#include "platform/core/Component.h"

class ShelfRewardCheck : public eng::Component {
    ENGINE_CLASS(ShelfRewardCheck)
public:
    /// The rack number ("ShelfUnlocked" + shelfNo; authored).
    int shelfNo = 0;

    /// A locked rack hides itself before anything of it runs.
    void Awake() override;
    /// Requests AddToList after 5 seconds.
    void OnEnable() override;
    /// An unlocked rack joins the racks customers visit (again, if it is already listed).
    void AddToList();

    static void Reflect(eng::MethodTable& m);
};
