#pragma once
// Where the remote configuration comes from and where promoted games' store pages are: the
// host's settings, handed to the game before its first scene.

#include <string>

namespace content {

struct RemoteOptions {
    std::string configUrl;  // empty: no document is requested
    std::string storeWebHost = "store.example.com";
};

}  // namespace content
