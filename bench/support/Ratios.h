#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace bench {

/// One figure of a benchmark run to compare: its CPU time, its real (or manual) time, or one
/// of its counters.
struct Measure {
    enum class Kind { CPU_TIME, REAL_TIME, COUNTER };
    Kind kind = Kind::CPU_TIME;
    std::string counter;  // for COUNTER

    static Measure cpuTime() { return {Kind::CPU_TIME, ""}; }
    static Measure realTime() { return {Kind::REAL_TIME, ""}; }
    static Measure counterNamed(std::string name) { return {Kind::COUNTER, std::move(name)}; }
};

/// A benchmark against its baseline from the same run: the ratio of a figure of each, and
/// the ratio it should stay at or under (none: only reported). Benchmarks are named by their
/// function, without the arguments and options the console adds.
struct Ratio {
    std::string label;
    std::string benchmark;
    std::string baseline;
    Measure measure;
    Measure baselineMeasure;
    std::optional<double> goal;
};

/// Runs the registered benchmarks with the console's usual table, then prints every ratio
/// whose two runs took place (a filter may leave some out). The goals are reported, never
/// enforced: the exit status says only whether the benchmarks ran.
int runAndCompare(int argc, char** argv, const std::vector<Ratio>& ratios);

}  // namespace bench
