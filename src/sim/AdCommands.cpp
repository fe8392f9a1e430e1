#include "sim/AdCommands.h"

#include <cstdio>
#include <string>
#include <vector>

#include "platform/ads/AdStandIns.h"
#include "platform/core/Engine.h"
#include "platform/core/TextFormat.h"
#include "sim/ScriptArgs.h"
#include "sim/ScriptTargets.h"
#include "sim/Simulator.h"

namespace sim {

using namespace eng;

namespace {

constexpr const char* kUsage =
    "usage: ads fill|fail|none NET KIND, ads delay NET SECONDS, ads expire NET KIND, ads init NET SECONDS|never, "
    "ads showfail NET KIND, ads nopause NET KIND, ads hold SECONDS, ads order closed-first|resume-first, "
    "ads reward grant|withhold, ads click, ads deps STATUS (NET first or second; KIND banner, interstitial, "
    "rewarded, rewardedinter or appopen)";

bool readNet(const std::string& word, AdNet& net, std::string& err) {
    // The caller uses net only when this returns true; otherwise err quotes the word and names the
    // choices.
    if (ParseAdNet(word, net)) return true;
    err = "ads: network " + quotedInput(word) + " is not first or second";
    return false;
}

bool readKind(const std::string& word, AdKind& kind, std::string& err) {
    if (ParseAdKind(word, kind)) return true;
    err = "ads: kind " + quotedInput(word) + " is not banner, interstitial, rewarded, rewardedinter or appopen";
    return false;
}

bool readAdSeconds(const std::string& word, float& out, std::string& err) {
    std::string why;
    if (readSeconds(word, out, why)) return true;
    // why holds the reader's own reason; the accepted range is added to it here.
    err = "ads: " + why + "; expected seconds from 0 to 86400";
    return false;
}

bool adsCommand(Simulator& s, const std::vector<std::string>& a, std::string& err) {
    if (a.empty()) return err = kUsage, false;
    AdStandIns& ads = s.engine().system<AdStandIns>();
    const std::string& verb = a[0];
    auto need = [&](std::size_t n, const char* usage) {
        // The list holds the verb too, so n arguments mean n + 1 words: "delay NET SECONDS" has n
        // = 2 and a size of 3.
        if (a.size() == n + 1) return true;
        err = std::string("usage: ads ") + usage;
        return false;
    };
    AdNet net{};
    AdKind kind{};
    float secs = 0;
    if (verb == "fill" || verb == "fail" || verb == "none") {
        // The checks run left to right and stop at the first failure, so err describes the first
        // wrong word, and a[1] and a[2] are read only once the count is known to be right.
        if (!need(2, "fill|fail|none NET KIND") || !readNet(a[1], net, err) || !readKind(a[2], kind, err)) return false;
        ads.setFill(net, kind, verb == "fill" ? AdStandIns::Fill::Fill
                               : verb == "fail" ? AdStandIns::Fill::Fail
                                                : AdStandIns::Fill::None);
    } else if (verb == "delay") {
        if (!need(2, "delay NET SECONDS") || !readNet(a[1], net, err) || !readAdSeconds(a[2], secs, err)) return false;
        ads.setLoadDelay(net, secs);
    } else if (verb == "expire" || verb == "showfail" || verb == "nopause") {
        if (!need(2, (verb + " NET KIND").c_str()) || !readNet(a[1], net, err) || !readKind(a[2], kind, err)) return false;
        if (verb == "expire") ads.expire(net, kind);
        else if (verb == "showfail") ads.setShowFails(net, kind, true);
        else ads.setNoPause(net, kind, true);
    } else if (verb == "init") {
        if (!need(2, "init NET SECONDS|never") || !readNet(a[1], net, err)) return false;
        if (a[2] == "never") {
            // An empty time stands for "never"; a number of seconds takes the other branch.
            ads.setInitTime(net, std::nullopt);
        } else {
            if (!readAdSeconds(a[2], secs, err)) return false;
            ads.setInitTime(net, secs);
        }
    } else if (verb == "hold") {
        if (!need(1, "hold SECONDS") || !readAdSeconds(a[1], secs, err)) return false;
        ads.setHold(secs);
    } else if (verb == "order") {
        if (!need(1, "order closed-first|resume-first")) return false;
        if (a[1] == "closed-first") ads.setOrder(AdStandIns::CloseOrder::ClosedFirst);
        else if (a[1] == "resume-first") ads.setOrder(AdStandIns::CloseOrder::ResumeFirst);
        else return err = "ads: order " + quotedInput(a[1]) + " is not closed-first or resume-first", false;
    } else if (verb == "reward") {
        if (!need(1, "reward grant|withhold")) return false;
        if (a[1] != "grant" && a[1] != "withhold")
            return err = "ads: reward " + quotedInput(a[1]) + " is not grant or withhold", false;
        ads.setGrantReward(a[1] == "grant");
    } else if (verb == "click") {
        if (!need(0, "click")) return false;
        // A well-formed line can still fail here, since the result depends on what is on screen
        // when the script runs it.
        if (!ads.click()) return err = "ads click: no ad is on screen", false;
    } else if (verb == "deps") {
        int status = 0;
        std::string why;
        if (!need(1, "deps STATUS")) return false;
        // Unlike the network and kind words, the status is a plain number handed on as it is.
        if (!readInt(a[1], status, why)) return err = "ads: " + why + "; expected a status number (0: available)", false;
        ads.setDepsStatus(status);
    } else {
        return err = "ads: " + quotedInput(verb) + " is not a setting; " + kUsage, false;
    }
    return true;
}

}  // namespace

void addAdCommands(Simulator& simulator) {
    simulator.addCommand("ads", adsCommand);
    simulator.addCommand("adlog", [](Simulator& s, const auto& a, std::string& err) {
        if (!needArgs(a, 0, "adlog", err)) return false;
        // The count is printed first, so whoever reads the output knows how many lines follow;
        // after 0 there are none.
        const auto calls = s.engine().system<AdStandIns>().takeCalls();
        s.out() << calls.size() << "\n";
        for (const auto& c : calls) {
            char t[32];
            std::snprintf(t, sizeof t, "%.3f", c.time);
            // The time has three decimals, as in 1.500. The space before the arguments is left out
            // when there are none, so such a line ends at the call's name.
            s.out() << t << " " << c.net << " " << c.call << (c.args.empty() ? "" : " ") << c.args << "\n";
        }
        return true;
    });
}

}  // namespace sim
