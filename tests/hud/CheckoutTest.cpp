// The checkout: the cash a customer hands over, counting out the change, settling cash and card,
// the money pop-ups, and a served customer that leaves before it has paid.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/MoneyText.h"
#include "core/Pref.h"
#include "core/ProductLIst.h"
#include "hud/UIManager.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/TextFormat.h"
#include "platform/ui/Text.h"
#include "support/StoreFixture.h"
#include "support/StoreObjects.h"
#include "world/PlayerInteract.h"
#include "world/Product.h"

using namespace eng;
using storetest::customerAt;
using storetest::desk;
using storetest::queuePlace;

namespace {

GameManager& hub() { return *GameManager::instance; }

// Only text after the first newline is kept: "2\na\nb" gives {"a", "b"}, and a bare "0" gives an
// empty list, so "no sounds" compares equal to {}.
std::vector<std::string> lines(const std::string& counted) {
    // A `sounds` or `log` answer without its count line.
    std::vector<std::string> out;
    std::size_t at = counted.find('\n');
    while (at != std::string::npos) {
        const std::size_t next = counted.find('\n', at + 1);
        out.push_back(counted.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1));
        at = next;
    }
    return out;
}

// The line must match in full, level prefix included, which is why callers build "info: "
// themselves. A longer line that merely contains the text does not count.
bool logged(StoreSim& s, const std::string& line) {
    for (const std::string& l : lines(s.run("log")))
        if (l == line) return true;
    return false;
}

// Both are read back from the stored preferences, so the tests see what a sale saved and not a
// copy held by the checkout.
float balance() { return Pref::GetPrefsFloat(Pref::PREF_MONEY_COUNT); }
float daySales() { return Pref::GetPrefsFloat(Pref::PREF_DAY_SALES); }

// A store whose desk serves a customer standing on queue place 0, holding nothing more to scan.
struct Till {
    StoreSim s;
    // Set by the constructor once the store has run a frame. It is created in the engine of s, so
    // it must not be used after this Till is gone.
    NpcCustomer* customer = nullptr;

    // The default balance of 100 is the base for the sums expected below, such as 100 + 13.34 - 1
    // = 112.34. The closing `log` and `sounds` calls throw away what the setup produced, because
    // reading `sounds` empties it and later checks compare the whole answer.
    explicit Till(float startBalance = 100, NpcCustomer::GenderType gender = NpcCustomer::GenderType::Male) {
        s.run("frames 1");
        s.run("setpref float PREF_MONEY_COUNT " + shortestFloat(startBalance));
        customer = &customerAt(s.sim.engine(), "Customer", queuePlace(0));
        customer->genderType = gender;
        desk().AddCustomerToCashier(customer->gameObject());
        s.run("frames 1");
        s.run("log");
        s.run("sounds");
    }
    // A bill, the cash handed over for it and the change panel open, as tapping the cash leaves it.
    void cashFor(float total, float received) {
        // The amounts are written directly, so no random draw is involved and each case knows its
        // change: 13.34 received for 12.34 leaves 1.00 due. The last `sounds` call drops whatever
        // opening the panel played.
        hub()._total = total;
        hub()._recieved = received;
        hub().SetChange(received - total);
        s.run("call UIManager.ShowChnagePanel");
        s.run("sounds");
    }
};

}  // namespace

