#pragma once
// A web server on a free loopback port for the tests of downloads: each path answers with a
// status, a body, a redirect, a stall (bounded) or a body cut short; every request is counted.
// Stops with the object.

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace support {

class LocalWebServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        std::string contentType = "application/octet-stream";
        std::string location;           // a redirect's target
        int stallMs = 0;                // after the first byte of the body, wait this long (at most 5 s)
        std::size_t cutAfter = std::string::npos;  // close the connection after this many body bytes
    };

    LocalWebServer();
    ~LocalWebServer();
    LocalWebServer(const LocalWebServer&) = delete;
    LocalWebServer& operator=(const LocalWebServer&) = delete;

    int port() const { return port_; }
    /// "http://127.0.0.1:PORT" + path.
    std::string url(const std::string& path) const;
    /// What path answers from now on (unknown paths answer 404).
    void serve(const std::string& path, Reply reply);
    void serve(const std::string& path, const std::string& body, const std::string& contentType = "application/json") {
        Reply r;
        r.body = body;
        r.contentType = contentType;
        serve(path, std::move(r));
    }
    /// Requests of path so far.
    int hits(const std::string& path) const;
    /// Every requested path, in the order they came.
    std::vector<std::string> requested() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int port_ = 0;
};

/// A PNG of w x h pixels of one colour.
std::string MakePng(int w, int h, unsigned char r, unsigned char g, unsigned char b);
/// The signature and a well-formed header claiming w x h, and nothing after it.
std::string PngHeaderOnly(int w, int h);

}  // namespace support
