// Damaged or edited saves and out-of-range calls: what the player sees, what stays in the save,
// and the one error line each leaves. Under the sanitizers any overflow on the way aborts.
#include <gtest/gtest.h>

#include "support/StoreFixture.h"

#include <cstdlib>
#include <sstream>
#include <vector>

namespace {

// A script line; "rawfloat KEY VALUE" writes any float straight into the store (NaN and the
// infinities too, which a script cannot), as a damaged save holds it.
void Step(StoreSim& s, const std::string& line) {
    // The prefix is cut off by its nine characters, leaving "KEY VALUE". The value is read as text
    // first, because reading a float from a stream does not take nan or inf, while strtof knows
    // both as well as -inf.
    if (line.starts_with("rawfloat ")) {
        std::istringstream in(line.substr(9));
        std::string key, value;
        in >> key >> value;
        s.sim.engine().prefs().SetFloat(key, std::strtof(value.c_str(), nullptr));
        return;
    }
    // A step that fails would leave the case checking a state it never reached, so its answer must
    // not be an error. The message names the line that failed.
    EXPECT_FALSE(s.run(line).starts_with("error:")) << line;
}

// Returns the error lines of the log in order, without their seven-character "error: " prefix.
// Lines of other kinds are skipped, so ordinary log output does not disturb the comparison with
// the expected line.
std::vector<std::string> ErrorLines(StoreSim& s) {
    std::istringstream in(s.run("log"));
    std::vector<std::string> errors;
    for (std::string l; std::getline(in, l);)
        if (l.starts_with("error: ")) errors.push_back(l.substr(7));
    return errors;
}

// One row of the table: the steps run in order on a fresh StoreSim, then a widget's text, a value
// read by a script line and the logged errors are compared. A null widget skips the text check,
// and shows is then not read.
struct Case {
    const char* what;
    std::vector<std::string> steps;
    const char* widget;
    const char* shows;
    const char* query;     // a script line reading the value kept
    const char* answer;
    const char* errorLine;  // the one error line expected, or nullptr for none
};

// Three things must agree in each case: the text on screen, the value kept and the log. A value
// clamped for display but left damaged in the save would fail the second check or be reported
// again in the third.
TEST(SavedValuesTest, OutOfRangeValuesShowClampedAndAreRepairedWithOneLine) {
    // Levels and days are stored from zero and shown one higher, so the stored limits 9999 and
    // 999999 read 10000 and 1000000, and confirming the summary on the last day does not pass that
    // limit. The top level's bar ends at 10000 x 31.25 = 312500, where an award from 312490 stops.
    // A clock hour outside 0 to 24 is refused and not clamped, so 24.5 leaves it at 7, while
    // exactly 24 is taken and reads 00:00 with the day ended. Experience past the float range is
    // stored as the largest float, never as infinity.
    const Case cases[] = {
        {"level at the int limit", {"setpref int ShopLevel 2147483647", "advance 0.5"},
         "shopLevelText", "SHOP LEVEL 10000", "pref int ShopLevel", "9999",
         "Saved \"ShopLevel\" 2147483647 is outside 0..9999; using 9999"},
        {"level whose maximum experience overflows", {"setpref int ShopLevel 85899345", "advance 0.5"},
         "shopLevelText", "SHOP LEVEL 10000", "pref int ShopLevel", "9999",
         "Saved \"ShopLevel\" 85899345 is outside 0..9999; using 9999"},
        {"lowest level", {"setpref int ShopLevel -2147483648", "advance 0.5"},
         "shopLevelText", "SHOP LEVEL 1", "pref int ShopLevel", "0",
         "Saved \"ShopLevel\" -2147483648 is outside 0..9999; using 0"},
        {"top level is kept", {"setpref int ShopLevel 9999", "advance 0.5"},
         "shopLevelText", "SHOP LEVEL 10000", "pref int ShopLevel", "9999", nullptr},
        {"top level keeps a full bar", {"setpref int ShopLevel 9999", "setpref float CurrentExp 312490", "frames 1",
                                        "call UIManager.SetExperienceAnim 2"},
         "shopLevelText", "SHOP LEVEL 10000", "pref float CurrentExp", "312500", nullptr},
        {"days at the int limit", {"setpref int DaysCount 2147483647", "frames 1", "call GameManager.OnSummaryClickOkay"},
         "dayCounterText", "DAY 1000000", "pref int DaysCount", "999999",
         "Saved \"DaysCount\" 2147483647 is outside 0..999999; using 999999"},
        {"the last day stays the last", {"setpref int DaysCount 999999", "frames 1", "call GameManager.OnSummaryClickOkay"},
         "dayCounterText", "DAY 1000000", "pref int DaysCount", "999999", nullptr},
        {"the day before the last", {"setpref int DaysCount 999998", "frames 1", "call GameManager.OnSummaryClickOkay"},
         "dayCounterText", "DAY 1000000", "pref int DaysCount", "999999", nullptr},
        {"negative days", {"setpref int DaysCount -7", "frames 1"},
         "dayCounterText", "DAY 1", "pref int DaysCount", "0", "Saved \"DaysCount\" -7 is outside 0..999999; using 0"},
        {"clock at the lowest int", {"frames 1", "call GameManager.SetClockHours -2147483648", "frames 1"},
         "clock", "07:00", "call GameManager.GetClockHours", "7",
         "SetClockHours: -2147483648 is not an hour from 0 to 24; the clock stays at 7"},
        {"clock before midnight", {"frames 1", "call GameManager.SetClockHours -3", "frames 1"},
         "clock", "07:00", "call GameManager.GetClockHours", "7",
         "SetClockHours: -3 is not an hour from 0 to 24; the clock stays at 7"},
        {"clock far below", {"frames 1", "call GameManager.SetClockHours -1e38", "frames 1"},
         "clock", "07:00", "call GameManager.GetClockHours", "7",
         "SetClockHours: -1e+38 is not an hour from 0 to 24; the clock stays at 7"},
        {"clock far above", {"frames 1", "call GameManager.SetClockHours 1e38", "frames 1"},
         "clock", "07:00", "call GameManager.GetClockHours", "7",
         "SetClockHours: 1e+38 is not an hour from 0 to 24; the clock stays at 7"},
        {"clock past 24", {"frames 1", "call GameManager.SetClockHours 24.5", "frames 1"},
         "clock", "07:00", "call GameManager.GetClockHours", "7",
         "SetClockHours: 24.5 is not an hour from 0 to 24; the clock stays at 7"},
        {"clock at 24 turns to midnight", {"frames 1", "call GameManager.SetClockHours 24", "frames 1"},
         "clock", "00:00", "call GameManager.IsDayEnded", "true", nullptr},
        {"clock at a half hour", {"frames 1", "call GameManager.SetClockHours 21.5", "frames 1"},
         "clock", "21:00", "call GameManager.GetClockHours", "21.5", nullptr},
        {"award beyond the int range", {"frames 1", "call UIManager.SetExperienceAnim 1e38"},
         "expAnimText", "+2147483647EXP", "pref int ShopLevel", "1", nullptr},
        {"award beyond the float range", {"frames 1", "call UIManager.SetExperienceAnim 1e38",
                                          "call UIManager.SetExperienceAnim 1e38"},
         "expAnimText", "+2147483647EXP", "pref float CurrentExp", "3.4028235e+38", nullptr},
        {"balance not a number", {"rawfloat PREF_MONEY_COUNT nan", "frames 1"},
         "canvasTextMoney", "0.00$", "pref float PREF_MONEY_COUNT", "0",
         "Saved \"PREF_MONEY_COUNT\" nan is not a finite number; using 0"},
        {"balance minus infinity", {"rawfloat PREF_MONEY_COUNT -inf", "frames 1"},
         "canvasTextMoney", "0.00$", "call GameManager.GetDayStartBalance", "0",
         "Saved \"PREF_MONEY_COUNT\" -inf is not a finite number; using 0"},
        {"experience infinite", {"rawfloat CurrentExp inf", "frames 1"},
         "shopLevelText", "SHOP LEVEL 1", "pref float CurrentExp", "0",
         "Saved \"CurrentExp\" inf is not a finite number; using 0"},
        {"day sales not a number", {"frames 1", "rawfloat PREF_DAY_SALES nan", "call GameManager.GetAmountValues"},
         "totalSalesTxt", "0.00$", "pref float PREF_DAY_SALES", "0",
         "Saved \"PREF_DAY_SALES\" nan is not a finite number; using 0"},
        {"day purchases infinite", {"frames 1", "rawfloat PREF_DAY_PURCHASES inf", "call GameManager.GetAmountValues"},
         "totalPurchasesTxt", "0.00$", "pref float PREF_DAY_PURCHASES", "0",
         "Saved \"PREF_DAY_PURCHASES\" inf is not a finite number; using 0"},
        {"sale price not a number", {"rawfloat CerealPREF_PICKED_PRICE nan", "frames 1"},
         nullptr, nullptr, "call ProductLIst.GetProductPickedPrice Cereal", "0",
         "Saved \"CerealPREF_PICKED_PRICE\" nan is not a finite number; using 0"},
        {"price entry infinite", {"rawfloat Cereal inf", "frames 1"},
         nullptr, nullptr, "pref float Cereal", "0", "Saved \"Cereal\" inf is not a finite number; using 0"},
    };
    // Every case gets its own StoreSim, so neither a repaired value nor an error line can reach
    // the next one.
    for (const auto& c : cases) {
        StoreSim s;
        for (const auto& line : c.steps) Step(s, line);
        // The two product price cases have no widget to compare; they rest on the kept value and
        // the error line alone.
        if (c.widget) {
            EXPECT_EQ(s.text(c.widget), c.shows) << c.what;
        }
        // For a pref query this reads the save itself, which shows that the corrected value was
        // written back and not just used. A call query reads the value the running game works
        // with.
        EXPECT_EQ(s.run(c.query), c.answer) << c.what;
        // Read once more: a repaired save leaves no second line.
        s.run("advance 0.1");
        // This call reads the day's sales and purchases, the way their own cases trigger the
        // repair. If a bad total had only been replaced in memory, it would be met here again and
        // logged a second time.
        s.run("call GameManager.GetAmountValues");
        const auto errors = ErrorLines(s);
        // The whole list is compared, so a missing line, a repeated one or an unrelated error
        // fails the case, as does a single changed character in the wording.
        if (c.errorLine) {
            EXPECT_EQ(errors, std::vector<std::string>{c.errorLine}) << c.what;
        } else {
            EXPECT_EQ(errors, std::vector<std::string>{}) << c.what;
        }
    }
}

}  // namespace
