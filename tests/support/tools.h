// The two programs, by name and by the path of their build, for the tests
// that run both.
#pragma once

#include <ostream>
#include <string>

namespace testing_support {

struct Tool {
    std::string name;
    std::string path;
};

inline void PrintTo(const Tool& tool, std::ostream* os) { *os << tool.name; }

inline const Tool tools[] = {
    {"entrylist", ENTRYLIST_PATH},
    {"cdlist", CDLIST_PATH},
};

}  // namespace testing_support
