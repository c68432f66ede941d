/*
 * Runs the registered benchmarks and then prints how chosen pairs of them compare, each as one
 * figure divided by another. A console reporter prints the usual table and, on the way, stores
 * times and counters under the benchmark's function name. Once the run is over, each requested
 * ratio looks up its two benchmarks there, picks the measure it asks for and is printed, with a
 * verdict if it has a goal. A ratio that lacks a figure on either side is left out without a
 * message.
 */
#include "support/Ratios.h"

#include <cstdio>

namespace bench {

namespace {

/// The console table, and each run's figures kept by name. With repetitions the median
/// stands for the run.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    // Both times are seconds per iteration, whatever unit the benchmark prints in; counters keep
    // the value they were reported with.
    struct Figures {
        double cpu = 0.0;
        double real = 0.0;
        std::map<std::string, double> counters;
    };

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const bool single = run.run_type == Run::RT_Iteration;
            // Of the aggregates only the median is kept; mean, deviation and the like would
            // otherwise overwrite it.
            if (!single && run.aggregate_name != "median") {
                continue;
            }
            // A failed run stores nothing, so it adds no figures to a ratio.
            if (run.error_occurred) {
                continue;
            }
            Figures figures;
            // Adjusted times come in the run's own unit: 2.5 in milliseconds becomes 0.0025 s,
            // comparable with a benchmark shown in microseconds.
            figures.cpu = run.GetAdjustedCPUTime() * multiplier(run.time_unit);
            figures.real = run.GetAdjustedRealTime() * multiplier(run.time_unit);
            for (const auto& [name, counter] : run.counters) {
                figures.counters[name] = counter.value;
            }
            // A median replaces the single runs of its benchmark.
            figures_[run.run_name.function_name] = figures;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Null when nothing was recorded; otherwise the pointer is into this reporter's map and must
    // not outlive it.
    const Figures* find(const std::string& name) const {
        auto it = figures_.find(name);
        return it == figures_.end() ? nullptr : &it->second;
    }

private:
    static double multiplier(benchmark::TimeUnit unit) {
        switch (unit) {
            case benchmark::kNanosecond:
                return 1e-9;
            case benchmark::kMicrosecond:
                return 1e-6;
            case benchmark::kMillisecond:
                return 1e-3;
            case benchmark::kSecond:
                return 1.0;
        }
        return 1.0;
    }

    // Keyed without arguments, so of several argument variants the last one reported stays.
    std::map<std::string, Figures> figures_;
};

std::optional<double> figureOf(const RecordingReporter::Figures& figures, const Measure& measure) {
    switch (measure.kind) {
        case Measure::Kind::CPU_TIME:
            return figures.cpu;
        case Measure::Kind::REAL_TIME:
            return figures.real;
        case Measure::Kind::COUNTER: {
            auto it = figures.counters.find(measure.counter);
            if (it == figures.counters.end()) {
                return std::nullopt;
            }
            return it->second;
        }
    }
    return std::nullopt;
}

}  // namespace

int runAndCompare(int argc, char** argv, const std::vector<Ratio>& ratios) {
    benchmark::Initialize(&argc, argv);
    // Initialize has removed the flags it knows; anything left over ends the program before a
    // benchmark runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    bool heading = false;
    for (const Ratio& ratio : ratios) {
        const RecordingReporter::Figures* run = reporter.find(ratio.benchmark);
        const RecordingReporter::Figures* base = reporter.find(ratio.baseline);
        // Happens, for instance, when a filter on the command line leaves one of the two out.
        if (run == nullptr || base == nullptr) {
            continue;
        }
        const std::optional<double> a = figureOf(*run, ratio.measure);
        const std::optional<double> b = figureOf(*base, ratio.baselineMeasure);
        if (!a || !b || *b <= 0.0) {
            continue;
        }
        if (!heading) {
            std::printf("\n");
            heading = true;
        }
        const double value = *a / *b;
        if (ratio.goal) {
            // The unrounded value is judged, and equality meets the goal: 2.004 against 2.0 prints
            // as 2.00 but is NOT met.
            std::printf("ratio %-40s %6.2f  (goal <= %.2f: %s)\n", ratio.label.c_str(), value,
                        *ratio.goal, value <= *ratio.goal ? "met" : "NOT met");
        } else {
            std::printf("ratio %-40s %6.2f\n", ratio.label.c_str(), value);
        }
    }
    std::fflush(stdout);
    // A missed goal shows only in the printed text, not in the exit status.
    return 0;
}

}  // namespace bench
