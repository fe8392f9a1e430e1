/*
 * Turns the downloaded text into a Games record in two stages. Read first refuses the whole text
 * on length, UTF-8 and nesting, in that order, so the JSON parser sees only text that passed all
 * three. It then reads each key with a typed helper that zeroes its field before looking. A wrong
 * type adds a line to problems and an absent key adds none, so a document with odd keys still
 * returns true.
 */
#include "remote/Games.h"

#include <cmath>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "platform/core/MethodTable.h"

namespace {

using nlohmann::json;

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool validUtf8(std::string_view s) {
    // The lead byte fixes how many continuation bytes follow (n) and which of its bits start the
    // code point; each continuation byte adds six more. E2 82 AC goes 0x02, 0x82, 0x20AC.
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t n;
        std::uint32_t cp;
        // C0 and C1 could only begin overlong two-byte forms, so this range starts at C2 and the
        // test below needs no two-byte case.
        if (c >= 0xc2 && c <= 0xdf) {
            n = 1;
            cp = c & 0x1f;
        } else if (c >= 0xe0 && c <= 0xef) {
            n = 2;
            cp = c & 0x0f;
        } else if (c >= 0xf0 && c <= 0xf4) {
            n = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // The lead and its n followers must fit in what is left, which keeps s[i + k] inside the
        // text: n = 2 needs three bytes.
        if (s.size() - i <= n) return false;
        for (std::size_t k = 1; k <= n; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xc0) != 0x80) return false;
            cp = cp << 6 | (d & 0x3f);
        }
        if ((n == 2 && cp < 0x800) || (n == 3 && cp < 0x10000) || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff))
            return false;
        i += n + 1;
    }
    return true;
}

