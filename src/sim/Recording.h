#pragma once
// The recording format (docs/store-sim.md, Recordings): lines of words separated by one space,
// a header (the build, the seed, the screen, the device's reachability, whether widgets are
// laid out every frame, the stored values at the start), then what the host did, frame by
// frame, and an end line with the digests of the state it ended in. Words are percent-encoded
// (bytes up to the space, from DEL up and '%' as %XX; "-" is the empty word), so any text fits
// on a line. Reading is bounded: a line, the stored values and a frame's input have limits,
// and a line that does not read, or a recording without its end line, is refused.

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Input.h"
#include "platform/prefs/PrefStore.h"

namespace sim {

struct RecordingHeader {
    std::string build;  // BuildId::text() of the build that recorded
    std::uint64_t seed = 1;
    int screenWidth = 1280, screenHeight = 720;
    bool online = false;           // the device's reachability for the whole run
    bool layoutEachFrame = false;  // the host laid the widgets out at the end of every frame
    eng::PrefValues prefs;         // the stored values as they were at the start
};

/// One thing the host did.
struct RecordedEvent {
    enum class Kind { Frame, Size, Focus, Pause, Quit, Load, Layout, WidgetPointer, Slide, Host, Check, End };
    Kind kind = Kind::Frame;
    std::optional<double> delta;    // Frame: its seconds; none for the fixed step
    eng::FrameInput input;          // Frame: the input lines before it
    int a = 0, b = 0;               // Size: width, height; Focus, Pause: 0 or 1; Load: build index; Slide: object id
    long frames = 0;                // Check, End: frames played before it
    float value = 0;                // Slide
    eng::PointerEvent pointer;      // WidgetPointer
    std::vector<std::string> words; // Host: its words ("call", "setpref", "net", "host", "remote", "restart", "crash");
                                    // Check, End: the digests of the stored values and of the poses
};

class Recording {
public:
    static constexpr const char* kFirstLine = "store-recording 1";
    static constexpr std::size_t kMaxLine = 64 * 1024;    // bytes, without the line break
    static constexpr long kMaxPrefs = 1'000'000;          // stored values in the header
    static constexpr long kMaxFrameInputs = 100'000;      // input lines before one frame
    static constexpr long kCheckEvery = 600;              // frames between two check lines

    // Writing -----------------------------------------------------------------------------

    /// A word as the format writes it.
    static std::string encode(std::string_view text);
    /// One line of words, each encoded, with its line break.
    static std::string line(const std::vector<std::string>& words);
    /// A pointer event's line: "p" before a frame, "ui" for one delivered between frames.
    static std::string pointerLine(const char* head, const eng::PointerEvent& event);
    /// The header's lines.
    static std::string headerText(const RecordingHeader& header);
    /// A frame's lines: its input, then the frame line (the fixed step when delta is none).
    static std::string frameText(const eng::FrameInput& input, std::optional<double> delta);

    // Reading -----------------------------------------------------------------------------

    /// A word read back; false when it is not one the format writes.
    static bool decode(std::string_view word, std::string& text);

    explicit Recording(std::istream& in) : in_(in) {}
    /// Reads the header; false with why ("line 3: ...").
    bool readHeader(RecordingHeader& header, std::string& why);
    enum class Next { Event, End, Error };
    /// The next event after the header; End once the end line has been read (event holds it).
    Next next(RecordedEvent& event, std::string& why);

    /// Reads the rest of a recording after its header: every line and the end line, keeping none
    /// of the events; false with why.
    bool checkRest(std::string& why);

private:
    enum class Line { Words, End, Error };
    Line readWords(std::vector<std::string>& words, std::string& why);
    bool fail(std::string& why, const std::string& text) const;

    std::istream& in_;
    long lineNo_ = 0;
    long frames_ = 0;
    bool ended_ = false;
};

}  // namespace sim
