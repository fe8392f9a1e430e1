#pragma once
// A script from the repository read whole, with the lines that print an answer, and the answers
// read back from what it printed, so a test can pair each answer with the query that asked for it.

#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

namespace support {

struct QueryScript {
    bool read = false;  // the file could be read
    std::string text;
    std::vector<std::string> queries;  // the lines starting with one of the query verbs, in order
};

inline QueryScript ReadQueryScript(const std::string& path, std::initializer_list<const char*> verbs) {
    QueryScript q;
    std::ifstream file(path);
    if (!file) return q;
    q.read = true;
    std::stringstream whole;
    whole << file.rdbuf();
    q.text = whole.str();
    std::istringstream lines(q.text);
    for (std::string line; std::getline(lines, line);)
        for (const char* verb : verbs)
            if (line.starts_with(verb)) {
                q.queries.push_back(line);
                break;
            }
    return q;
}

/// What the queries printed, one answer each in order; an "objects" query's answer is its count
/// line and the lines it counts. Fewer answers than queries when the output ran out.
inline std::vector<std::string> ReadAnswers(const std::string& printed, const std::vector<std::string>& queries) {
    std::vector<std::string> answers;
    std::istringstream in(printed);
    for (const std::string& query : queries) {
        std::string answer, line;
        if (!std::getline(in, answer)) break;
        if (query.starts_with("objects "))
            for (int n = std::stoi(answer); n > 0 && std::getline(in, line); --n) answer += "\n" + line;
        answers.push_back(answer);
    }
    return answers;
}

}  // namespace support
