#pragma once

// What the benchmark programs share: one line per figure with its target and
// PASS/FAIL, and a closing summary whose exit code says whether every target
// was met.

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double msBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Prints the figures and remembers which targets were missed.
class Report
{
public:
    void section(const char *title)
    {
        std::printf("\n%s\n", title);
        // "1." or "setup:": names a missed target in the closing summary.
        m_tag = std::string(title).substr(0, std::string(title).find(' '));
    }

    void info(const std::string &name, double value, const char *unit)
    {
        line(name, value, unit, std::string(), "info");
    }
    void atLeast(const std::string &name, double value, const char *unit, double target)
    {
        verdict(name, value, unit, ">= " + number(target) + " " + unit, value >= target);
    }
    void below(const std::string &name, double value, const char *unit, double target)
    {
        verdict(name, value, unit, "< " + number(target) + " " + unit, value < target);
    }
    void exactly(const std::string &name, double value, const char *unit, double target)
    {
        verdict(name, value, unit, "= " + number(target), value == target);
    }
    // A figure of the project beside the same figure of its baseline (a raw
    // program doing the same work alone), both measured in this run: the
    // ratio must not exceed maxRatio.
    void versus(const std::string &name, double project, double baseline, const char *unit, double maxRatio)
    {
        info(name + ", project", project, unit);
        info(name + ", baseline", baseline, unit);
        const double ratio = baseline > 0 ? project / baseline : 0;
        verdict(name + ", ratio", ratio, "x", "<= " + number(maxRatio) + " x", baseline > 0 && ratio <= maxRatio);
    }
    void fail(const std::string &what)
    {
        std::printf("  %-56s %-45s FAIL\n", what.c_str(), "");
        m_missed.push_back(m_tag + " " + what);
    }

    const std::vector<std::string> &missed() const { return m_missed; }

    // Prints the summary; the program's exit code: 0 when every target was met.
    int finish(double wholeRunMs) const
    {
        std::printf("\nwhole run %.1f s; ", wholeRunMs / 1000);
        if (m_missed.empty()) {
            std::printf("every target met\n");
            return 0;
        }
        std::printf("%zu target(s) missed:", m_missed.size());
        for (const std::string &m : m_missed)
            std::printf(" [%s]", m.c_str());
        std::printf("\n");
        return 1;
    }

private:
    static std::string number(double v)
    {
        char text[32];
        std::snprintf(text, sizeof text, "%g", v);
        return text;
    }
    void line(const std::string &name, double value, const char *unit, const std::string &target,
              const char *verdict)
    {
        // Counts and rates are whole numbers; durations and sizes keep two decimals.
        const std::string u(unit);
        const bool whole = u.empty() || u == "req/s" || u == "files/s";
        std::printf("  %-56s %11.*f %-6s %-26s %s\n", name.c_str(), whole ? 0 : 2, value, unit,
                    target.empty() ? "" : ("target " + target).c_str(), verdict);
    }
    void verdict(const std::string &name, double value, const char *unit, const std::string &target, bool ok)
    {
        line(name, value, unit, target, ok ? "PASS" : "FAIL");
        if (!ok)
            m_missed.push_back(m_tag + " " + name);
    }

    std::string m_tag;
    std::vector<std::string> m_missed;
};

} // namespace bench
