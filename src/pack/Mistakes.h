#pragma once

#include <set>
#include <string>

#include "core/Error.h"

namespace pack {

/// The mistakes found in the content, so that one run shows them all.
class Mistakes {
public:
    void Add(const std::string& path, const std::string& problem) {
        m_lines.insert(problem.starts_with(path) ? problem : path + ": " + problem);
    }

    /// Runs `check`, and takes its error as a mistake in the file.
    template <class Check>
    void Collect(const std::string& path, Check&& check) {
        try {
            check();
        } catch (const Error& error) {
            Add(path, error.what());
        }
    }

    /// Throws `FormatError`, with a line a mistake, when there are any.
    void ThrowIfAny() const {
        std::string report;
        for (const std::string& line : m_lines)
            report += (report.empty() ? "" : "\n") + line;
        if (!report.empty())
            throw FormatError(report);
    }

private:
    std::set<std::string> m_lines;
};

} // namespace pack
