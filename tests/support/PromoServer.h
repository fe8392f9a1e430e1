#pragma once
// A loopback server with a remote configuration that switches every part of the cross-promotion
// on: five icons (icon k 8 + k pixels wide), five screenshots and two download links, at
// /config.json.

#include <string>

#include "support/LocalWebServer.h"

namespace support {

struct PromoServer {
    LocalWebServer server;
    PromoServer() {
        std::string icons, shots;
        for (int k = 0; k < 5; ++k) {
            const std::string n = std::to_string(k);
            server.serve("/i" + n + ".png", MakePng(8 + k, 8, 10, 20, 30), "image/png");
            server.serve("/s" + n + ".png", MakePng(40, 20, 30, 20, 10), "image/png");
            icons += std::string(k ? "," : "") + "\"" + server.url("/i" + n + ".png") + "\"";
            shots += std::string(k ? "," : "") + "\"" + server.url("/s" + n + ".png") + "\"";
        }
        server.serve("/config.json", "{\"showCP\": true, \"Start_Showing_Ads\": true, \"Custom_Ad_Icons_URL\": [" +
                                         icons + "], \"Custom_Ad_ScreenShots_URL\": [" + shots +
                                         "], \"Custom_Ad_Download_link\": [\"com.example.a\",\"com.example.b\"]}");
    }
};

}  // namespace support
