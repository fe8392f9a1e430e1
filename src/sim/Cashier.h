#pragma once
// The cashier of unattended days: it takes the desk seat and serves whoever stands at the head
// of the queue with the taps a player makes: each product, then the cash or card held out, then
// the exact change in the fewest notes and coins, or the bill typed on the card keypad.

#include <string>

#include "sim/Simulator.h"

namespace eng {
class UISystem;
}

namespace sim {

class Cashier {
public:
    /// Looks at the desk as it is now and queues at most one tap for the next frame (or takes
    /// the seat); call it before every frame.
    void step(Simulator& simulator);
    /// Seated at the desk, once the camera has settled there: queues at most one tap into
    /// input for the next frame; true when it did. Standing, it does nothing.
    bool serve(eng::Engine& engine, eng::FrameInput& input);

private:
    bool countChange(eng::UISystem& ui, eng::FrameInput& input);
    bool typeCard(eng::UISystem& ui, eng::FrameInput& input);

    double seatedAt_ = -1;  // game time the seat was taken, or -1 while not seated
};

/// Cents of a money text such as "12.30$"; false for any other text.
bool CentsOfMoneyText(const std::string& text, long& cents);

}  // namespace sim
