#pragma once
// A script from the repository read whole, with the lines that print an answer, so a test can
// run it and pair each printed answer with the query that asked for it.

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

}  // namespace support
