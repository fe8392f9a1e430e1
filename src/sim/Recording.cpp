/*
 * Builds the text of a recording and parses it back strictly. The writing functions are static and
 * return strings, with line() encoding and joining words. On the reading side readWords() splits
 * and decodes one line, readHeader() takes the header's lines in their fixed order, and next()
 * checks each later line and turns it into events. The header has to be read before next() or
 * checkRest(). lineNo_, frames_ and ended_ carry over between calls, so one Recording goes through
 * its stream once. When a read fails, why holds the reason and the output may be partly filled.
 */
#include "sim/Recording.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <istream>
#include <type_traits>

#include "content/Game.h"
#include "platform/core/FieldTable.h"
#include "platform/core/TextFormat.h"
#include "platform/time/Time.h"
#include "sim/LineReader.h"

namespace sim {

using eng::FrameInput;
using eng::PointerPhase;

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

// Takes upper-case digits only, the ones kHex writes, and gives -1 for any other character, so
// "%2d" does not decode while "%2D" does.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A number written as the recorder writes it: the whole text, no '+', in range, finite.
template <class T>
bool readNumber(std::string_view s, T& out) {
    if (s.empty() || s[0] == '+') return false;
    T v = 0;
    // from_chars stops at the first character that does not fit, so the check of p below is what
    // refuses "12x". It also reads "inf" and "nan" for floating types, hence the isfinite test.
    // out is set only on success.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size()) return false;
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(v)) return false;
    out = v;
    return true;
}

// Input a host can make: a stick within its throw, pixels near the screen, finite turns.
bool readFloatIn(std::string_view s, float limit, float& out) { return readNumber(s, out) && std::fabs(out) <= limit; }
// Both limits apply to the absolute value and are inclusive, so a pixel of -65536 still reads. The
// turn limit also bounds wheel notches and the position in a place line.
constexpr float kPixelLimit = 65536, kTurnLimit = 1e6f;

// A window's size: a width and a height from 1 to 65536.
bool readSize(std::string_view w, std::string_view h, int& width, int& height) {
    return readNumber(w, width) && readNumber(h, height) && width >= 1 && height >= 1 && width <= 65536 &&
           height <= 65536;
}

bool readFlag(std::string_view s, int& out) {
    if (s != "0" && s != "1") return false;
    out = s == "1";
    return true;
}

