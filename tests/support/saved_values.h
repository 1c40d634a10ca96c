#pragma once
// Configured values a test changes, put back as they were found.
#include <functional>
#include <utility>
#include <vector>

namespace testsupport {

// Remembers variables before a test changes them and puts them back, the
// last remembered first, on Restore() or when it goes away.
class SavedValues {
public:
    SavedValues() = default;
    ~SavedValues() { Restore(); }
    SavedValues(const SavedValues&) = delete;
    SavedValues& operator=(const SavedValues&) = delete;

    // Remembers the variable as it is now.
    template <class T>
    void Keep(T& value) {
        restore_.push_back([&value, old = value] { value = old; });
    }
    // Remembers the variable, then sets it.
    template <class T, class U>
    void Set(T& value, U&& test) {
        Keep(value);
        value = std::forward<U>(test);
    }
    // Puts every remembered variable back and forgets them.
    void Restore() {
        while (!restore_.empty()) {
            restore_.back()();
            restore_.pop_back();
        }
    }

private:
    std::vector<std::function<void()>> restore_;
};

}  // namespace testsupport
