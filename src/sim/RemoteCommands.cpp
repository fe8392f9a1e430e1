/*
 * Registers two script commands on the simulator: one switches reachability, the other prints the
 * PNG files of the data folder with their sizes. Both check their argument count first and report
 * a refusal through err.
 */
#include "sim/RemoteCommands.h"

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/FieldTable.h"
#include "sim/ScriptTargets.h"
#include "sim/Simulator.h"

namespace sim {

void addRemoteCommands(Simulator& sim) {
    sim.addCommand("net", [](Simulator& s, const std::vector<std::string>& a, std::string& err) {
        if (!needArgs(a, 1, "net 0|1", err)) return false;
        if (a[0] != "0" && a[0] != "1") return err = "net: expected 0 or 1, got " + eng::quotedInput(a[0]), false;
        // The action reaches the recorder before it takes effect, in the word form hostStep reads
        // back: net 1 replays as setOnline(true).
        if (eng::FrameRecorder* r = s.engine().hostRecorder()) r->hostAction({"net", a[0]});
        s.setOnline(a[0] == "1");
        return true;
    });
    sim.addCommand("files", [](Simulator& s, const std::vector<std::string>& a, std::string& err) {
        if (!needArgs(a, 0, "files", err)) return false;
        namespace fs = std::filesystem;
        std::vector<std::pair<std::string, std::uintmax_t>> images;
        std::error_code ec;
        // A folder that cannot be opened sets ec, so the loop body never runs and the printed
        // count is 0.
        for (fs::directory_iterator it(s.dataDir(), ec), end; !ec && it != end; it.increment(ec)) {
            const fs::path& p = it->path();
            std::error_code sizeError;
            // Trouble with a single file stays in sizeError, which skips that file without ending
            // the listing.
            if (p.extension() != ".png" || !it->is_regular_file(sizeError)) continue;
            const auto bytes = fs::file_size(p, sizeError);
            if (!sizeError) images.emplace_back(p.filename().string(), bytes);
        }
        // Directory order is unspecified; sorting by name makes the output repeatable.
        std::sort(images.begin(), images.end());
        s.out() << images.size() << "\n";
        for (const auto& [name, bytes] : images) s.out() << name << " " << bytes << "\n";
        return true;
    });
}

}  // namespace sim
