#pragma once
// The engine's web client over libcurl: text and file downloads that run while the frames go on
// and complete on the main thread, in a later frame, in the order they were started. A
// completion whose owner has been destroyed is dropped (its transfer is stopped).
//
// With waitEachFrame (the simulator and tests) every frame ends by waiting for the transfers
// running then, so each completes in the next frame and runs repeat exactly. The desktop game
// only looks at them once a frame.
//
// Only a 2xx answer counts. Bodies, connects and transfers are bounded (limits); an address
// that is not http or https, too long, or holds whitespace or control bytes sends nothing, and
// redirects stay on http and https. A file arrives in a temporary next to its path and replaces
// it only once the whole body is in and the caller's check passed, so a failed download leaves
// the previous file as it was. Every failure writes one log line, except an empty address.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Subsystem.h"

namespace eng {

class Engine;
class Object;
struct LifeToken;

struct WebLimits {
    std::size_t maxTextBytes = 64 * 1024;        // a downloaded text (a document)
    std::size_t maxFileBytes = 4 * 1024 * 1024;  // a downloaded file (an image)
    long connectTimeoutMs = 10'000;
    long transferTimeoutMs = 30'000;             // the whole transfer, redirects included
    long maxRedirects = 5;
    std::size_t maxAddressLength = 2048;
};

/// How a download ended.
struct WebResult {
    bool ok = false;    // a 2xx answer within the limits; a file is in place
    long status = 0;    // the final answer's HTTP status, 0 when none came
    std::string error;  // why it failed; empty when ok
    std::string text;   // a text download's body
};

class WebRequests : public Subsystem {
public:
    using Done = std::function<void(const WebResult&)>;
    /// Vets a downloaded file at path before it replaces the old one; false with why.
    using FileCheck = std::function<bool(const std::string& path, std::string& why)>;

    explicit WebRequests(Engine& engine);
    ~WebRequests() override;
    WebRequests(const WebRequests&) = delete;
    WebRequests& operator=(const WebRequests&) = delete;

    /// Limits of the downloads started from now on.
    WebLimits limits;
    /// Whether each frame waits for the running transfers (from the engine's configuration).
    bool waitEachFrame = true;

    /// Downloads the text at url; done runs in a later frame while owner lives.
    void DownloadString(const Object* owner, const std::string& url, Done done);
    /// Downloads url into the file at path (see above); done runs in a later frame while owner lives.
    void DownloadFile(const Object* owner, const std::string& url, const std::string& path, FileCheck check,
                      Done done);

    /// Downloads started and not yet delivered.
    std::size_t pending() const { return transfers_.size() + finished_.size(); }
    /// Requests that went out on the network (a refused address sends none).
    std::size_t requestsSent() const { return sent_; }

    /// Delivers the downloads that have ended.
    void beforeUpdate(FrameInput& input) override;
    /// Moves the transfers on; with waitEachFrame, until every running one has ended.
    void endOfFrame() override;
    /// Moves the transfers on, waiting up to timeoutMs for sockets (0: only what is ready).
    void pump(int timeoutMs);

    struct Transfer;

private:
    void start(std::unique_ptr<Transfer> t);
    /// Sets a transfer's failed result (its part file gone) and writes its log line unless quiet.
    void markFailed(Transfer& t, std::string why, bool quiet = false);
    void fail(std::unique_ptr<Transfer> t, std::string why, bool quiet = false);
    void collect();
    void finish(Transfer& t, int curlCode);
    void dropOrphans();

    Engine& engine_;
    void* multi_ = nullptr;  // CURLM
    std::vector<std::unique_ptr<Transfer>> transfers_;  // running, in start order
    std::vector<std::unique_ptr<Transfer>> finished_;   // ended, waiting for the next delivery
    std::uint64_t nextId_ = 1;
    std::size_t sent_ = 0;
};

}  // namespace eng
