/*
 * Measures text from two tables of letter widths, breaks it into lines and looks for a size at
 * which the lines fit a box. Fit strips the markup once, then wraps and checks at one size after
 * another. Wrap, Width and FitsBox share the same unit sums, so a line Wrap accepted for its width
 * measures alike in the check. Nothing is kept between calls.
 */
#include "platform/ui/TextMetrics.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Advance widths of ' ' to '~' in font units, from the faces' horizontal metrics
// (scripts/text-widths.py); a size is kFaceHeight units.
constexpr float kFaceHeight = 2384;
constexpr int kRegular[95] = {
    651,  821,  942,  1716, 1303, 1946, 1597, 563,  799,  799,  1024, 1716, 651,  739,  651,  690,
    1303, 1303, 1303, 1303, 1303, 1303, 1303, 1303, 1303, 1303, 690,  690,  1716, 1716, 1716, 1087,
    2048, 1401, 1405, 1430, 1577, 1294, 1178, 1587, 1540, 604,  604,  1343, 1141, 1767, 1532, 1612,
    1235, 1612, 1423, 1300, 1251, 1499, 1401, 2025, 1403, 1251, 1403, 799,  690,  799,  1716, 1024,
    1024, 1255, 1300, 1126, 1300, 1260, 721,  1300, 1298, 569,  569,  1186, 569,  1995, 1298, 1253,
    1300, 1300, 842,  1067, 803,  1298, 1212, 1675, 1212, 1212, 1075, 1303, 690,  1303, 1716,
};
constexpr int kBold[95] = {
    713,  934,  1067, 1716, 1425, 2052, 1786, 627,  936,  936,  1071, 1716, 778,  850,  778,  748,
    1425, 1425, 1425, 1425, 1425, 1425, 1425, 1425, 1425, 1425, 819,  819,  1716, 1716, 1716, 1188,
    2048, 1585, 1561, 1503, 1700, 1399, 1399, 1681, 1714, 762,  762,  1587, 1305, 2038, 1714, 1741,
    1501, 1741, 1577, 1475, 1397, 1663, 1585, 2259, 1579, 1483, 1485, 936,  748,  936,  1716, 1024,
    1024, 1382, 1466, 1214, 1466, 1389, 891,  1466, 1458, 702,  702,  1362, 702,  2134, 1458, 1407,
    1466, 1466, 1010, 1219, 979,  1458, 1335, 1892, 1321, 1335, 1192, 1458, 748,  1458, 1716,
};
constexpr char kWide = 'M';

// Control characters and bytes beyond '~' take the width of kWide, so the table is never indexed
// outside its 95 entries.
int advance(unsigned char c, bool bold) {
    const int* table = bold ? kBold : kRegular;
    return (c >= 32 && c <= 126) ? table[c - 32] : table[kWide - 32];
}

// One UTF-8 sequence's length from its lead byte (a stray byte counts as one letter).
std::size_t sequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// Widths are summed in whole font units, so a line measures the same however it was built.
long units(std::string_view line, bool bold) {
    long sum = 0;
    for (std::size_t i = 0; i < line.size();) {
        const auto c = static_cast<unsigned char>(line[i]);
        sum += advance(c, bold);
        // A sequence cut off by the end of the line advances only as far as that end, so i never
        // passes it.
        i += std::min(sequenceLength(c), line.size() - i);
    }
    return sum;
}

// A regular space of 651 units at size 14 is 651 * 14 / 2384, about 3.82 wide.
float toWidth(long u, float size) { return float(u) * size / kFaceHeight; }

}  // namespace

std::string TextMetrics::StripMarkup(std::string_view s) {
    if (s.find('<') == std::string_view::npos) return std::string(s);
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '<') {
            const std::size_t close = s.find('>', i);
            // A '<' with no '>' after it stays in the text, and so does a tag not listed below.
            if (close != std::string_view::npos) {
                std::string_view tag = s.substr(i + 1, close - i - 1);
                if (!tag.empty() && tag[0] == '/') tag.remove_prefix(1);
                if (tag == "b" || tag == "i" || tag.starts_with("color") || tag.starts_with("size")) {
                    // The loop's own step then moves past the '>'.
                    i = close;
                    continue;
                }
            }
        }
        out += s[i];
    }
    return out;
}

float TextMetrics::Width(std::string_view line, float size, bool bold) { return toWidth(units(line, bold), size); }

std::vector<std::string> TextMetrics::Wrap(std::string_view text, float size, bool bold, float width, bool wrap) {
    std::vector<std::string> lines;
    const long space = units(" ", bold);
    std::size_t start = 0;
    // One turn per paragraph: an empty text gives one empty line, and a line break at the very end
    // gives an empty last line.
    while (true) {
        const std::size_t nl = text.find('\n', start);
        const std::string_view para = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (!wrap) {
            lines.emplace_back(para);
        } else {
            // Each step takes a run of spaces and the word after it; spaces at a break are dropped.
            std::string line;
            long lineW = 0;
            std::size_t i = 0;
            while (i < para.size()) {
                const std::size_t wb = para.find_first_not_of(' ', i);
                if (wb == std::string_view::npos) break;  // trailing spaces are not drawn
                std::size_t we = para.find(' ', wb);
                if (we == std::string_view::npos) we = para.size();
                const std::string_view word = para.substr(wb, we - wb);
                const long gapW = long(wb - i) * space, wordW = units(word, bold);
                // An empty line takes any word, however wide, so a word that is too wide does not
                // leave an empty line before it. For the same reason the spaces that open a
                // paragraph are kept as an indent.
                if (!line.empty() && toWidth(lineW + gapW + wordW, size) > width) {
                    lines.push_back(std::move(line));
                    line.assign(word);
                    lineW = wordW;
                } else {
                    line.append(para.substr(i, we - i));
                    lineW += gapW + wordW;
                }
                i = we;
            }
            lines.push_back(std::move(line));
        }
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return lines;
}

bool TextMetrics::FitsBox(const std::vector<std::string>& lines, float size, bool bold, Vector2 box) {
    // A hair of slack for the float products: a text measured exactly as tall as its box fits.
    constexpr float kSlack = 1e-3f;
    if (Height(lines.size(), size) > box.y + kSlack) return false;
    for (const std::string& l : lines)
        if (Width(l, size, bold) > box.x + kSlack) return false;
    return true;
}

// Goes down from the largest size and wraps afresh each time, since a smaller size may need fewer
// lines. With a box 30 high, two lines at 14 need 2 * 14 * 1.15 = 32.2; at 13 they need 29.9,
// which ends the search if their widths fit too.
TextFit TextMetrics::Fit(std::string_view text, Vector2 box, float maxSize, float minSize, bool bold, bool wrap,
                         bool shrink) {
    const std::string plain = StripMarkup(text);
    TextFit fit;
    fit.size = std::max(0.f, maxSize);
    if (plain.empty()) return fit;
    // Held between 1 and the starting size, so a minimum above maxSize does not enlarge the text.
    // A start below 1 stays as it is, since the loop then stops after one turn.
    const float smallest = std::clamp(minSize, 1.f, std::max(1.f, fit.size));
    while (true) {
        fit.lines = Wrap(plain, fit.size, bold, box.x, wrap);
        fit.fits = FitsBox(fit.lines, fit.size, bold, box);
        if (fit.fits || !shrink || fit.size <= smallest) break;
        // Steps through whole sizes even from a fraction: 14.5 goes to 14, then 13, and the last
        // step lands on smallest exactly.
        fit.size = std::max(smallest, std::ceil(fit.size) - 1.f);
    }
    return fit;
}

}  // namespace eng
