/*
 * Runs text and file downloads on libcurl's multi interface, driven from the frame loop. start()
 * checks a request and puts it in transfers_, pump() moves the data and collect() hands ended
 * transfers to finish() and on to finished_. Requests that fail before sending go straight to
 * finished_, so every callback is made from beforeUpdate() and none from inside the call that
 * asked for the download. A request bound to an owner is dropped without a callback once that
 * owner is gone.
 */
#include "platform/net/WebRequests.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/net/WebAddress.h"

namespace eng {

// One request from start to callback. It lives on the heap and is owned by transfers_ while curl
// works on it, then by finished_.
struct WebRequests::Transfer {
    std::uint64_t id = 0;
    std::shared_ptr<LifeToken> owner;
    bool bound = false;
    std::string url;
    bool toFile = false;
    std::string path, tempPath;
    std::FILE* file = nullptr;
    FileCheck check;
    Done done;
    std::size_t maxBytes = 0;
    std::size_t received = 0;
    bool overLimit = false;
    bool writeFailed = false;
    CURL* easy = nullptr;
    WebResult result;
    char errorText[CURL_ERROR_SIZE] = "";

    // A request made without an owner is never orphaned; one made with an owner counts as orphaned
    // if the token is missing or dead.
    bool ownerGone() const { return bound && (!owner || !owner->alive); }
    void closeFile() {
        if (file) std::fclose(file);
        file = nullptr;
    }
    void removeTemp() {
        // Closed first, as some platforms refuse to delete an open file.
        closeFile();
        if (!tempPath.empty()) {
            std::error_code ec;
            std::filesystem::remove(tempPath, ec);
        }
    }
};

namespace {

bool curlReady() {
    // The static runs the global setup once per process and keeps its outcome for later clients.
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == 0;
    return ready;
}

std::size_t onWrite(char* data, std::size_t size, std::size_t count, void* user) {
    auto& t = *static_cast<WebRequests::Transfer*>(user);
    const std::size_t n = size * count;
    // received never exceeds maxBytes, so the subtraction cannot wrap, as a sum could. With a
    // limit of 1000 and 900 received, 100 more bytes pass and 101 do not.
    if (n > t.maxBytes - t.received) {
        t.overLimit = true;
        return 0;  // ends the transfer with a write error
    }
    t.received += n;
    if (!t.toFile) {
        t.result.text.append(data, n);
        return n;
    }
    if (std::fwrite(data, 1, n, t.file) != n) {
        t.writeFailed = true;
        return 0;
    }
    return n;
}

}  // namespace

WebRequests::WebRequests(Engine& engine) : waitEachFrame(engine.config().waitForTransfers), engine_(engine) {
    if (curlReady()) multi_ = curl_multi_init();
}

// Each handle leaves the multi handle before it is cleaned up, and the multi handle goes last.
// Unfinished files are deleted and no callbacks are made.
WebRequests::~WebRequests() {
    for (auto& t : transfers_) {
        if (multi_) curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
        curl_easy_cleanup(t->easy);
        t->removeTemp();
    }
    transfers_.clear();
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void WebRequests::DownloadString(const Object* owner, const std::string& url, Done done) {
    auto t = std::make_unique<Transfer>();
    // The shared token outlives the owner, so it can be asked later without touching a deleted
    // object.
    t->owner = owner ? owner->life() : nullptr;
    t->bound = owner != nullptr;
    t->url = url;
    t->done = std::move(done);
    t->maxBytes = limits.maxTextBytes;
    start(std::move(t));
}

void WebRequests::DownloadFile(const Object* owner, const std::string& url, const std::string& path, FileCheck check,
                               Done done) {
    auto t = std::make_unique<Transfer>();
    t->owner = owner ? owner->life() : nullptr;
    t->bound = owner != nullptr;
    t->url = url;
    t->toFile = true;
    t->path = path;
    t->check = std::move(check);
    t->done = std::move(done);
    t->maxBytes = limits.maxFileBytes;
    start(std::move(t));
}

void WebRequests::markFailed(Transfer& t, std::string why, bool quiet) {
    t.removeTemp();
    t.result.ok = false;
    t.result.error = std::move(why);
    // Drops any part of the body that had arrived, so a failed result carries no text.
    t.result.text.clear();
    if (!quiet) engine_.log().write(LogLevel::Error, "Download failed: " + WebAddress::Shown(t.url) + ": " + t.result.error);
}

void WebRequests::fail(std::unique_ptr<Transfer> t, std::string why, bool quiet) {
    markFailed(*t, std::move(why), quiet);
    finished_.push_back(std::move(t));
}

void WebRequests::start(std::unique_ptr<Transfer> t) {
    t->id = nextId_++;
    std::string why;
    if (!WebAddress::IsFetchable(t->url, limits.maxAddressLength, why)) {
        const bool quiet = t->url.empty();  // nothing to fetch is no failure worth a line
        return fail(std::move(t), why, quiet);
    }
    if (!multi_) return fail(std::move(t), "the web client could not start");
    if (t->toFile) {
        if (t->path.empty()) return fail(std::move(t), "no file to write");
        // The id keeps two downloads to one path apart: "a.bin" with id 7 is written to
        // "a.bin.7.part". Being in the same directory lets finish() put it in place by a rename.
        t->tempPath = t->path + "." + std::to_string(t->id) + ".part";
        t->file = std::fopen(t->tempPath.c_str(), "wb");
        if (!t->file) {
            // Nothing was created under this name, so removeTemp() must not try to delete it.
            t->tempPath.clear();
            return fail(std::move(t), "cannot write next to " + t->path);
        }
    }
    CURL* e = curl_easy_init();
    if (!e) return fail(std::move(t), "the web client could not start");
    t->easy = e;
    curl_easy_setopt(e, CURLOPT_URL, t->url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    // curl reads -1 as no limit on redirects, so negative settings become 0.
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, std::max(0L, limits.maxRedirects));
    // A zero would mean curl's default here and no limit at all for the whole transfer, hence at
    // least 1 ms for both.
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, std::max(1L, limits.connectTimeoutMs));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, std::max(1L, limits.transferTimeoutMs));
    // Lets curl refuse a body whose announced size is too large; onWrite counts the bytes for
    // those that announce none.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(t->maxBytes));
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(e, CURLOPT_USERAGENT, "store-game");
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onWrite);
    // curl keeps this raw pointer and the one to errorText. Both stay valid when t is moved into
    // transfers_, because only the unique_ptr moves.
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), e) != CURLM_OK) {
        curl_easy_cleanup(e);
        t->easy = nullptr;
        return fail(std::move(t), "the web client could not start");
    }
    ++sent_;
    transfers_.push_back(std::move(t));
}

