#pragma once
// An environment variable a test sets or unsets, put back as it was found.
#include <cstdlib>
#include <optional>
#include <string>

namespace testsupport {

// Sets `name` to `value` (unsets it for none) until it goes away, then puts
// back what the variable held, or unsets it when it was unset.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace testsupport
