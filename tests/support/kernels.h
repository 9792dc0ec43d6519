// Every index kernel that this processor can run, for the phrases of each
// rule and for all of them, by name, so that the tests run each against the
// portable one; the reader itself takes the widest (index_classes).
#pragma once

#include <string>
#include <vector>

#include "code_data_filter.h"
#include "entry_filter.h"
#include "read/index_kernels.h"

namespace testing_support {

struct Kernel {
    std::string name;  // the instruction set's, and the phrases'
    listing::PhraseSet phrases;
    listing::IndexKernel kernel;
    listing::IndexKernel reference;  // the portable kernel of the same phrases
};

template <listing::PhraseSet phrases>
void add_kernels(std::vector<Kernel>& kernels, const char* phrases_name) {
    listing::each_index_kernel<phrases>([&](const char* name, listing::IndexKernel kernel) {
        kernels.push_back({std::string(name) + "_" + phrases_name, phrases, kernel, listing::index_block_portable<phrases>});
    });
}

inline std::vector<Kernel> usable_kernels() {
    std::vector<Kernel> kernels;
    add_kernels<listing::all_phrases>(kernels, "all");
    add_kernels<entrylist::EntryFilter::phrases>(kernels, "entrylist");
    add_kernels<cdlist::CodeDataFilter::phrases>(kernels, "cdlist");
    return kernels;
}

}  // namespace testing_support
