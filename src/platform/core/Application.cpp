/*
 * Answers whether a network is available and hands web addresses to the desktop's opener. Forced
 * states are checked before the real interfaces are listed. OpenURL first passes each address
 * through isOpenableUrl, then either only records it or starts the opener as a separate process.
 */
#include "platform/core/Application.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>

#include "platform/core/Log.h"

extern char** environ;

namespace eng {

Application::Application(std::string dataDir, bool recordOpens, bool forceOffline)
    : dataDir_(std::move(dataDir)), record_(recordOpens), forceOffline_(forceOffline) {}

NetworkReachability Application::internetReachability() const {
    if (forceOffline_) return NetworkReachability::NotReachable;
    if (forceOnline_) return NetworkReachability::ReachableViaLocalAreaNetwork;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    bool up = false;
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        // An interface can be listed without an address; such an entry does not count as a
        // connection.
        if (!a->ifa_addr) continue;
        const unsigned flags = a->ifa_flags;
        if ((flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK)) {
            up = true;
            break;
        }
    }
    freeifaddrs(list);
    return up ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

bool Application::isOpenableUrl(const std::string& url) {
    if (url.empty() || url.size() > 4096) return false;
    // Read as unsigned, so bytes from 0x80 up pass instead of comparing as negative numbers.
    for (unsigned char ch : url)
        if (ch < 0x21 || ch == 0x7f) return false;  // no spaces or control characters
    auto starts = [&](const char* p) { return url.rfind(p, 0) == 0 && url.size() > std::strlen(p); };
    return starts("http://") || starts("https://") || starts("market://");
}

bool Application::OpenURL(const std::string& url) {
    if (!isOpenableUrl(url)) {
        Log::Error("OpenURL refused: only http, https and market addresses are opened");
        return false;
    }
    if (record_) {
        opened_.push_back(url);
        return true;
    }
    // The address is one argument of the opener, never seen by a shell.
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    pid_t pid = 0;
    // Returns an error number directly, not -1 with errno, so anything but 0 is a failure.
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) {
        Log::Error("OpenURL: no desktop opener (xdg-open) could be started");
        return false;
    }
    // Also kept outside recorder mode, so openedUrls() grows with each opener started.
    opened_.push_back(url);
    // Reap it later without blocking the frame.
    int status = 0;
    waitpid(pid, &status, WNOHANG);
    return true;
}

}  // namespace eng
