// Runs part of a test in a child process without root, for checks on permissions (which mean
// nothing to root): a test run as root hands its scratch directory to the account "nobody" and
// the child becomes that account; a test run as a user simply forks.
#pragma once

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

namespace nj::test {

/// Runs `body` in the child; returns what it returned (its failed checks, "" for none) plus a
/// note when the child could not give up root or ended abnormally.
std::string runUnprivileged(const std::filesystem::path& scratch, const std::function<std::string()>& body);

/// Collects the failed checks of a child: check(condition, "what went wrong").
struct ChildChecks {
    std::ostringstream failed;
    void operator()(bool ok, const std::string& what) {
        if (!ok) failed << what << "; ";
    }
};

} // namespace nj::test