// The deepest nesting of arrays and objects, read outside strings; stops counting past limit,
// so the parser never recurses deeper than that.
int nesting(std::string_view s, int limit) {
    // Brackets are counted without being matched. A stray closer can take depth below zero, but
    // the parser refuses the text at that closer.
    int depth = 0, deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (inString) {
            // Steps over the escaped character, so an escaped quote does not end the string.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) deepest = depth;
            if (deepest > limit) return deepest;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

std::string wrongType(const char* key, const char* what) {
    return std::string("Remote configuration: ") + key + " is not " + what + "; read as its zero value";
}

void readBool(const json& doc, const char* key, bool& field, std::vector<std::string>& problems) {
    field = false;
    auto it = doc.find(key);
    if (it == doc.end()) return;
    if (it->is_boolean()) field = it->get<bool>();
    else problems.push_back(wrongType(key, "true or false"));
}

void readInt(const json& doc, const char* key, int& field, std::vector<std::string>& problems) {
    field = 0;
    auto it = doc.find(key);
    if (it == doc.end()) return;
    if (it->is_number_integer()) {
        // Unsigned and signed 64-bit values alike, compared without wrapping.
        if (it->is_number_unsigned()) {
            // Compared in its own signedness: 2147483647 is taken, while 2147483648 falls through
            // to the problem line and the field stays 0.
            const auto v = it->get<std::uint64_t>();
            if (v <= std::uint64_t(INT32_MAX)) return void(field = int(v));
        } else {
            const auto v = it->get<std::int64_t>();
            if (v >= INT32_MIN && v <= INT32_MAX) return void(field = int(v));
        }
    } else if (it->is_number_float()) {
        const double v = it->get<double>();
        // A whole value written as a float counts: 5.0 reads as 5, 5.5 is refused. The range is
        // tested before the cast because converting a double outside int's range is undefined.
        if (std::isfinite(v) && v == std::floor(v) && v >= double(INT32_MIN) && v <= double(INT32_MAX))
            return void(field = int(v));
    }
    problems.push_back(wrongType(key, "a whole number within 32 bits"));
}

void readText(const json& doc, const char* key, std::string& field, std::vector<std::string>& problems) {
    field.clear();
    auto it = doc.find(key);
    if (it == doc.end()) return;
    if (it->is_string()) field = it->get<std::string>();
    else problems.push_back(wrongType(key, "a text"));
}

void readList(const json& doc, const char* key, std::vector<std::string>& field, std::vector<std::string>& problems) {
    field.clear();
    auto it = doc.find(key);
    if (it == doc.end()) return;
    if (!it->is_array()) return problems.push_back(wrongType(key, "a list of texts"));
    bool odd = false;
    for (const json& entry : *it) {
        // Entries past the limit are not looked at, so an odd one there raises no problem.
        if (field.size() == Games::kListLength) break;
        if (entry.is_string()) {
            field.push_back(entry.get<std::string>());
        } else {
            field.emplace_back();
            odd = true;
        }
    }
    // One line for the list, however many of its entries were odd.
    if (odd) problems.push_back(std::string("Remote configuration: ") + key + " holds an entry that is not a text; read as \"\"");
}

}  // namespace

bool Games::Read(std::string_view text, Games& out, std::vector<std::string>& problems) {
    auto refuse = [&](const char* why) {
        problems.push_back(std::string("Remote configuration refused: ") + why);
        return false;
    };
    if (text.size() > kMaxBytes) return refuse("the document is too long");
    if (!validUtf8(text)) return refuse("the document is not valid UTF-8");
    if (nesting(text, kMaxDepth) > kMaxDepth) return refuse("the document is nested too deeply");
    // With exceptions off, bad input comes back as a discarded value, which the next line refuses.
    // An empty text ends there too.
    const json doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) return refuse("the document is not JSON");
    if (!doc.is_object()) return refuse("the document is not a JSON object");

    // Read whole into a fresh record, so a caller never sees half of one.
    Games g;
    readBool(doc, "Start_Showing_Ads", g.Start_Showing_Ads, problems);
    readText(doc, "Indetifier_ID", g.Indetifier_ID, problems);
    readInt(doc, "Ad_Priority", g.Ad_Priority, problems);
    readList(doc, "Custom_Ad_ScreenShots_URL", g.Custom_Ad_ScreenShots_URL, problems);
    readList(doc, "Custom_Ad_Icons_URL", g.Custom_Ad_Icons_URL, problems);
    readList(doc, "Custom_Ad_Download_link", g.Custom_Ad_Download_link, problems);
    readList(doc, "Custom_Icon_Ad_Download_link", g.Custom_Icon_Ad_Download_link, problems);
    readBool(doc, "showCP", g.showCP, problems);
    readBool(doc, "doubleBanner", g.doubleBanner, problems);
    readBool(doc, "hideInterstitials", g.hideInterstitials, problems);
    readBool(doc, "showAppOpen", g.showAppOpen, problems);
    readInt(doc, "AdsFrequency", g.AdsFrequency, problems);
    readBool(doc, "canShowBanner", g.canShowBanner, problems);
    // The only write to out, after the last possible refusal.
    out = std::move(g);
    return true;
}

void Games::Reflect(eng::MethodTable& m) {
    m.field("Start_Showing_Ads", &Games::Start_Showing_Ads);
    m.field("Indetifier_ID", &Games::Indetifier_ID);
    m.field("Ad_Priority", &Games::Ad_Priority);
    m.field("Custom_Ad_ScreenShots_URL", &Games::Custom_Ad_ScreenShots_URL);
    m.field("Custom_Ad_Icons_URL", &Games::Custom_Ad_Icons_URL);
    m.field("Custom_Ad_Download_link", &Games::Custom_Ad_Download_link);
    m.field("Custom_Icon_Ad_Download_link", &Games::Custom_Icon_Ad_Download_link);
    m.field("showCP", &Games::showCP);
    m.field("doubleBanner", &Games::doubleBanner);
    m.field("hideInterstitials", &Games::hideInterstitials);
    m.field("showAppOpen", &Games::showAppOpen);
    m.field("AdsFrequency", &Games::AdsFrequency);
    m.field("canShowBanner", &Games::canShowBanner);
}
