#ifndef BENCHGOAL_H
#define BENCHGOAL_H

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

/// Tells one goal of a benchmark on a line of its own, whether it was met or "missed", so that
/// a missed goal shows in the output and not only in a figure beside it:
///   goal: <what> <limit>: <measured>, met
/// Returns `met`.
inline bool tellGoal(const std::string& goal, const std::string& measured, bool met)
{
    std::printf("goal: %s: %s, %s\n", goal.c_str(), measured.c_str(), met ? "met" : "missed");
    std::fflush(stdout);
    return met;
}

/// A figure with its unit, as the goal lines print it.
inline std::string figure(double value, const char* unit, int decimals = 2)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f%s", decimals, value, unit);
    return text;
}

/// A goal of the form "at most `limit`".
inline bool tellAtMost(const std::string& goal, double value, double limit, const char* unit,
                       int decimals = 2)
{
    return tellGoal(goal + " at most " + figure(limit, unit, decimals),
                    figure(value, unit, decimals), value <= limit);
}

/// A goal of the form "under `limit`".
inline bool tellUnder(const std::string& goal, double value, double limit, const char* unit,
                      int decimals = 2)
{
    return tellGoal(goal + " under " + figure(limit, unit, decimals), figure(value, unit, decimals),
                    value < limit);
}

/// The goals of benchmarks that run several times while the library settles their iteration
/// count, by goal: only the last run's figure counts.
inline std::map<std::string, std::pair<std::string, bool>>& keptGoals()
{
    static std::map<std::string, std::pair<std::string, bool>> goals;
    return goals;
}

/// Keeps a goal to be told at the end by `tellKeptGoals`, replacing an earlier run's.
inline void keepGoal(const std::string& goal, const std::string& measured, bool met)
{
    keptGoals()[goal] = {measured, met};
}

inline void keepAtMost(const std::string& goal, double value, double limit, const char* unit,
                       int decimals = 2)
{
    keepGoal(goal + " at most " + figure(limit, unit, decimals), figure(value, unit, decimals),
             value <= limit);
}

/// Tells every goal kept, after the benchmarks' table.
inline void tellKeptGoals()
{
    for (const auto& [goal, result] : keptGoals()) {
        tellGoal(goal, result.first, result.second);
    }
}

/// A goal on the runs of a benchmark: at most `limit` of one counter of theirs, or of their
/// time per iteration in milliseconds (real or processor time) when `counter` is empty.
struct RunGoal
{
    /// The runs whose name (as the table shows it) starts with this.
    std::string benchmark;
    std::string what;
    std::string counter;
    double limit = 0;
    const char* unit = "";
    bool processorTime = false;
};

/// Prints the table as usual and keeps, for `tellKeptGoals`, every goal of the runs reported.
class GoalReporter : public benchmark::ConsoleReporter
{
public:
    explicit GoalReporter(std::vector<RunGoal> goals)
        : m_goals(std::move(goals))
    {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) {
                continue;
            }
            const std::string name = run.benchmark_name();
            for (const RunGoal& goal : m_goals) {
                if (name.compare(0, goal.benchmark.size(), goal.benchmark) != 0) {
                    continue;
                }
                double value = 0;
                if (goal.counter.empty()) {
                    const double time =
                        goal.processorTime ? run.GetAdjustedCPUTime() : run.GetAdjustedRealTime();
                    value = 1000 * time / benchmark::GetTimeUnitMultiplier(run.time_unit);
                } else if (const auto it = run.counters.find(goal.counter);
                           it != run.counters.end()) {
                    value = it->second.value;
                } else {
                    continue;
                }
                keepAtMost(goal.what + " (" + name + ")", value, goal.limit, goal.unit);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

private:
    std::vector<RunGoal> m_goals;
};

/// Runs the benchmarks the command line names with `goals`, then tells them; for programs that
/// need nothing else of their main.
inline int runWithGoals(int argc, char** argv, std::vector<RunGoal> goals)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    GoalReporter reporter(std::move(goals));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    tellKeptGoals();
    benchmark::Shutdown();
    return 0;
}

#endif
