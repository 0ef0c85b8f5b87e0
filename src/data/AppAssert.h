// Internal consistency checks. A failed check raises EAssertionFailed, which names the module
// and line of the check; the application's error handler shows its message like any other
// error, and the operation that failed leaves its data unchanged.
#pragma once

#include <stdexcept>
#include <string>

class EAssertionFailed : public std::logic_error {
public:
    EAssertionFailed(const std::string& module, int line)
        : std::logic_error("Assertion failed (" + module + ", line " + std::to_string(line) + ")"),
          module_(module), line_(line)
    {
    }
    const std::string& Module() const { return module_; }
    int Line() const { return line_; }

private:
    std::string module_;
    int line_;
};

inline void AppAssert(bool condition, const char* module, int line)
{
    if (!condition)
        throw EAssertionFailed(module, line);
}
