#pragma once
// The remote configuration document as a record: its JSON keys are exactly these field names.
//
// Reading is strict about the document and forgiving about its keys. The whole text must be
// one JSON object, valid UTF-8, nested no deeper than kMaxDepth and at most kMaxBytes long, or
// nothing is read. Inside it, a key that is absent keeps its zero value; a key of the wrong type
// gets its zero value and a problem line naming it. Booleans are only true and false; integers
// must be integral and fit 32 bits. A list keeps its first kListLength entries, a non-text entry
// reading as "" in its place so the indices stay aligned.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class MethodTable;
}

struct Games {
    bool Start_Showing_Ads = false;
    std::string Indetifier_ID;
    int Ad_Priority = 0;
    std::vector<std::string> Custom_Ad_ScreenShots_URL;
    std::vector<std::string> Custom_Ad_Icons_URL;
    std::vector<std::string> Custom_Ad_Download_link;
    std::vector<std::string> Custom_Icon_Ad_Download_link;
    bool showCP = false;
    bool doubleBanner = false;
    bool hideInterstitials = false;
    bool showAppOpen = false;
    int AdsFrequency = 0;
    bool canShowBanner = false;

    static constexpr std::size_t kMaxBytes = 64 * 1024;
    static constexpr int kMaxDepth = 8;
    static constexpr std::size_t kListLength = 5;

    /// Reads a document into out (every field written); false, with out untouched and why in
    /// problems, when the text is not a document. problems gets one line per key read as zero.
    static bool Read(std::string_view text, Games& out, std::vector<std::string>& problems);

    static constexpr const char* kClassName = "Games";
    static void Reflect(eng::MethodTable& m);
};
