/*
 * Runs an HTTP server on a background thread of the test process and answers GET requests from a
 * table of prepared replies. The test fills the table with serve() at any time; the handler
 * records the path and copies the matching reply under one lock, then sends it with the lock
 * released. Replies with a stall or a cut go through a content provider that writes the body in
 * steps, the others are sent whole. Two helpers at the end build PNG bytes in memory to serve as
 * bodies.
 */
#include "support/LocalWebServer.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <thread>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace support {

// The lock guards replies and requested, which the test and the server's threads both touch;
// stopping is atomic because the stall loop polls it without the lock.
struct LocalWebServer::Impl {
    httplib::Server server;
    std::thread thread;
    mutable std::mutex lock;
    std::map<std::string, Reply> replies;
    std::vector<std::string> requested;
    std::atomic<bool> stopping{false};
};

LocalWebServer::LocalWebServer() : impl_(std::make_unique<Impl>()) {
    Impl& im = *impl_;
    im.server.Get(R"(/.*)", [&im](const httplib::Request& req, httplib::Response& res) {
        Reply r;
        {
            std::lock_guard<std::mutex> g(im.lock);
            // Recorded before the lookup, so paths that end in 404 also count in hits() and
            // requested().
            im.requested.push_back(req.path);
            auto it = im.replies.find(req.path);
            if (it == im.replies.end()) {
                res.status = 404;
                res.set_content("<html><body>Not found</body></html>", "text/html");
                return;
            }
            r = it->second;
        }
        res.status = r.status;
        if (!r.location.empty()) res.set_header("Location", r.location);
        if (r.stallMs <= 0 && r.cutAfter == std::string::npos) {
            res.set_content(r.body, r.contentType);
            return;
        }
        // The provider runs after this handler has returned, so it shares ownership of the body
        // instead of pointing into r.
        auto body = std::make_shared<std::string>(r.body);
        const int stall = std::min(r.stallMs, 5000);
        const std::size_t cut = r.cutAfter;
        // The declared length is the full body even when it will be cut: with 100 bytes and a cut
        // at 40, end is 40, 40 bytes go out and the client is left 60 short.
        res.set_content_provider(body->size(), r.contentType,
                                 [body, stall, cut, &im](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                     std::size_t end = std::min(body->size(), cut);
                                     if (offset == 0 && stall > 0 && !body->empty()) {
                                         sink.write(body->data(), 1);
                                         const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(stall);
                                         // Sleeping in 5 ms slices lets the destructor end a long
                                         // stall early.
                                         while (!im.stopping && std::chrono::steady_clock::now() < until)
                                             std::this_thread::sleep_for(std::chrono::milliseconds(5));
                                         offset = 1;
                                     }
                                     if (offset < end) sink.write(body->data() + offset, end - offset);
                                     return end == body->size();  // false drops the connection mid-body
                                 });
    });
    port_ = im.server.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("no loopback port for the test web server");
    im.thread = std::thread([&im] { im.server.listen_after_bind(); });
    // Waits for the accept loop to run, for about a second at most (500 x 2 ms), then goes on
    // either way.
    for (int i = 0; i < 500 && !im.server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

LocalWebServer::~LocalWebServer() {
    // Set before the join, which would otherwise have to wait out a stalled reply.
    impl_->stopping = true;
    impl_->server.stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

std::string LocalWebServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LocalWebServer::serve(const std::string& path, Reply reply) {
    std::lock_guard<std::mutex> g(impl_->lock);
    impl_->replies[path] = std::move(reply);
}

int LocalWebServer::hits(const std::string& path) const {
    std::lock_guard<std::mutex> g(impl_->lock);
    int n = 0;
    for (const auto& p : impl_->requested) n += p == path;
    return n;
}

std::vector<std::string> LocalWebServer::requested() const {
    std::lock_guard<std::mutex> g(impl_->lock);
    return impl_->requested;
}

std::string MakePng(int w, int h, unsigned char r, unsigned char g, unsigned char b) {
    std::vector<unsigned char> px(std::size_t(w) * std::size_t(h) * 3);
    for (std::size_t i = 0; i < px.size(); i += 3) px[i] = r, px[i + 1] = g, px[i + 2] = b;
    std::string out;
    stbi_write_png_to_func([](void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), std::size_t(size)); },
                           &out, w, h, 3, px.data(), w * 3);
    return out;
}

std::string PngHeaderOnly(int w, int h) {
    std::string out = "\x89PNG\r\n\x1a\n";
    auto be = [&](std::uint32_t v) {
        for (int s = 24; s >= 0; s -= 8) out += char((v >> s) & 0xff);
    };
    // The IHDR data is 13 bytes: two 4-byte sizes and five single bytes.
    be(13);
    // The checksum covers the chunk from its type onward, not the length written before it.
    const std::size_t typeAt = out.size();
    out += "IHDR";
    be(std::uint32_t(w));
    be(std::uint32_t(h));
    out += char(8);  // bit depth
    out += char(6);  // RGBA
    out += std::string(3, '\0');
    std::uint32_t c = 0xffffffffu;
    for (std::size_t i = typeAt; i < out.size(); ++i) {
        c ^= static_cast<unsigned char>(out[i]);
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
    }
    be(c ^ 0xffffffffu);
    return out;
}

}  // namespace support