// Checks the shape alone, 16 lower-case hex digits; comparing a digest with the state is left to
// whoever receives the event.
bool isDigest(std::string_view s) {
    if (s.size() != 16) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// The counterpart of readPhase(): a phase added here needs its letter there too, or recordings
// that hold it are refused.
const char* phaseWord(PointerPhase p) {
    switch (p) {
        case PointerPhase::Down: return "d";
        case PointerPhase::Move: return "m";
        case PointerPhase::Up: return "u";
    }
    return "d";
}

bool readPhase(std::string_view s, PointerPhase& out) {
    if (s == "d") return out = PointerPhase::Down, true;
    if (s == "m") return out = PointerPhase::Move, true;
    if (s == "u") return out = PointerPhase::Up, true;
    return false;
}

// Written whenever its bits are not those of +0, so that -0 comes back as -0.
bool nonZero(float v) { return std::bit_cast<std::uint32_t>(v) != 0; }

std::string num(float v) { return eng::shortestFloat(v); }

// "p d X Y ID [taken]" or "ui d X Y ID [taken]": words from index 1.
bool readPointer(const std::vector<std::string>& w, eng::PointerEvent& e) {
    // The optional sixth word may only be "taken", and its presence is the consumed flag. w[0] is
    // left to the caller, which has already chosen by it.
    if (w.size() != 5 && w.size() != 6) return false;
    if (w.size() == 6 && w[5] != "taken") return false;
    e.consumed = w.size() == 6;
    return readPhase(w[1], e.phase) && readFloatIn(w[2], kPixelLimit, e.x) && readFloatIn(w[3], kPixelLimit, e.y) &&
           readNumber(w[4], e.id);
}


// Why a host line does not read, or empty.
std::string hostLineProblem(const std::vector<std::string>& w) {
    // w has at least one word whenever readWords() reports Words. That word can be empty, since
    // "-" decodes to nothing, and it then falls through to the last return.
    const std::string& k = w[0];
    if (k == "call") return w.size() >= 2 && !w[1].empty() ? "" : "call needs TARGET.METHOD";
    if (k == "net") return w.size() == 2 && (w[1] == "0" || w[1] == "1") ? "" : "net needs 0 or 1";
    if (k == "restart" || k == "crash") return w.size() == 1 ? "" : k + " takes no words";
    if (k == "place") {
        int id = 0;
        float x = 0, y = 0;
        return w.size() == 4 && readNumber(w[1], id) && readFloatIn(w[2], kTurnLimit, x) && readFloatIn(w[3], kTurnLimit, y)
                   ? ""
                   : "place needs an object id and a position within a million units";
    }
    if (k == "host") {
        const auto& steps = content::Game::hostSteps();
        if (w.size() == 2 && std::any_of(steps.begin(), steps.end(), [&](const auto& s) { return w[1] == s.name; }))
            return "";
        std::string known;
        for (const content::HostStep& s : steps) known += (known.empty() ? "" : ", ") + std::string(s.name);
        return "host needs one of " + known;
    }
    // Only a remote line with an empty address word is accepted. One that names an address is
    // refused while reading, as a replay could not get the same answer again.
    if (k == "remote") {
        if (w.size() != 3) return "remote needs the address and the store's host";
        if (!w[1].empty())
            return "the recorded run fetched the remote configuration from " + eng::quotedInput(w[1]) +
                   ", which a replay cannot fetch again as it was";
        return "";
    }
    if (k == "setpref") {
        if (w.size() != 4) return "setpref needs a type, a key and a value";
        int i = 0;
        float f = 0;
        if (w[1] == "int") return readNumber(w[3], i) ? "" : "setpref int needs a 32-bit int";
        if (w[1] == "float") return readNumber(w[3], f) ? "" : "setpref float needs a finite float";
        // Any text will do as a string value, the empty one included; only int and float values
        // have a form to check.
        if (w[1] == "string") return "";
        return "setpref needs int, float or string";
    }
    // next() compares with this exact text to put the unknown word in its message, so the two
    // strings must change together.
    return "no such line";
}

}  // namespace

// Writing ----------------------------------------------------------------------------------

std::string Recording::encode(std::string_view text) {
    // An empty word would leave two spaces in a row, which the reader refuses, so it is written as
    // "-". A real "-" must then be escaped; longer words such as "-5" stay as they are.
    if (text.empty()) return "-";
    if (text == "-") return "%2D";
    std::string out;
    out.reserve(text.size());
    // The unsigned type matters: with a signed char, bytes from 0x80 up would be negative and
    // index kHex out of range. As written, a space (0x20) becomes "%20" and the byte 0xC3 becomes
    // "%C3".
    for (unsigned char c : text) {
        if (c <= 0x20 || c >= 0x7f || c == '%') {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += char(c);
        }
    }
    return out;
}

std::string Recording::line(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& w : words) {
        // An empty out marks the first word. This works because encode() never returns an empty
        // string.
        if (!out.empty()) out += ' ';
        out += encode(w);
    }
    return out + "\n";
}

std::string Recording::pointerLine(const char* head, const eng::PointerEvent& e) {
    std::vector<std::string> w{head, phaseWord(e.phase), num(e.x), num(e.y), std::to_string(e.id)};
    if (e.consumed) w.emplace_back("taken");
    return line(w);
}

