#include "sim/DayRunner.h"

#include <chrono>
#include <cmath>
#include <ostream>
#include <string>

#include "core/GameManager.h"
#include "core/Pref.h"
#include "core/PrefKeys.h"
#include "hud/UIManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/TextFormat.h"

namespace sim {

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

bool summaryShown() {
    auto* ui = UIManager::instance.get();
    return ui && ui->dayEndSummryPanel && ui->dayEndSummryPanel->activeInHierarchy();
}

}  // namespace

int runDays(Simulator& simulator, int days, std::ostream& out) {
    DayReport total;
    total.day = "\"total\"";
    for (int d = 1; d <= days; ++d) {
        Engine& e = simulator.engine();
        e.makeCurrent();
        GameManager* gm = GameManager::instance.get();
        if (!gm) {
            out << "{\"day\":" << d << ",\"error\":\"no store\"}" << std::endl;
            return 1;
        }
        DayReport r;
        r.day = std::to_string(d);
        const auto wallStart = std::chrono::steady_clock::now();
        const double gameStart = e.clock().time;

        // Morning: the first frame of a fresh store runs its start-up (the first balance), then
        // the store opens.
        if (e.clock().frameCount == 0) simulator.frames(1);
        r.startBalance = Pref::GetPrefsFloat(Pref::PREF_MONEY_COUNT);
        if (!gm->isStoreOpen) gm->ManuallOpenStore();

        const double step = e.config().fixedStep;
        const long limit = long(std::ceil(24.0 * double(gm->clockHourCycle + 1.f) / step));
        bool ended = false;
        for (long f = 0; f < limit; ++f) {
            r.sales = Pref::GetPrefsFloat(Pref::PREF_DAY_SALES);
            r.purchases = Pref::GetPrefsFloat(Pref::PREF_DAY_PURCHASES);
            r.customers = gm->totalCustomersToday;
            simulator.frames(1);
            if (summaryShown()) {
                ended = true;
                break;
            }
        }
        r.endBalance = Pref::GetPrefsFloat(Pref::PREF_MONEY_COUNT);
        r.profit = r.endBalance - r.startBalance;
        r.gameSeconds = float(e.clock().time - gameStart);
        r.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count();
        if (!ended) {
            out << "{\"day\":" << d << ",\"stuck\":true,\"game_s\":" << shortestFloat(r.gameSeconds) << "}"
                << std::endl;
            return 1;
        }
        gm->OnSummaryClickOkay();
        r.shopLevel = PlayerPrefs::GetInt(PrefKeys::ShopLevel) + 1;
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
