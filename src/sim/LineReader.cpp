/*
 * Takes bytes straight from the stream buffer, one at a time, and stops at the line break.
 */
#include "sim/LineReader.h"

#include <istream>
#include <streambuf>

namespace sim {

LineReader::Result LineReader::next(std::string& line) {
    line.clear();
    length_ = 0;
    std::streambuf* buf = in_.rdbuf();
    if (!buf || !in_.good()) return Result::End;
    using Traits = std::streambuf::traits_type;
    for (;;) {
        const Traits::int_type c = buf->sbumpc();
        if (Traits::eq_int_type(c, Traits::eof())) {
            in_.setstate(std::ios::eofbit);
            // Text before the end without a line break still counts as a line; the next call then
            // returns End.
            if (length_ == 0) return Result::End;
            break;
        }
        if (Traits::to_char_type(c) == '\n') break;
        if (length_ < maxLine_) line += Traits::to_char_type(c);
        ++length_;
    }
    return length_ > maxLine_ ? Result::TooLong : Result::Line;
}

}  // namespace sim
