#include "sim/Cashier.h"

#include <string_view>

#include "content/Game.h"
#include "platform/ui/UISystem.h"

namespace sim {

using content::Game;
using namespace eng;

namespace {

// The camera's move to the seat takes 0.7 s: taps before it arrives would aim from the walk.
constexpr double kSettleSeconds = 0.8;

std::string textOf(const UISystem& ui, std::string_view name) {
    const GameObject* go = ui.Find(name);
    if (!go) return {};
    return UISystem::GetText(*go).value_or(std::string());
}

// Whether TapWidget queued its tap (it does for any widget shown, laid out where it is now).
bool tapped(const UISystem::TapResult& r) {
    return r.reach != UISystem::Reach::NotFound && r.reach != UISystem::Reach::Hidden;
}

}  // namespace

bool CentsOfMoneyText(const std::string& text, long& cents) {
    // Digits, a point, two digits and "$", as the HUD writes money.
    const std::size_t n = text.size();
    if (n < 5 || text[n - 1] != '$' || text[n - 4] != '.') return false;
    long whole = 0;
    for (std::size_t i = 0; i + 4 < n; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9' || whole > 100000000) return false;
        whole = whole * 10 + (c - '0');
    }
    const char d1 = text[n - 3], d2 = text[n - 2];
    if (d1 < '0' || d1 > '9' || d2 < '0' || d2 > '9') return false;
    cents = whole * 100 + (d1 - '0') * 10 + (d2 - '0');
    return true;
}

void Cashier::step(Simulator& simulator) {
    Engine& e = simulator.engine();
    e.makeCurrent();
    if (!Game::storeRunning(e) || Game::dayOver(e)) return;
    if (!Game::seatedAtDesk(e)) {
        Game::takeDeskSeat(e);
        seatedAt_ = Game::seatedAtDesk(e) ? e.clock().time : -1;
        return;
    }
    serve(e, simulator.nextInput());
}

bool Cashier::serve(Engine& e, FrameInput& input) {
    if (!Game::seatedAtDesk(e)) {
        seatedAt_ = -1;
        return false;
    }
    if (seatedAt_ < 0) seatedAt_ = e.clock().time;
    if (e.clock().time - seatedAt_ < kSettleSeconds) return false;
    const content::DeskView desk = Game::deskView(e);
    auto* ui = e.findSystem<UISystem>();
    if (!ui) return false;
    if (desk.changePanel) return countChange(*ui, input);
    if (desk.cardPanel) return typeCard(*ui, input);
    if (desk.paymentHeldOut) {
        input.tap(desk.payment.x, desk.payment.y);
        return true;
    }
    if (!desk.products.empty()) {
        // One product a frame: a scanned one takes no second tap.
        input.tap(desk.products.front().x, desk.products.front().y);
        return true;
    }
    return false;
}

bool Cashier::countChange(UISystem& ui, FrameInput& input) {
    long due = 0, given = 0;
    if (!CentsOfMoneyText(textOf(ui, "textChangeMoeny"), due) || !CentsOfMoneyText(textOf(ui, "textGiveMoeny"), given))
        return false;
    if (given > due) return tapped(ui.TapWidget("ResetChange", &input));
    if (given == due) return tapped(ui.TapWidget("ConfermChange", &input));
    // The largest note or coin that still fits: the fewest of them for these face values.
    for (const content::ChangeButton& b : Game::changeButtons())
        if (b.cents <= due - given) return tapped(ui.TapWidget(b.button, &input));
    return false;
}

bool Cashier::typeCard(UISystem& ui, FrameInput& input) {
    long cents = 0;
    const std::string bill = textOf(ui, "textTotalCashierCard");
    if (!CentsOfMoneyText(bill, cents)) return false;
    const std::string want = bill.substr(0, bill.size() - 1);
    const std::string typed = textOf(ui, "textCardTotal");
    if (typed == want) return tapped(ui.TapWidget("ConfermCard", &input));
    if (typed.size() < want.size() && want.compare(0, typed.size(), typed) == 0)
        return tapped(ui.TapWidget("AddNumber" + std::string(1, want[typed.size()]), &input));
    return tapped(ui.TapWidget("DeleteLastDigit", &input));
}

}  // namespace sim
