#pragma once
// A process locale whose decimal separator is a comma, for checking that
// numbers are read and written the same under any locale.

namespace testsupport {

// Builds a German locale inside the test's own folder and switches the
// process to it; false when this system cannot make one.
bool UseCommaLocale();
// Back to the "C" locale, LOCPATH unset.
void LeaveCommaLocale();

}  // namespace testsupport