// Checks the cash formula with a chosen r in place of the random draw, then the change worked out
// from it and both texts. The sum is total + 1 + r, rounded to cents: 5 + 1 + 0.9 gives 6.90.
TEST(CashReceivedTest, OneToOneNinetyAboveTheBillInSinglePrecision) {
    struct Case {
        float total, r;
        float received, change;
        const char* receivedText;
        const char* changeText;
    };
    // The rows pin down where rounding happens. For 3.99 and 0.455 the sum is about 5.445 and must
    // come out as 5.44, so changing the order of the additions, or summing in double, can shift a
    // row by a cent.
    const Case cases[] = {
        {12.34f, 0, 13.34f, 1.00f, "13.34$", "1.00$"},
        {5, 0.9f, 6.90f, 1.90f, "6.90$", "1.90$"},
        {3.99f, 0.455f, 5.44f, 1.45f, "5.44$", "1.45$"},
        // Halves go to the even cent: 112.5 and 137.5 cents.
        {0.125f, 0, 1.12f, 1.00f, "1.12$", "1.00$"},
        {0.375f, 0, 1.38f, 1.00f, "1.38$", "1.00$"},
        // Summed in single precision these land just above and just below a half cent.
        {1, 0.005f, 2.01f, 1.01f, "2.01$", "1.01$"},
        {1.49f, 0.005f, 2.49f, 1.00f, "2.49$", "1.00$"},
    };
    StoreSim s;
    s.run("frames 1");
    for (const Case& c : cases) {
        SCOPED_TRACE(shortestFloat(c.total) + " with " + shortestFloat(c.r));
        // Compared without tolerance: the result must be the very float that the literal names,
        // since a value a hair off could fail a later comparison of amounts.
        EXPECT_EQ(GameManager::CashHandedOver(c.total, c.r), c.received);
        hub()._total = c.total;
        // The difference is rounded again on its way into _change. For the bill of 0.125 it is
        // 1.12 - 0.125 = 0.995, yet 1.00 must be stored and shown.
        hub().SetChange(c.received - c.total);
        EXPECT_EQ(hub()._change, c.change);
        EXPECT_EQ(s.text("textChangeMoeny"), c.changeText);
        s.run("call UIManager.SetTextValueRecieved " + shortestFloat(c.received));
        EXPECT_EQ(s.text("textReceivedMoeny"), c.receivedText);
    }
}

// Goes through the real tap on the money, unlike the table above. The expected draw is worked out
// beforehand, so the amounts can be compared exactly and not just by range.
TEST(CashReceivedTest, TappingTheCashDrawsFromTheSeededSource) {
    for (const float total : {0.f, 1.29f, 12.34f, 87.65f, 1234.56f}) {
        SCOPED_TRACE(shortestFloat(total));
        Till t;
        hub()._total = total;
        // This is a copy, so drawing from it leaves the engine's own generator where it was and
        // the tap gets the same number. That holds only while nothing between here and the tap
        // draws a random number.
        Random next = t.s.sim.engine().random();  // the draw the tap will make
        const float r = next.rangeF(0, 0.9f);
        storetest::givePayment(t.s.sim.engine(), *t.customer);
        storetest::holdOut(*t.customer, true);
        t.customer->methodPayemet[0]->GetComponent<Money>()->OnMouseDown();
        const float received = GameManager::CashHandedOver(total, r);
        EXPECT_EQ(hub()._recieved, received);
        // The bounds need slack because of float spacing: near 1235 neighbouring floats lie about
        // 0.00012 apart, so the sum for the 1234.56 bill can miss the exact limit. A thousandth
        // covers that and is still far less than a cent.
        EXPECT_GE(received, total + 1.f - 1e-3f);
        EXPECT_LE(received, total + 1.9f + 1e-3f);
        // The change comes from the already rounded cash, not from total and r. This way the
        // received and change texts agree with each other to the cent.
        EXPECT_EQ(hub()._change, ProductLIst::RoundToTwoDecimalPlaces(received - total));
        EXPECT_EQ(t.s.text("textReceivedMoeny"), MoneyText(received));
        EXPECT_EQ(t.s.text("textChangeMoeny"), MoneyText(hub()._change));
        EXPECT_TRUE(t.s.shown("_cashierChange"));
        // The tapped money must vanish from the customer's hand, or it could be tapped again for a
        // second draw.
        EXPECT_FALSE(t.customer->methodPayemet[0]->activeSelf());
    }
}