std::string Recording::headerText(const RecordingHeader& h) {
    std::string out = std::string(kFirstLine) + "\n";
    // Not passed through line(), so the spaces inside the build text stay separators. readHeader()
    // expects exactly three words here and joins them again.
    out += "build " + h.build + "\n";
    out += "seed " + std::to_string(h.seed) + "\n";
    out += "screen " + std::to_string(h.screenWidth) + " " + std::to_string(h.screenHeight) + "\n";
    out += std::string("online ") + (h.online ? "1" : "0") + "\n";
    out += std::string("layout-each-frame ") + (h.layoutEachFrame ? "1" : "0") + "\n";
    // The reader takes exactly this many pref lines, so each stored value must produce one line
    // below. A new value type needs a branch here and in readHeader(), or the count no longer
    // fits.
    out += "prefs " + std::to_string(h.prefs.size()) + "\n";
    for (const auto& [key, value] : h.prefs) {
        if (const int* i = std::get_if<int>(&value)) out += line({"pref", "int", key, std::to_string(*i)});
        if (const float* f = std::get_if<float>(&value)) out += line({"pref", "float", key, num(*f)});
        if (const std::string* s = std::get_if<std::string>(&value)) out += line({"pref", "string", key, *s});
    }
    return out;
}

std::string Recording::frameText(const FrameInput& in, std::optional<double> delta) {
    std::string out;
    // Both axes are written if either has a bit set, and no line is written for a stick at rest.
    // The bit test keeps a -0, which a comparison with 0 would drop.
    if (nonZero(in.moveX) || nonZero(in.moveY)) out += line({"m", num(in.moveX), num(in.moveY)});
    if (nonZero(in.lookDx) || nonZero(in.lookDy)) out += line({"l", num(in.lookDx), num(in.lookDy)});
    for (const eng::PointerEvent& e : in.pointer) out += pointerLine("p", e);
    for (const eng::WheelEvent& e : in.wheel) {
        std::vector<std::string> w{"w", num(e.x), num(e.y), num(e.notches)};
        if (e.consumed) w.emplace_back("taken");
        out += line(w);
    }
    for (const std::string& k : in.keysDown) out += line({"k", k});
    for (const std::string& k : in.keysHeld) out += line({"h", k});
    // The frame line goes last because it closes the frame: next() gathers input lines until it
    // meets an f. A bare f stands for the fixed step.
    out += delta ? line({"f", eng::shortestDouble(*delta)}) : std::string("f\n");
    return out;
}

// Reading ----------------------------------------------------------------------------------

bool Recording::decode(std::string_view word, std::string& text) {
    text.clear();
    if (word == "-") return true;
    if (word.empty()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(word[i]);
        // encode() escapes these bytes, so finding one raw means the word was not written by it.
        if (c <= 0x20 || c >= 0x7f) return false;
        if (c != '%') {
            text += char(c);
            continue;
        }
        // Two digits must follow the percent sign. In "a%4" the sign is at 1 and 1 + 2 reaches the
        // size 3, so it is refused; in "%2D" 0 + 2 is below 3, and the digits give 2 * 16 + 13 =
        // 45, the dash.
        if (i + 2 >= word.size()) return false;
        const int hi = hexValue(word[i + 1]), lo = hexValue(word[i + 2]);
        if (hi < 0 || lo < 0) return false;
        text += char(hi * 16 + lo);
        i += 2;
    }
    return true;
}

// Returns false in every case, so bool functions can return the call itself. It names the line
// read last, so lineNo_ must already count the line at fault.
bool Recording::fail(std::string& why, const std::string& text) const {
    why = "line " + std::to_string(lineNo_) + ": " + text;
    return false;
}