void WebRequests::finish(Transfer& t, int code) {
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    t.result.status = status;
    // Closing flushes buffered bytes before check reads the file and rename moves it.
    t.closeFile();
    std::string why;
    // onWrite reports both of its failures to curl as the same write error, so the two flags are
    // tested before the general code to give the real reason.
    if (t.overLimit || code == CURLE_FILESIZE_EXCEEDED) {
        why = "the body is over " + std::to_string(t.maxBytes) + " bytes";
    } else if (t.writeFailed) {
        why = "the file could not be written";
    } else if (code == CURLE_UNSUPPORTED_PROTOCOL) {
        why = "a redirect left http and https";
    } else if (code == CURLE_TOO_MANY_REDIRECTS) {
        why = "more than " + std::to_string(limits.maxRedirects) + " redirects";
    } else if (code != CURLE_OK) {
        why = t.errorText[0] ? std::string(t.errorText) : std::string(curl_easy_strerror(CURLcode(code)));
    } else if (status < 200 || status > 299) {
        why = "HTTP status " + std::to_string(status);
    } else if (t.toFile) {
        // check sees the temporary file, so a refused download leaves whatever is at path
        // untouched. It may fill in why itself.
        if (t.check && !t.check(t.tempPath, why)) {
            if (why.empty()) why = "the file was refused";
        } else {
            std::error_code ec;
            std::filesystem::rename(t.tempPath, t.path, ec);
            if (ec) why = "cannot replace " + t.path + ": " + ec.message();
        }
    }
    if (!why.empty()) {
        markFailed(t, std::move(why));
    } else {
        t.result.ok = true;
    }
}

void WebRequests::collect() {
    CURLM* m = static_cast<CURLM*>(multi_);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(m, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        CURL* e = msg->easy_handle;
        // Removing the handle below invalidates msg, so the handle and the code are copied out
        // first.
        const int code = msg->data.result;
        auto it = std::find_if(transfers_.begin(), transfers_.end(), [e](const auto& t) { return t->easy == e; });
        curl_multi_remove_handle(m, e);
        if (it == transfers_.end()) {
            curl_easy_cleanup(e);
            continue;
        }
        std::unique_ptr<Transfer> t = std::move(*it);
        transfers_.erase(it);
        // finish() still asks the easy handle for the status, so cleanup comes after it.
        finish(*t, code);
        curl_easy_cleanup(t->easy);
        t->easy = nullptr;
        finished_.push_back(std::move(t));
    }
}

// Ends transfers whose owner is gone and deletes their partial files. Those already in finished_
// are left to beforeUpdate().
void WebRequests::dropOrphans() {
    CURLM* m = static_cast<CURLM*>(multi_);
    std::erase_if(transfers_, [m](std::unique_ptr<Transfer>& t) {
        if (!t->ownerGone()) return false;
        curl_multi_remove_handle(m, t->easy);
        curl_easy_cleanup(t->easy);
        t->removeTemp();
        return true;
    });
}

void WebRequests::pump(int timeoutMs) {
    if (!multi_) return;
    dropOrphans();
    if (transfers_.empty()) return;
    CURLM* m = static_cast<CURLM*>(multi_);
    int running = 0;
    curl_multi_perform(m, &running);
    collect();
    // With a timeout of 0 this is a single pass that does not wait. Otherwise it sleeps until
    // there is network activity or the time is up, then makes a second pass.
    if (timeoutMs > 0 && !transfers_.empty()) {
        curl_multi_poll(m, nullptr, 0, timeoutMs, nullptr);
        curl_multi_perform(m, &running);
        collect();
    }
}

void WebRequests::beforeUpdate(FrameInput&) {
    pump(0);
    if (finished_.empty()) return;
    // Callbacks may start new downloads, and one that fails at once is added to finished_. Working
    // on a separate list keeps this loop valid and leaves such a result for the next frame.
    auto done = std::move(finished_);
    finished_.clear();
    // In the order they were started, whatever order the network finished them in.
    std::sort(done.begin(), done.end(), [](const auto& a, const auto& b) { return a->id < b->id; });
    for (auto& t : done) {
        // Tested just before each call, since an earlier callback in this loop may have destroyed
        // the owner.
        if (t->ownerGone() || !t->done) continue;
        engine_.safeCall(nullptr, [&] { t->done(t->result); });
    }
}

void WebRequests::endOfFrame() {
    // When waiting, the loop below ends because each transfer has a time limit. Without a multi
    // handle start() adds nothing to transfers_, so it does not spin. The callbacks still wait for
    // the next beforeUpdate().
    if (!waitEachFrame) return pump(0);
    while (!transfers_.empty()) pump(50);
}

}  // namespace eng