// The change due is 13.34 - 12.34 = 1.00, and the taps add up from row to row. The five coins
// reach 0.50 + 0.25 + 0.10 + 0.05 + 0.01 = 0.91, still red; the one-dollar note makes 1.91 and
// turns the text green.
TEST(CountingChangeTest, CoinsAndNotesSoundAndTheGiveTextTurnsGreenOnceEnough) {
    Till t;
    t.cashFor(12.34f, 13.34f);
    struct Tap {
        const char* button;
        const char* sound;
        const char* giveText;
        bool green;
    };
    // The order of the rows matters, since each text is the running sum so far. Moving or adding a
    // row changes every giveText after it, and perhaps where green begins.
    const Tap taps[] = {
        {"Give0.50", "CurrencyCoinTap", "0.50$", false}, {"Give0.25", "CurrencyCoinTap", "0.75$", false},
        {"Give0.10", "CurrencyCoinTap", "0.85$", false}, {"Give0.05", "CurrencyCoinTap", "0.90$", false},
        {"Give0.01", "CurrencyCoinTap", "0.91$", false}, {"Give1", "CurrencyNoteTap", "1.91$", true},
        {"Give5", "CurrencyNoteTap", "6.91$", true},     {"Give10", "CurrencyNoteTap", "16.91$", true},
        {"Give20", "CurrencyNoteTap", "36.91$", true},   {"Give50", "CurrencyNoteTap", "86.91$", true},
    };
    // Held by reference, so the colour read in the loop is the current one after each tap.
    const Text& give = *UIManager::instance->textGiveMoeny;
    for (const Tap& tap : taps) {
        t.s.run(std::string("tap ") + tap.button);
        // Asks for the full answer, count included, so a tap that plays a second sound fails too.
        // Reading it also clears the list for the next tap.
        EXPECT_EQ(t.s.run("sounds"), std::string("1\n") + tap.sound) << tap.button;
        EXPECT_EQ(t.s.text("textGiveMoeny"), tap.giveText) << tap.button;
        EXPECT_EQ(give.color, tap.green ? Color(0, 1, 0, 1) : Color(1, 0, 0, 1)) << tap.button;
    }
    t.s.run("tap ResetChange");
    EXPECT_EQ(hub()._give, 0.f);
    EXPECT_EQ(t.s.text("textGiveMoeny"), "0.00$");
    EXPECT_EQ(t.s.run("sounds"), "1\nPosButtonTap");
}

