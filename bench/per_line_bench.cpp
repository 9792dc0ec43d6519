// The per-line path, step by step, in ns per line over generated lines.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "code_data_filter.h"
#include "entry_filter.h"
#include "listing_generator.h"
#include "listing_reader.h"

namespace {

using namespace listing;

// Lines as the reader hands them out: no line end.
const std::vector<std::string>& sample_lines() {
    static const std::vector<std::string> lines = [] {
        std::vector<std::string> v;
        bench::Random r;
        unsigned segment = 0;
        std::string line;
        for (int i = 0; i < 4096; ++i) {
            bench::make_line(line, r, segment);
            line.resize(line.size() - 2);
            v.push_back(line);
        }
        return v;
    }();
    return lines;
}

OutputSink null_sink() {
    return {nullptr, [](void*, const char*, std::size_t) { return 0; }};
}

template <class Step>
void per_line(benchmark::State& state, Step step) {
    const auto& lines = sample_lines();
    for (auto _ : state)
        for (const auto& line : lines) step(std::string_view(line));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * lines.size()));
    state.counters["ns/line"] = benchmark::Counter(static_cast<double>(state.iterations() * lines.size()),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void ClassifyLine(benchmark::State& state) {
    per_line(state, [](std::string_view line) { benchmark::DoNotOptimize(classify_line(line)); });
}

void SplitSymbolLine(benchmark::State& state) {
    per_line(state, [](std::string_view line) { benchmark::DoNotOptimize(split_symbol_line(line)); });
}

void FindPhrases(benchmark::State& state) {
    per_line(state, [](std::string_view line) {
        const std::string_view d = split_symbol_line(line).description;
        benchmark::DoNotOptimize(find_phrase(d, procedure_phrase));
        benchmark::DoNotOptimize(find_phrase(d, global_entry_phrase));
    });
}

void ReadLocationNumber(benchmark::State& state) {
    per_line(state, [](std::string_view line) {
        const std::size_t at = line.find(" at ");
        if (at != std::string_view::npos) benchmark::DoNotOptimize(read_location_number(line.substr(at + 4)));
    });
}

void FormatRecord(benchmark::State& state) {
    RecordWriter out(null_sink(), false);
    std::uint16_t n = 0;
    per_line(state, [&](std::string_view line) {
        out.put("CODE");
        out.put(' ');
        out.put_decimal(n);
        out.put(' ');
        out.put_hex(n++);
        out.put(' ');
        out.put(line.substr(0, 12));
        out.end_record();
    });
}

template <class Filter>
void WholeFilter(benchmark::State& state) {
    RecordWriter out(null_sink(), false);
    Filter filter;
    filter.segment_line("Segment 1: code, CODE  type public");
    per_line(state, [&](std::string_view line) {
        switch (classify_line(line)) {
        case line_kind::segment_line: filter.segment_line(line); break;
        case line_kind::protocol_line: write_comment_line(line, out); break;
        case line_kind::symbol_line: filter.symbol_line(line, out); break;
        }
    });
}

}  // namespace

BENCHMARK(ClassifyLine);
BENCHMARK(SplitSymbolLine);
BENCHMARK(FindPhrases);
BENCHMARK(ReadLocationNumber);
BENCHMARK(FormatRecord);
BENCHMARK_TEMPLATE(WholeFilter, entrylist::EntryFilter);
BENCHMARK_TEMPLATE(WholeFilter, cdlist::CodeDataFilter);

BENCHMARK_MAIN();
