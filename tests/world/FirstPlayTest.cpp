// A new player's first box, played by scripts/first-play.txt in the simulator from a fresh
// save: walk up to the box, aim, pick it up, open it, stock the dry rack until the box is empty,
// throw it into the bin. Each query of the script is checked against what the guidance, the
// hands and the saved shelf should say at that point.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/QueryScript.h"
#include "support/StoreFixture.h"

namespace {

struct Answer {
    const char* query;
    const char* answer;  // "@": some object
};

// The script's queries in order, with what each must print.
const Answer kAnswers[] = {
    {"find spawnedBox", "@"},  // shown 3 s after the start
    {"find laptopIndicator", "@"},
    {"shown openShopAtFirstNotification", "1"},
    {"shown _interractButton", "1"},  // aimed at the box
    {"get PlayerInteract.pickedObject", "@"},
    {"find laptopIndicator", "absent"},  // picked up: the first hints go
    {"shown openShopAtFirstNotification", "0"},
    {"shown startDayPanel", "1"},  // the store is still closed
    {"find toOpenBoxAnim", "@"},
    {"find shelfIndicator", "@"},
    {"shown _openBoxButton", "1"},
    {"shown _closeBoxButton", "1"},  // opened
    {"find toOpenBoxAnim", "absent"},  // at a shelf of the box's kind
    {"find toInteractAnim", "@"},
    {"shown _interractButton", "1"},
    {"pref int PlayingFirst", "absent"},
    {"pref int PlayingFirst", "1"},  // the first product placed ends the guidance
    {"find toInteractAnim", "absent"},
    {"find shelfIndicator", "absent"},
    {"pref int 1000004Count", "1"},
    {"pref int 1000004Count", "12"},
    {"get PlayerInteract.pickedObject.InteractableObjects.productPlacedBox", "0"},
    {"shown _interractButton", "0"},  // nothing left to place
    {"get PlayerInteract.pickedObject.InteractableObjects.isEmptyNow", "true"},
    {"get PlayerInteract.pickedObject", "absent"},  // thrown
    {"find spawnedBox", "absent"},                  // swallowed by the bin
    {"get GameManager.trashBoxes", "0"},
    {"pref int 1000004Count", "12"},
    {"pref string 1000004product", "Cereal"},
};

}  // namespace

TEST(FirstPlayTest, TheFirstBoxGoesFromTheEntranceOntoTheDryRackAndIntoTheBin) {
    const support::QueryScript q = support::ReadQueryScript(STORE_SOURCE_DIR "/scripts/first-play.txt", {"find ", "shown ", "get ", "pref "});
    ASSERT_TRUE(q.read) << "scripts/first-play.txt";
    const std::vector<std::string>& queries = q.queries;
    ASSERT_EQ(queries.size(), std::size(kAnswers));

    StoreSim s;
    std::istringstream script(q.text);
    EXPECT_EQ(s.sim.runScript(script), 0) << s.err.str();
    EXPECT_EQ(s.err.str(), "");
    const std::vector<std::string> answers = support::ReadAnswers(s.out.str(), queries);
    ASSERT_EQ(answers.size(), queries.size()) << s.out.str();
    for (std::size_t i = 0; i < queries.size(); ++i) {
        SCOPED_TRACE(queries[i]);
        EXPECT_EQ(queries[i], kAnswers[i].query);
        if (std::string(kAnswers[i].answer) == "@") {
            EXPECT_TRUE(answers[i].starts_with("@")) << answers[i];
        } else {
            EXPECT_EQ(answers[i], kAnswers[i].answer);
        }
    }
}