TEST(ConfermChangeTest, TheFourOutcomesInTheirOrder) {
    using G = NpcCustomer::GenderType;
    struct Case {
        const char* name;
        // The change due is received - total, and give lists the buttons tapped to count it out.
        // An empty list means confirming with 0 counted.
        float balance, total, received;
        std::vector<const char*> give;
        G gender;
        // After the confirm:
        std::vector<std::string> sounds;
        // A paid sale ends at balance + received - counted: for a cent too much, 100 + 13.34 -
        // 1.01 = 112.33. Sales grow by the bill alone, 12.34, so overpaid change costs the balance
        // but not the sales figure.
        float balanceAfter, salesAfter, expAfter;
        int customers;
        bool panelOpen;
        // The amount counted out stands on the left and the change due on the right, as in "1.01
        // === 1". A nullptr row simply leaves the log unchecked.
        const char* logLine;  // or nullptr
    };
    // The low-balance rows sit on the edges. A balance of 1 may pay out exactly 1. With 0.5
    // against 1.20 due, the sale adds the full 11.2 and pays nothing back, giving 11.7. With 1.5
    // the due 1.20 is covered, but the 2 counted out is not, so nothing happens, not even a sound.
    const Case cases[] = {
        {"exact change", 100, 12.34f, 13.34f, {"Give1"}, G::Male,
         {"ReactionMaleNormal", "CashTrayOpen", "PosButtonTap"}, 112.34f, 12.34f, 2.5f, 1, false, "1 === 1"},
        {"exact change, a woman's voice", 100, 12.34f, 13.34f, {"Give1"}, G::Female,
         {"ReactionFeMaleNormal", "CashTrayOpen", "PosButtonTap"}, 112.34f, 12.34f, 2.5f, 1, false, "1 === 1"},
        {"a cent too much", 100, 12.34f, 13.34f, {"Give1", "Give0.01"}, G::Male,
         {"ReactionMaleGood", "CashTrayOpen", "PosButtonTap"}, 112.33f, 12.34f, 1.25f, 1, false, "1.01 === 1"},
        {"much too much, a woman", 100, 12.34f, 13.34f, {"Give5"}, G::Female,
         {"ReactionFeMaleGood", "CashTrayOpen", "PosButtonTap"}, 108.34f, 12.34f, 1.25f, 1, false, "5 === 1"},
        {"a cent too little", 100, 12.33f, 13.34f, {"Give1"}, G::Male, {"ReactionMaleBad"}, 100, 0, 0, 0, true,
         nullptr},
        {"nothing counted out, a woman", 100, 12.34f, 13.34f, {}, G::Female, {"ReactionFeMaleBad"}, 100, 0, 0, 0, true,
         nullptr},
        {"exactly the balance", 1, 12.34f, 13.34f, {"Give1"}, G::Male,
         {"ReactionMaleNormal", "CashTrayOpen", "PosButtonTap"}, 13.34f, 12.34f, 2.5f, 1, false, "1 === 1"},
        // The balance cannot pay the change: the sale goes through without it.
        {"balance below the change due", 0.5f, 10, 11.2f, {"Give1", "Give1"}, G::Male,
         {"ReactionMaleBad", "CashTrayOpen", "PosButtonTap"}, 11.7f, 10, 0, 1, false, nullptr},
        {"balance below the change due, nothing counted", 0.5f, 10, 11.2f, {}, G::Male, {"ReactionMaleBad"}, 0.5f, 0,
         0, 0, true, nullptr},
        // More counted out than the balance holds, though it covers the change: nothing at all.
        {"more than the balance", 1.5f, 10, 11.2f, {"Give1", "Give1"}, G::Male, {}, 1.5f, 0, 0, 0, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets a new store, so the customer count, sales and experience start from
        // nothing and the expected values are not running totals.
        Till t(c.balance, c.gender);
        t.cashFor(c.total, c.received);
        for (const char* note : c.give) t.s.run(std::string("tap ") + note);
        // Drops the sounds of the note taps, leaving only those of the confirm to be compared.
        t.s.run("sounds");
        t.s.run("tap ConfermChange");

        std::vector<std::string> want = c.sounds;
        EXPECT_EQ(lines(t.s.run("sounds")), want);
        // Adding the cash and taking off the change are float steps that can each round, hence the
        // tolerance. Experience is compared exactly, because 2.5 and 1.25 have exact binary forms.
        EXPECT_NEAR(balance(), c.balanceAfter, 1e-4f);
        EXPECT_NEAR(daySales(), c.salesAfter, 1e-4f);
        EXPECT_EQ(Pref::GetCurrentExp(), c.expAfter);
        EXPECT_EQ(hub().totalCustomersToday, c.customers);
        EXPECT_EQ(t.s.shown("_cashierChange"), c.panelOpen);
        if (c.logLine) {
            EXPECT_TRUE(logged(t.s, std::string("info: ") + c.logLine));
        }
        if (c.panelOpen) {
            // Nothing settled: the amounts stay for the player to go on counting.
            EXPECT_EQ(hub()._total, c.total);
            EXPECT_EQ(hub()._recieved, c.received);
            continue;
        }
        // After a settled sale all four amounts must be zero, or the rest would carry over into
        // the next customer's bill or change.
        EXPECT_EQ(hub()._total, 0.f);
        EXPECT_EQ(hub()._recieved, 0.f);
        EXPECT_EQ(hub()._change, 0.f);
        EXPECT_EQ(hub()._give, 0.f);
        for (const char* text : {"textGiveMoeny", "textChangeMoeny", "textTotalMoeny", "textReceivedMoeny"})
            EXPECT_EQ(t.s.text(text), "0.00$") << text;
        EXPECT_TRUE(t.s.shown("addMoneyAnimObject"));
        // The pop-up shows the cash received cut to whole dollars, not the bill and not the net
        // gain: 13.34 shows "13$", and 11.2 shows "11$".
        EXPECT_EQ(t.s.text("addMoneyText"), std::to_string(int(c.received)) + "$");
        EXPECT_TRUE(t.s.shown("_leaveButton"));
    }
}

// Runs the card payment from the keys to the settled sale. Amounts are matched after rounding to
// cents, so "12.299" pays a 12.30 bill while "12.31" and "12.29" do not.
TEST(ConfermCardTest, TheTypedAmountMustBeTheBillToTheCent) {
    struct Case {
        float total;
        const char* typed;  // keys, then Enter
        bool sold;
    };
    const float basket = 3.99f + 2.99f + 1.29f;  // not 8.27 in single precision
    // "1230" shows that digits are not read as cents. "12.3.0" and "." must be refused as
    // malformed, and an empty entry counts as 0, so it pays only a bill of 0.
    const Case cases[] = {
        {12.3f, "12.3", true},   {12.3f, "12.30", true},  {12.3f, "12.299", true}, {basket, "8.27", true},
        {0, "", true},           {12.3f, "12.31", false}, {12.3f, "12.29", false}, {12.3f, "12.3.0", false},
        {12.3f, "", false},      {12.3f, "1230", false},  {12.3f, ".", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(shortestFloat(c.total) + " typed '" + c.typed + "'");
        Till t;
        hub().SetTotal(c.total);
        hub().dummyDebitCard->SetActive(true);  // the card the customer handed over lies on the desk
        t.s.run("call UIManager.ShowCardPanel");
        // Typed one key at a time, as a player would, and the display must echo the characters
        // unchanged, even those of an entry that is later refused.
        for (const char* k = c.typed; *k; ++k) t.s.run(std::string("key ") + *k);
        EXPECT_EQ(t.s.text("textCardTotal"), c.typed);
        t.s.run("sounds");
        t.s.run("key return");
        // Stored once because asking for `sounds` empties the list, and both branches below need
        // the answer.
        const std::vector<std::string> sounds = lines(t.s.run("sounds"));
        if (!c.sold) {
            // A refusal makes only the button sound and leaves the bill, the balance and the typed
            // text as they were, so the player can correct the entry.
            EXPECT_EQ(sounds, std::vector<std::string>{"PosButtonTap"});
            EXPECT_TRUE(t.s.shown("_cashierCard"));
            EXPECT_EQ(t.s.text("textCardTotal"), c.typed) << "kept for correction";
            EXPECT_EQ(balance(), 100.f);
            EXPECT_EQ(hub().totalCustomersToday, 0);
            EXPECT_EQ(hub()._total, c.total);
            continue;
        }
        // A refused entry already makes one PosButtonTap, so the sale itself accounts for the
        // other three sounds. The order is checked too.
        const std::vector<std::string> sold = {"ReactionMaleNormal", "CashTrayOpen", "PosButtonTap", "PosButtonTap"};
        EXPECT_EQ(sounds, sold);
        EXPECT_FALSE(t.s.shown("_cashierCard"));
        EXPECT_TRUE(t.s.shown("_leaveButton"));
        // Exact here, unlike the cash test: a card sale is one addition of the bill to 100, with
        // no change taken off, and the expected value repeats the same float sum.
        EXPECT_EQ(balance(), 100.f + c.total);
        EXPECT_EQ(daySales(), c.total);
        EXPECT_EQ(hub().totalCustomersToday, 1);
        EXPECT_EQ(Pref::GetCurrentExp(), 2.5f);
        EXPECT_FALSE(hub().dummyDebitCard->activeSelf());
        EXPECT_EQ(hub()._total, 0.f);
        EXPECT_EQ(t.s.text("textCardTotal"), "");
        EXPECT_EQ(t.s.text("textTotalCashierCard"), MoneyText(c.total)) << "the next scan overwrites it";
        EXPECT_EQ(t.s.text("addMoneyText"), std::to_string(int(c.total)) + "$");
        // Both sides of the logged line are rounded, so the basket logs "8.27 === 8.27" although
        // its float sum is slightly different.
        const std::string rounded = shortestFloat(ProductLIst::RoundToTwoDecimalPlaces(c.total));
        EXPECT_TRUE(logged(t.s, "info: " + rounded + " === " + rounded));
    }
}

// Calls the confirm methods directly, past the panel, as a stray second tap would. Neither the
// count, the experience, the balance nor the sounds may change.
TEST(ConfirmMendTest, AConfirmCountsOnlyWhileItsPanelIsOpen) {
    struct Case {
        const char* name;
        bool card;
        bool settleFirst;  // a sale went through and its panel closed
    };
    const Case cases[] = {{"cash, no panel yet", false, false},
                          {"cash, a second tap after the sale", false, true},
                          {"card, no panel yet", true, false},
                          {"card, a second tap after the sale", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Till t;
        // Makes one genuine sale first, so the panel has been opened and closed again. The bill is
        // 2: paid by card with the key 2, or in cash with 3 received and 1 given back.
        if (c.settleFirst) {
            if (c.card) {
                hub().SetTotal(2);
                t.s.run("call UIManager.ShowCardPanel");
                t.s.run("key 2");
                t.s.run("key return");
            } else {
                t.cashFor(2, 3);
                t.s.run("tap Give1");
                t.s.run("tap ConfermChange");
            }
            // Stops the case if the setup sale failed; otherwise the checks below would pass
            // without testing a second tap.
            ASSERT_EQ(hub().totalCustomersToday, 1);
        }
        // Recorded here and not assumed, because in the settleFirst cases the first sale has
        // already moved both values.
        const float before = balance(), exp = Pref::GetCurrentExp();
        t.s.run("sounds");
        // With nothing owed, both would settle at once (0 counted out covers 0 due; 0 typed is a 0 bill).
        t.s.run(c.card ? "call GameManager.ConfermCard" : "call GameManager.ConfermChange");
        EXPECT_EQ(hub().totalCustomersToday, c.settleFirst ? 1 : 0);
        EXPECT_EQ(Pref::GetCurrentExp(), exp);
        EXPECT_EQ(balance(), before);
        EXPECT_EQ(t.s.run("sounds"), "0");
    }
}

TEST(MoneyPopUpTest, EachShowsWholeDollarsForASecond) {
    struct Case {
        const char* call;
        const char* popup;
        const char* text;
    };
    for (const Case& c : {Case{"ShowAddMoneyAnim 13", "addMoneyAnimObject", "addMoneyText"},
                          Case{"ShowSubtractMoneyAnim 250", "SubtractMoneyAnimObject", "subMoneyText"}}) {
        StoreSim s;
        s.run("frames 1");
        EXPECT_FALSE(s.shown(c.popup));
        s.run(std::string("call GameManager.") + c.call);
        EXPECT_TRUE(s.shown(c.popup));
        // The expected text is the argument of the call itself: the part after the space in
        // "ShowAddMoneyAnim 13" plus "$" gives "13$".
        EXPECT_EQ(s.text(c.text), std::string(c.call).substr(std::string(c.call).find(' ') + 1) + "$");
        // The two steps enclose the one-second limit: still shown at 0.95 s, gone by 1.05 s. The
        // gap leaves room for the frame on which the timer ends.
        s.advance(0.95);
        EXPECT_TRUE(s.shown(c.popup)) << c.popup;
        s.advance(0.1);
        EXPECT_FALSE(s.shown(c.popup)) << c.popup;
    }
}

// The customer's own Leave: it leaves the queue and tells the checkout.
void leaveTheQueue(GameObject& customer) { customer.GetComponent<NpcCustomer>()->Leave(); }

// Takes a sale to the middle of payment, by cash and by card, then closes the store. Amounts,
// texts, panels and payment objects must all be cleared without counting a sale, and a second
// customer then checks that no part of the old bill survives.
TEST(ServedCustomerLeftTest, ClosingTheStoreMidSaleLeavesNothingForTheNextCustomer) {
    for (const bool cash : {true, false}) {
        SCOPED_TRACE(cash ? "cash" : "card");
        StoreSim s;
        Engine& e = s.sim.engine();
        s.run("frames 1");
        s.run("call PlayerInteract.CustomFocus");  // sitting down opens the store
        s.advance(1);
        GameObject& milk = storetest::product(e, "Milk");
        NpcCustomer& first = customerAt(e, "First", queuePlace(0), {&milk});
        storetest::givePayment(e, first);
        // The smallest controller that has the HandMoney flag. Without it the test could not raise
        // the flag and later see that leaving lowers it.
        AnimatorController hands;
        hands.parameters.push_back({"HandMoney", AnimatorParameterType::Bool});
        hands.states.push_back({"Idle"});
        auto& anim = first.gameObject().AddComponent<Animator>();
        anim.runtimeAnimatorController = &hands;
        first.anim = &anim;
        desk().AddCustomerToCashier(first.gameObject());
        s.run("frames 1");
        milk.GetComponent<Product>()->OnMouseDown();
        s.advance(1.1);
        storetest::holdOut(first, cash);
        anim.SetBool("HandMoney", true);
        // Each branch leaves something half done: a dollar counted out in the change panel, or one
        // digit typed in the card panel. The cleared values checked below would otherwise have
        // been empty from the start.
        if (cash) {
            first.methodPayemet[0]->GetComponent<Money>()->OnMouseDown();
            s.run("tap Give1");
        } else {
            first.methodPayemet[1]->GetComponent<CreditCard>()->OnMouseDown();
            hub().dummyDebitCard->SetActive(true);  // the card lowered onto the desk
            s.run("key 1");
        }
        // Proves that the milk was really billed. If the scan had failed, every later check for
        // zero would pass for the wrong reason.
        ASSERT_GT(hub()._total, 0.f);

        // Closing at the board sends away whoever holds nothing, the served customer too.
        storetest::interactable(e, "StoreBoard").BoardInteract();
        ASSERT_FALSE(hub().isStoreOpen);
        // Until the customers' own leaving is in, it is done for them.
        if (!desk().customersDesk.empty()) leaveTheQueue(first.gameObject());
        // All four are checked in both rounds, though the card round never counts out change,
        // since either way of paying must leave the same empty state.
        for (const float* amount : {&hub()._total, &hub()._recieved, &hub()._change, &hub()._give})
            EXPECT_EQ(*amount, 0.f);
        for (const char* text : {"textReceivedMoeny", "textTotalMoeny", "textTotalCashierCard", "textChangeMoeny",
                                 "textGiveMoeny"})
            EXPECT_EQ(s.text(text), "0.00$") << text;
        EXPECT_EQ(s.text("textCardTotal"), "");
        for (const char* hidden : {"_cashierChange", "_cashierCard", "cashierCash", "cashierCard"})
            EXPECT_FALSE(s.shown(hidden)) << hidden;
        EXPECT_TRUE(s.shown("_leaveButton")) << "still seated";
        EXPECT_FALSE(first.methodPayemet[0]->activeSelf());
        EXPECT_FALSE(first.methodPayemet[1]->activeSelf());
        EXPECT_FALSE(hub().dummyDebitCard->activeSelf());
        EXPECT_FALSE(anim.GetBool("HandMoney"));
        // Clearing the bill must not settle it: no customer is counted and the balance is still
        // the starting 100.
        EXPECT_EQ(hub().totalCustomersToday, 0);
        EXPECT_EQ(balance(), 100.f);

        // The next customer pays for its own products only.
        GameObject& eggs = storetest::product(e, "Eggs");
        // Takes queue place 0, the one the first customer stood on, and so becomes the customer
        // being served.
        NpcCustomer& next = customerAt(e, "Next", queuePlace(0), {&eggs});
        desk().AddCustomerToCashier(next.gameObject());
        s.run("frames 1");
        eggs.GetComponent<Product>()->OnMouseDown();
        const float price = hub().productList->GetProductPickedPrice("Eggs");
        // If the milk's price had stayed in the total, this would be the sum of both products. One
        // product added to a true zero gives exactly its own price, so no tolerance is needed.
        EXPECT_EQ(hub()._total, price);
        EXPECT_EQ(s.text("textTotalMoeny"), MoneyText(price));
    }
}

// Clearing depends on who leaves. The customer on place 1 goes while the first is paying, and the
// bill, the counted dollar and the open panel must all stay.
TEST(ServedCustomerLeftTest, OnlyTheServedCustomerLeavingClearsTheBill) {
    Till t;
    GameObject& behind = customerAt(t.s.sim.engine(), "Behind", queuePlace(1)).gameObject();
    desk().AddCustomerToCashier(behind);
    t.cashFor(12.34f, 13.34f);
    t.s.run("tap Give1");
    leaveTheQueue(behind);
    EXPECT_EQ(hub()._total, 12.34f);
    EXPECT_EQ(hub()._give, 1.f);
    EXPECT_TRUE(t.s.shown("_cashierChange"));
    // A sale that went through sends its customer away with nothing left to clear.
    t.s.run("tap ConfermChange");
    // Leaving after payment must neither undo the sale nor count it twice: still one customer, and
    // 100 + 13.34 - 1 = 112.34.
    leaveTheQueue(t.customer->gameObject());
    EXPECT_EQ(hub().totalCustomersToday, 1);
    EXPECT_NEAR(balance(), 112.34f, 1e-4f);
}
