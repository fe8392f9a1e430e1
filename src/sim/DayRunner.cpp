/*
 * Plays a number of days one after another on the same simulator and writes a JSON line for each
 * finished one. A day goes from the morning balance through a loop of single frames, in which
 * either the cashier or the autopilot queues input before the frame runs, to the summary and its
 * confirmation. The day's figures then go into a running total, printed last. A missing store or a
 * stuck day ends the run early with its own line and result 1, and no total follows.
 */
#include "sim/DayRunner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>
#include <ostream>
#include <string>

#include "content/Game.h"
#include "sim/Autopilot.h"
#include "sim/Cashier.h"
#include "platform/core/TextFormat.h"

namespace sim {

using content::DayFigures;
using content::Game;
using namespace eng;

namespace {

struct DayReport {
    // JSON text that goes into the line as it is: a bare number for a day, or "total" with its
    // quotes.
    std::string day;
    float sales = 0, purchases = 0, startBalance = 0, endBalance = 0, profit = 0;
    int shopLevel = 1, customers = 0;
    float gameSeconds = 0;
    double wallMs = 0;
    // The autopilot's days also say who queued, the licence and the lowest balance seen.
    bool autopilot = false;
    int queued = 0, licence = 0;
    float lowestBalance = 0;
};

std::string json(const DayReport& r) {
    // Rounds to a tenth of a millisecond: 12.34 becomes 123.4, then 123, then 12.3.
    auto wall = [](double ms) { return shortestDouble(std::round(ms * 10.0) / 10.0); };
    return "{\"day\":" + r.day + ",\"sales\":" + shortestFloat(r.sales) + ",\"purchases\":" +
           shortestFloat(r.purchases) + ",\"start_balance\":" + shortestFloat(r.startBalance) +
           ",\"end_balance\":" + shortestFloat(r.endBalance) + ",\"profit\":" + shortestFloat(r.profit) +
           ",\"shop_level\":" + std::to_string(r.shopLevel) + ",\"customers\":" + std::to_string(r.customers) +
           (r.autopilot ? ",\"queued\":" + std::to_string(r.queued) + ",\"licence\":" + std::to_string(r.licence) +
                              ",\"lowest_balance\":" + shortestFloat(r.lowestBalance)
                        : std::string()) +
           ",\"game_s\":" + shortestFloat(r.gameSeconds) + ",\"wall_ms\":" + wall(r.wallMs) + "}";
}

}  // namespace

int runDays(Simulator& simulator, int days, std::ostream& out) {
    const bool autopilot = simulator.options().autopilot;
    // One pilot plays all the days, while a new Cashier is made for each day and so starts without
    // a seat time.
    Autopilot pilot;
    std::vector<int> queue;  // the desk queue as the last frame left it
    DayReport total;
    total.day = "\"total\"";
    total.autopilot = autopilot;
    for (int d = 1; d <= days; ++d) {
        Engine& e = simulator.engine();
        e.makeCurrent();
        if (!Game::storeRunning(e)) {
            out << "{\"day\":" << d << ",\"error\":\"no store\"}" << std::endl;
            return 1;
        }
        DayReport r;
        r.day = std::to_string(d);
        r.autopilot = autopilot;
        const auto wallStart = std::chrono::steady_clock::now();
        const double gameStart = e.clock().time;

        // Morning: the first frame of a fresh store runs its start-up (the first balance), then
        // the store opens. Stocked days start the store again each morning on full shelves.
        if (simulator.options().stock && d > 1) {
            simulator.reloadScene();
            // This frame gives the reloaded store its first balance before the figures are read
            // below.
            simulator.frames(1);
        }
        // Needed when no frame has run yet; without it the start balance would be read too early.
        if (e.clock().frameCount == 0) simulator.frames(1);
        r.startBalance = Game::figures(e).balance;
        r.lowestBalance = r.startBalance;
        // With the autopilot, opening the store is left to the pilot's own steps.
        if (!autopilot) Game::openStore(e);

        Cashier cashier;
        const double step = e.config().fixedStep;
        // Frames in 24 game hours, with one second to spare per hour so that rounding does not cut
        // a day short. An hour of 60 s and a step of 0.25 s would give 24 * 61 / 0.25 = 5856
        // frames.
        const long limit = long(std::ceil(24.0 * double(Game::clockHourSeconds(e) + 1.f) / step));
        bool ended = false;
        for (long f = 0; f < limit; ++f) {
            // Read before each frame: the summary zeroes the day's figures as it opens.
            const DayFigures now = Game::figures(e);
            r.sales = now.sales;
            r.purchases = now.purchases;
            r.customers = now.customers;
            if (autopilot) {
                r.lowestBalance = std::min(r.lowestBalance, now.balance);
                // Everyone who joins the queue, each visit once.
                const std::vector<int> nowQueued = Game::deskQueue(e);
                // Adds one for each id that was not in the queue a frame ago: after {3, 4}, a
                // queue of {4, 5} adds one for 5. Someone who leaves and comes back counts again.
                for (int id : nowQueued) r.queued += std::find(queue.begin(), queue.end(), id) == queue.end();
                queue = nowQueued;
                // Fills the input that the next frames(1) uses, so it has to come before that
                // call.
                pilot.step(e, simulator.nextInput());
            } else {
                cashier.step(simulator);
            }
            simulator.frames(1);
            if (Game::dayOver(e)) {
                ended = true;
                break;
            }
        }
        r.endBalance = Game::figures(e).balance;
        r.lowestBalance = std::min(r.lowestBalance, r.endBalance);
        // The change in the balance over the day, whatever caused it, not sales less purchases.
        r.profit = r.endBalance - r.startBalance;
        if (ended && autopilot) {
            // The autopilot reads the summary and confirms it itself, in a moment.
            ended = false;
            for (int f = 0; f < 600 && !ended; ++f) {
                pilot.step(e, simulator.nextInput());
                simulator.frames(1);
                ended = !Game::dayOver(e);
            }
            r.licence = Game::storeView(e).licence;
        }
        r.gameSeconds = float(e.clock().time - gameStart);
        r.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count();
        if (!ended) {
            out << "{\"day\":" << d << ",\"stuck\":true,\"game_s\":" << shortestFloat(r.gameSeconds) << "}"
                << std::endl;
            return 1;
        }
        if (!autopilot) Game::confirmSummary(e);
        // Read after the summary is confirmed, in both modes.
        r.shopLevel = Game::figures(e).shopLevel;
        out << json(r) << std::endl;

        // The first day sets the lowest balance; starting from the default 0, the minimum below
        // would stay at 0 for positive balances.
        if (d == 1) total.startBalance = total.lowestBalance = r.startBalance;
        total.queued += r.queued;
        total.licence = r.licence;
        total.lowestBalance = std::min(total.lowestBalance, r.lowestBalance);
        total.sales += r.sales;
        total.purchases += r.purchases;
        // The end balance, shop level and licence are those of the latest day, while sales,
        // purchases, profit, customers and times add up.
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
