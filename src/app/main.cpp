// store-game: the store on the Linux desktop. Without a display it plays a day headless.
#include <chrono>
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/DesktopApp.h"
#include "app/HeadlessDay.h"

// Exit codes: 2 for a bad command line, 1 when the game cannot start for a reason other than a
// missing display, otherwise 0 for help or whatever the game or headless day returns.
int main(int argc, char** argv) {
    // Taken before anything else, so that time counted from it includes parsing the options.
    const auto processStart = app::DesktopApp::Clock::now();
    const app::CommandLine options = app::CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc));
    if (!options.error.empty()) {
        std::cerr << "store-game: " << options.error << std::endl;
        return 2;
    }
    if (options.help) {
        std::cout << app::CommandLine::helpText() << std::flush;
        return 0;
    }
    auto headless = [&] {
        std::cout << "No display found; running the headless day instead." << std::endl;
        return app::HeadlessDay::run(options.dataDir, options.seedGiven ? options.seed : 1, options.record,
                                     options.autopilot);
    };
    if (!app::DesktopApp::displayNamed()) return headless();
    std::string error;
    app::DesktopApp::Start started;
    {
        // The inner scope destroys the app before the headless day runs; started and error live
        // outside it because they are read afterwards.
        app::DesktopApp game(options, processStart);
        started = game.start(error);
        if (started == app::DesktopApp::Start::Ok) return game.run();
    }
    if (started == app::DesktopApp::Start::NoDisplay) return headless();
    std::cerr << "store-game: " << error << std::endl;
    return 1;
}
