#pragma once
// Zip archives written byte by byte for tests: stored (uncompressed),
// unencrypted entries in the given order, dated 1980-01-01.
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

void WriteStoredZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries);
// The entries in name order.
void WriteStoredZip(const std::string& path, const std::map<std::string, std::string>& entries);

}  // namespace testsupport
