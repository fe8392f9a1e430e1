/*
 * Splits a script line into words and writes a single word back in script form. The splitter moves
 * one index through the line and handles quoted and bare words in separate branches; the writer
 * adds quotes in the cases where the splitter would read a bare word differently.
 */
#include "sim/ScriptLexer.h"

namespace sim {

bool splitScriptLine(std::string_view line, std::vector<std::string>& words, std::string& error) {
    // On failure words keeps what was read before the fault, so callers must go by the result.
    words.clear();
    std::size_t i = 0;
    const std::size_t n = line.size();
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (i < n) {
        while (i < n && isSpace(line[i])) ++i;
        if (i >= n) break;
        // A # starts a comment just in place of the first word: in `text #a`, the second word is
        // #a.
        if (line[i] == '#' && words.empty()) break;  // a comment line
        std::string word;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < n) {
                const char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\') {
                    if (i < n && (line[i] == '"' || line[i] == '\\')) {
                        word += line[i++];
                        continue;
                    }
                    error = "bad escape in a quoted word (only \\\" and \\\\ are escapes)";
                    return false;
                }
                word += c;
            }
            if (!closed) {
                error = "unterminated quote";
                return false;
            }
            // Without this check "a"b would become two words with no space between them.
            if (i < n && !isSpace(line[i])) {
                error = "a quoted word must be followed by a space";
                return false;
            }
        } else {
            while (i < n && !isSpace(line[i])) {
                if (line[i] == '"') {
                    error = "quote inside a word";
                    return false;
                }
                word += line[i++];
            }
        }
        // An empty pair of quotes gets here too, so "" counts as an argument.
        words.push_back(std::move(word));
    }
    return true;
}

bool scriptCanWrite(std::string_view word) { return word.find('\n') == std::string_view::npos; }

std::string scriptWord(std::string_view word) {
    // A backslash alone needs no quotes, since outside them the splitter takes it as an ordinary
    // character.
    const bool plain = !word.empty() && word[0] != '#' && word.find_first_of(" \t\r\"") == std::string_view::npos;
    if (plain) return std::string(word);
    std::string out = "\"";
    for (char c : word) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace sim
