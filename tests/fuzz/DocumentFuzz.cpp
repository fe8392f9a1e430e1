// Fuzz target: the configuration document's reader takes any bytes without crashing, reads
// only objects, and keeps its lists within five entries.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "remote/Games.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Games g;
    std::vector<std::string> problems;
    const bool read = Games::Read(std::string_view(reinterpret_cast<const char*>(data), size), g, problems);
    for (const auto* list : {&g.Custom_Ad_ScreenShots_URL, &g.Custom_Ad_Icons_URL, &g.Custom_Ad_Download_link,
                             &g.Custom_Icon_Ad_Download_link})
        if (list->size() > Games::kListLength) std::abort();
    if (read && size > Games::kMaxBytes) std::abort();
    if (!read && problems.empty()) std::abort();  // a refusal always says why
    return 0;
}