Recording::Line Recording::readWords(std::vector<std::string>& words, std::string& why) {
    words.clear();
    LineReader reader(in_, kMaxLine);
    std::string raw;
    const LineReader::Result r = reader.next(raw);
    // The end of the stream leaves lineNo_ alone, so messages about a cut recording name its last
    // line.
    if (r == LineReader::Result::End) return Line::End;
    ++lineNo_;
    if (r == LineReader::Result::TooLong)
        return fail(why, "over the limit of " + std::to_string(kMaxLine) + " bytes"), Line::Error;
    // A last line without its break is refused even if its words read well: "seed 12" may be the
    // start of "seed 123".
    if (in_.eof()) return fail(why, "cut short (no line break at its end)"), Line::Error;
    if (raw.empty()) return fail(why, "an empty line"), Line::Error;
    std::size_t start = 0;
    for (;;) {
        const std::size_t sp = raw.find(' ', start);
        // Takes the text between two spaces, or up to the end when no space is left: "size 800
        // 600" is cut at 4 and 8. A leading, trailing or doubled space gives an empty word, which
        // decode() refuses.
        const std::string_view w = std::string_view(raw).substr(start, sp == std::string::npos ? sp : sp - start);
        std::string text;
        if (!decode(w, text))
            return fail(why, "the word " + eng::quotedInput(w) + " is not one a recording writes"), Line::Error;
        words.push_back(std::move(text));
        if (sp == std::string::npos) break;
        start = sp + 1;
    }
    return Line::Words;
}

bool Recording::readHeader(RecordingHeader& h, std::string& why) {
    std::vector<std::string> w;
    // count includes the key itself, so a line with one value is expected with 2. On success w
    // holds the words for the code that follows, until the next call replaces them.
    auto expect = [&](const char* key, std::size_t count) {
        const Line r = readWords(w, why);
        if (r == Line::Error) return false;
        if (r == Line::End) {
            why = "the recording ends at line " + std::to_string(lineNo_) + ", inside its header (cut short)";
            return false;
        }
        if (w[0] != key || w.size() != count)
            return fail(why, std::string("expected the header's '") + key + "' line with " + std::to_string(count - 1) +
                                 (count == 2 ? " value" : " values"));
        return true;
    };
    {
        // The first line is read raw, not through readWords(), so a file of some other kind is
        // reported as not a recording and not as having a bad word.
        LineReader reader(in_, kMaxLine);
        std::string first;
        const LineReader::Result r = reader.next(first);
        ++lineNo_;
        if (r == LineReader::Result::End) return why = "the recording is empty", false;
        if (r == LineReader::Result::Line && first == kFirstLine) {
            if (in_.eof()) return why = "the recording ends at line 1, inside its header (cut short)", false;
        } else if (first.rfind("store-recording ", 0) == 0 && first != kFirstLine) {
            // 16 is the length of "store-recording " with its space, so the message quotes what
            // follows it: a first line "store-recording 2" is reported as format 2, next to the 1
            // that this build reads.
            return fail(why, "a recording of format " + eng::quotedInput(first.substr(16)) + "; this build reads " +
                                 std::string(kFirstLine + 16));
        } else {
            return fail(why, std::string("not a recording: it does not start with '") + kFirstLine + "'");
        }
    }
    if (!expect("build", 4)) return false;
    h.build = w[1] + " " + w[2] + " " + w[3];
    if (!expect("seed", 2)) return false;
    if (!readNumber(w[1], h.seed)) return fail(why, "the seed is not a whole number");
    if (!expect("screen", 3)) return false;
    if (!readSize(w[1], w[2], h.screenWidth, h.screenHeight))
        return fail(why, "the screen needs a width and a height from 1 to 65536");
    int flag = 0;
    if (!expect("online", 2)) return false;
    if (!readFlag(w[1], flag)) return fail(why, "online needs 0 or 1");
    h.online = flag;
    if (!expect("layout-each-frame", 2)) return false;
    if (!readFlag(w[1], flag)) return fail(why, "layout-each-frame needs 0 or 1");
    h.layoutEachFrame = flag;
    if (!expect("prefs", 2)) return false;
    long count = 0;
    // The count is bounded before the loop, so a damaged number cannot ask for endless pref lines.
    if (!readNumber(w[1], count) || count < 0 || count > kMaxPrefs)
        return fail(why, "prefs needs a count from 0 to " + std::to_string(kMaxPrefs));
    h.prefs.clear();
    for (long i = 0; i < count; ++i) {
        if (!expect("pref", 4)) return false;
        // emplace() would silently keep the first of two values with the same key, so a repeated
        // key is refused here.
        if (h.prefs.count(w[2])) return fail(why, "the stored value " + eng::quotedInput(w[2]) + " is written twice");
        if (w[1] == "int") {
            int v = 0;
            if (!readNumber(w[3], v)) return fail(why, "pref int needs a 32-bit int");
            h.prefs.emplace(w[2], v);
        } else if (w[1] == "float") {
            float v = 0;
            if (!readNumber(w[3], v)) return fail(why, "pref float needs a finite float");
            h.prefs.emplace(w[2], v);
        } else if (w[1] == "string") {
            h.prefs.emplace(w[2], w[3]);
        } else {
            return fail(why, "pref needs int, float or string");
        }
    }
    return true;
}

