// The per-line path, step by step, in ns per line over generated lines.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "code_data_filter.h"
#include "entry_filter.h"
#include "listing_generator.h"
#include "listing_reader.h"
#include "platform/memory_stream.h"
#include "read/index_kernels.h"

namespace {

using namespace listing;

// Generated lines, as the reader hands them out, indexed for every phrase,
// so that both filters' rules can read them. The whole sample fits in one
// block, so every line stays valid as long as no further read is asked.
struct Sample {
    // The order of these members matters: input reads text, reader reads input, and lines refer to
    // what reader holds, so each must be built after the one above it.
    std::string text;
    MemoryInput input;
    LineReader reader;
    std::vector<Line> lines;

    // 1 << 20 bytes for 4096 lines leaves 256 bytes a line, several times what a line of the mixed
    // shape takes.
    Sample() : text(make_text()), input{text}, reader(memory_source(input), 1 << 20, index_classes<all_phrases>()) {
        Line line;
        for (int i = 0; i < line_count; ++i) {
            reader.read_chunk(line);
            lines.push_back(line);
        }
    }

    static constexpr int line_count = 4096;
    static std::string make_text() {
        bench::Random r;
        unsigned segment = 0;
        std::string all, line;
        for (int i = 0; i < line_count; ++i) {
            bench::make_line(line, r, segment);
            all += line;
        }
        return all;
    }
};

const std::vector<Line>& sample_lines() {
    // Built once, on the first call, and kept whole until exit, because the lines need the
    // reader's block to stay alive.
    static const Sample sample;
    return sample.lines;
}

OutputSink null_sink() {
    // Drops the bytes and returns 0 each time, so no system call enters the timings.
    return {nullptr, [](void*, const char*, std::size_t) { return 0; }};
}

template <class Step>
void per_line(benchmark::State& state, Step step) {
    // Fetched before the timed loop, so that generating and indexing the sample is not counted.
    const auto& lines = sample_lines();
    for (auto _ : state)
        for (const Line& line : lines) step(line);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * lines.size()));
    // The inverted rate is seconds per line: passes of 40.96 microseconds over 4096 lines show as
    // 10n.
    state.counters["ns/line"] = benchmark::Counter(static_cast<double>(state.iterations() * lines.size()),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void ClassifyLine(benchmark::State& state) {
    per_line(state, [](const Line& line) { benchmark::DoNotOptimize(classify_line(line.text())); });
}

void SplitSymbolLine(benchmark::State& state) {
    per_line(state, [](const Line& line) { benchmark::DoNotOptimize(split_symbol_line(line)); });
}

void FindPhrases(benchmark::State& state) {
    // The time includes the split, so compare it with SplitSymbolLine to see the cost of the
    // searches alone.
    per_line(state, [](const Line& line) {
        const Description d = split_symbol_line(line).description;
        benchmark::DoNotOptimize(d.find_phrase(procedure_at));
        benchmark::DoNotOptimize(d.find_phrase(global_entry));
    });
}

void ReadLocationNumber(benchmark::State& state) {
    per_line(state, [](const Line& line) {
        const Description d = split_symbol_line(line).description;
        const std::size_t at = d.find_phrase(procedure_at);
        // About half of the lines hold a procedure, but the figure is still divided by all lines.
        if (at != no_position) benchmark::DoNotOptimize(d.number_after(procedure_at, at));
    });
}

void FormatRecord(benchmark::State& state) {
    RecordWriter out(null_sink(), false);
    // Wraps to 0 after 65535, every 16 passes, so the numbers written vary from one digit to full
    // width.
    std::uint16_t n = 0;
    per_line(state, [&](const Line& line) {
        out.write_record(std::string_view("CODE"), ' ', Decimal{n}, ' ', Hex{n}, ' ', split_symbol_line(line).name);
        ++n;
    });
}

template <class Filter>
void WholeFilter(benchmark::State& state) {
    RecordWriter out(null_sink(), false);
    Filter filter;
    {
        // The segment that the lines are in, read as the program reads it.
        MemoryInput in{"Segment 1: code, CODE  type public\n"};
        // Without this segment both filters would skip the symbol lines ahead of the sample's
        // first Segment line. The filter keeps a copied name or a number, so the reader may go at
        // the end of this scope.
        LineReader reader(memory_source(in), 64, index_classes<Filter::phrases>());
        Line segment;
        if (reader.read_chunk(segment)) filter.segment_line(segment);
    }
    // The filter's state carries over, so later passes begin in the sample's last segment.
    per_line(state, [&](const Line& line) {
        switch (classify_line(line.text())) {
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
