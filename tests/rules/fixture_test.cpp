// Whole listings: every NAME.lst in the examples and the fixtures, with the
// table each program must give for it in NAME.<program>.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "code_data_filter.h"
#include "entry_filter.h"
#include "table_check.h"

namespace fs = std::filesystem;
using testing_support::read_file;

namespace {

std::vector<fs::path> listings() {
    std::vector<fs::path> found;
    for (const char* dir : {EXAMPLE_DIR, FIXTURE_DIR})
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().extension() == ".lst") found.push_back(entry.path());
    // directory_iterator gives its entries in no fixed order; sorting makes the order of checks,
    // and so of failures, the same on each run.
    std::sort(found.begin(), found.end());
    return found;
}

template <class Filter>
void check_fixtures(const std::string& program, const std::string& extension) {
    int checked = 0;
    for (const auto& listing : listings()) {
        fs::path table = listing;
        table.replace_extension(extension);
        // A listing may have a table for one program and none for the other, so a missing table is
        // no failure. A misspelt table name is therefore passed over in silence too.
        if (!fs::exists(table)) continue;
        const std::string name = listing.filename().string();
        testing_support::expect_table<Filter>(program, {name.c_str(), read_file(listing.string()),
                                                        read_file(table.string())});
        ++checked;
    }
    // With the skip above, a wrong directory or extension would leave nothing to compare and the
    // test would pass; the count turns that into a failure.
    EXPECT_GT(checked, 0) << "no fixture for " << program;
}

}  // namespace

TEST(Fixtures, Entrylist) { check_fixtures<entrylist::EntryFilter>(ENTRYLIST_PATH, ".entrylist"); }

TEST(Fixtures, Cdlist) { check_fixtures<cdlist::CodeDataFilter>(CDLIST_PATH, ".cdlist"); }
