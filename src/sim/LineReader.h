#pragma once
// Reads a script line by line in bounded memory: a line over the limit is read to its end but
// only its first bytes are kept, so a script without line breaks never fills the memory.

#include <cstddef>
#include <iosfwd>
#include <string>

namespace sim {

class LineReader {
public:
    static constexpr std::size_t kMaxLine = 64 * 1024;  // bytes, without the line break

    explicit LineReader(std::istream& in, std::size_t maxLine = kMaxLine) : in_(in), maxLine_(maxLine) {}

    enum class Result { Line, TooLong, End };
    /// The next line without its line break. TooLong: line holds the first maxLine bytes and
    /// length() the whole line's. Reads no further than the line's end, so a script piped in
    /// by a driver that waits for each answer keeps working.
    Result next(std::string& line);
    /// Bytes of the last line read, also those not kept.
    std::size_t length() const { return length_; }

private:
    std::istream& in_;
    std::size_t maxLine_;
    std::size_t length_ = 0;
};

}  // namespace sim
