/*
 * Builds a de_DE UTF-8 locale into a locales folder under the working directory, points LOCPATH at
 * it and switches LC_ALL to it.
 */
#include "support/comma_locale.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace testsupport {

bool UseCommaLocale() {
    const std::string dir = (std::filesystem::current_path() / "locales").string();
    std::filesystem::create_directories(dir);
    const std::string cmd = "localedef -c -i de_DE -f UTF-8 '" + dir + "/de_DE.UTF-8' >/dev/null 2>&1";
    // The exit status of localedef is not checked; the printf check below shows whether the locale
    // actually took effect.
    if (std::system(cmd.c_str()) == -1) return false;
    setenv("LOCPATH", dir.c_str(), 1);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) return false;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%g", 0.5);
    return std::string(buf) == "0,5";
}

void LeaveCommaLocale() {
    std::setlocale(LC_ALL, "C");
    unsetenv("LOCPATH");
}

}  // namespace testsupport
