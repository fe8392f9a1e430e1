#include "sim/DayRunner.h"

#include <chrono>
#include <cmath>
#include <ostream>
#include <string>

#include "content/Game.h"
#include "sim/Cashier.h"
#include "platform/core/TextFormat.h"

namespace sim {

using content::DayFigures;
using content::Game;
using namespace eng;

namespace {

struct DayReport {
    std::string day;
    float sales = 0, purchases = 0, startBalance = 0, endBalance = 0, profit = 0;
    int shopLevel = 1, customers = 0;
    float gameSeconds = 0;
    double wallMs = 0;
};

std::string json(const DayReport& r) {
    auto wall = [](double ms) { return shortestDouble(std::round(ms * 10.0) / 10.0); };
    return "{\"day\":" + r.day + ",\"sales\":" + shortestFloat(r.sales) + ",\"purchases\":" +
           shortestFloat(r.purchases) + ",\"start_balance\":" + shortestFloat(r.startBalance) +
           ",\"end_balance\":" + shortestFloat(r.endBalance) + ",\"profit\":" + shortestFloat(r.profit) +
           ",\"shop_level\":" + std::to_string(r.shopLevel) + ",\"customers\":" + std::to_string(r.customers) +
           ",\"game_s\":" + shortestFloat(r.gameSeconds) + ",\"wall_ms\":" + wall(r.wallMs) + "}";
}

}  // namespace

int runDays(Simulator& simulator, int days, std::ostream& out) {
    DayReport total;
    total.day = "\"total\"";
    for (int d = 1; d <= days; ++d) {
        Engine& e = simulator.engine();
        e.makeCurrent();
        if (!Game::storeRunning(e)) {
            out << "{\"day\":" << d << ",\"error\":\"no store\"}" << std::endl;
            return 1;
        }
        DayReport r;
        r.day = std::to_string(d);
        const auto wallStart = std::chrono::steady_clock::now();
        const double gameStart = e.clock().time;

        // Morning: the first frame of a fresh store runs its start-up (the first balance), then
        // the store opens. Stocked days start the store again each morning on full shelves.
        if (simulator.options().stock && d > 1) {
            simulator.reloadScene();
            simulator.frames(1);
        }
        if (e.clock().frameCount == 0) simulator.frames(1);
        r.startBalance = Game::figures(e).balance;
        Game::openStore(e);

        Cashier cashier;
        const double step = e.config().fixedStep;
        const long limit = long(std::ceil(24.0 * double(Game::clockHourSeconds(e) + 1.f) / step));
        bool ended = false;
        for (long f = 0; f < limit; ++f) {
            // Read before each frame: the summary zeroes the day's figures as it opens.
            const DayFigures now = Game::figures(e);
            r.sales = now.sales;
            r.purchases = now.purchases;
            r.customers = now.customers;
            cashier.step(simulator);
            simulator.frames(1);
            if (Game::dayOver(e)) {
                ended = true;
                break;
            }
        }
        r.endBalance = Game::figures(e).balance;
        r.profit = r.endBalance - r.startBalance;
        r.gameSeconds = float(e.clock().time - gameStart);
        r.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count();
        if (!ended) {
            out << "{\"day\":" << d << ",\"stuck\":true,\"game_s\":" << shortestFloat(r.gameSeconds) << "}"
                << std::endl;
            return 1;
        }
        Game::confirmSummary(e);
        r.shopLevel = Game::figures(e).shopLevel;
        out << json(r) << std::endl;

        if (d == 1) total.startBalance = r.startBalance;
        total.sales += r.sales;
        total.purchases += r.purchases;
        total.endBalance = r.endBalance;
        total.profit += r.profit;
        total.shopLevel = r.shopLevel;
        total.customers += r.customers;
        total.gameSeconds += r.gameSeconds;
        total.wallMs += r.wallMs;
    }
    out << json(total) << std::endl;
    return 0;
}

}  // namespace sim