Recording::Next Recording::next(RecordedEvent& e, std::string& why) {
    // Clears what the previous event left, since input lines add to e.input and the fields a line
    // does not use must hold their defaults.
    e = RecordedEvent{};
    std::vector<std::string> w;
    long inputs = 0;
    bool pendingInput = false;
    auto bad = [&](const std::string& text) {
        fail(why, text);
        return Next::Error;
    };
    for (;;) {
        const Line r = readWords(w, why);
        if (r == Line::Error) return Next::Error;
        if (r == Line::End) {
            why = ended_ ? "nothing follows the end line"
                         : "the recording ends at line " + std::to_string(lineNo_) + " without its end line (cut short)";
            return Next::Error;
        }
        if (ended_) return bad("a line after the end line");
        const std::string& k = w[0];
        // The input of the next frame.
        if (k == "m" || k == "l" || k == "p" || k == "w" || k == "k" || k == "h") {
            // Counted across all kinds of input line before one frame: the 100000th is still
            // accepted, the next one is refused.
            if (++inputs > kMaxFrameInputs)
                return bad("over " + std::to_string(kMaxFrameInputs) + " input lines before one frame");
            pendingInput = true;
            FrameInput& in = e.input;
            if (k == "m" || k == "l") {
                float x = 0, y = 0;
                // A stick axis goes from -1 to 1, while look turns are degrees with the wide
                // limit. Should m or l come twice before a frame, the later line replaces the
                // earlier one.
                const float limit = k == "m" ? 1.f : kTurnLimit;
                if (w.size() != 3 || !readFloatIn(w[1], limit, x) || !readFloatIn(w[2], limit, y))
                    return bad(k == "m" ? "m needs two floats from -1 to 1" : "l needs two degrees within a million");
                (k == "m" ? in.moveX : in.lookDx) = x;
                (k == "m" ? in.moveY : in.lookDy) = y;
            } else if (k == "p") {
                eng::PointerEvent p;
                if (!readPointer(w, p)) return bad("p needs d, m or u, a pixel X Y within 65536 and the pointer id");
                in.pointer.push_back(p);
            } else if (k == "w") {
                eng::WheelEvent we;
                if ((w.size() != 4 && w.size() != 5) || (w.size() == 5 && w[4] != "taken") ||
                    !readFloatIn(w[1], kPixelLimit, we.x) || !readFloatIn(w[2], kPixelLimit, we.y) ||
                    !readFloatIn(w[3], kTurnLimit, we.notches))
                    return bad("w needs the pixel X Y and the notches");
                we.consumed = w.size() == 5;
                in.wheel.push_back(we);
            } else {
                if (w.size() != 2 || w[1].empty()) return bad(k + " needs a key's name");
                (k == "k" ? in.keysDown : in.keysHeld).push_back(w[1]);
            }
            continue;
        }
        if (k == "f") {
            e.kind = RecordedEvent::Kind::Frame;
            if (w.size() == 2) {
                double d = 0;
                if (!readNumber(w[1], d) || d < 0 || d > eng::Clock::kMaxDelta)
                    return bad("f needs seconds from 0 to " + eng::shortestDouble(eng::Clock::kMaxDelta));
                // Set only when the line carries seconds; for a bare f delta stays empty, which
                // means the fixed step.
                e.delta = d;
            } else if (w.size() != 1) {
                return bad("f takes at most its seconds");
            }
            ++frames_;
            return Next::Event;
        }
        // Input belongs to the frame line that closes it. Were another event returned here, the
        // input gathered so far would go out with that event and be cleared by the next call.
        if (pendingInput) return bad("input lines must come right before their frame line");
        using K = RecordedEvent::Kind;
        if (k == "size") {
            e.kind = K::Size;
            if (w.size() != 3 || !readSize(w[1], w[2], e.a, e.b)) return bad("size needs a width and a height from 1 to 65536");
        } else if (k == "focus" || k == "pause") {
            e.kind = k == "focus" ? K::Focus : K::Pause;
            if (w.size() != 2 || !readFlag(w[1], e.a)) return bad(k + " needs 0 or 1");
        } else if (k == "quit" || k == "layout") {
            e.kind = k == "quit" ? K::Quit : K::Layout;
            if (w.size() != 1) return bad(k + " takes no words");
        } else if (k == "load") {
            e.kind = K::Load;
            if (w.size() != 2 || !readNumber(w[1], e.a) || e.a < 0) return bad("load needs a scene's build index");
        } else if (k == "ui") {
            e.kind = K::WidgetPointer;
            if (!readPointer(w, e.pointer)) return bad("ui needs d, m or u, a pixel X Y within 65536 and the pointer id");
        } else if (k == "slide") {
            e.kind = K::Slide;
            if (w.size() != 3 || !readNumber(w[1], e.a) || !readNumber(w[2], e.value))
                return bad("slide needs an object id and a finite float");
        } else if (k == "check" || k == "end") {
            e.kind = k == "check" ? K::Check : K::End;
            if (w.size() != 4 || !readNumber(w[1], e.frames) || !isDigest(w[2]) || !isDigest(w[3]))
                return bad(k + " needs the frames played and two digests of 16 hex digits");
            // The recorder writes the number of frame lines already out, and frames_ counts those
            // read, so the two must agree. If one of 600 frame lines were lost, "check 600" would
            // meet 599 and be refused.
            if (e.frames != frames_)
                return bad(k + " counts " + std::to_string(e.frames) + " frames, but " + std::to_string(frames_) +
                           " came before it");
            // The digests of the stored values and of the poses, in that order, are handed on
            // without being compared here.
            e.words = {w[2], w[3]};
            if (e.kind == K::End) {
                ended_ = true;
                return Next::End;
            }
        } else {
            // Any first word not handled above ends up here, so a new kind of host line needs its
            // rule in hostLineProblem(). The event keeps all the words, with the command itself
            // first.
            const std::string problem = hostLineProblem(w);
            if (!problem.empty()) return bad(problem == "no such line" ? "no line starts " + eng::quotedInput(k) : problem);
            e.kind = K::Host;
            e.words = w;
        }
        return Next::Event;
    }
}

// Uses up the stream and the counters, so playing the events afterwards takes a new Recording on a
// stream set back to its start.
bool Recording::checkRest(std::string& why) {
    RecordedEvent e;
    for (;;) {
        switch (next(e, why)) {
            case Next::Event: continue;
            // This break leaves only the switch; the one after the switch leaves the loop.
            case Next::End: break;
            case Next::Error: return false;
        }
        break;
    }
    // Nothing may follow the end line.
    std::vector<std::string> w;
    // Calls readWords() and not next(), because next() reports the end of the stream as an error
    // even after the end line, while here it is the one good outcome.
    switch (readWords(w, why)) {
        case Line::End: return true;
        case Line::Error: return false;
        case Line::Words: return fail(why, "a line after the end line");
    }
    return false;
}

}  // namespace sim
