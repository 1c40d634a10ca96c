#pragma once
// Reads the game's zip packs in the tests, independently of the game's own
// pack code: entry names, encryption and whole-entry reads with a password.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct zip;

namespace datacheck {

class PackReader {
public:
    explicit PackReader(const std::filesystem::path& pack);
    ~PackReader();
    PackReader(const PackReader&) = delete;
    PackReader& operator=(const PackReader&) = delete;

    bool IsOpen() const { return zip_ != nullptr; }
    // Stored names, in stored order.
    std::vector<std::string> Names() const;
    bool Has(const std::string& name) const;
    // Encryption method of an entry (0 none, 1 traditional PKWARE); -1 when absent.
    int Encryption(const std::string& name) const;
    // Compression method of an entry (0 stored, 8 deflated); -1 when absent.
    int Compression(const std::string& name) const;
    // The whole entry, or nothing when it is absent or the password is wrong.
    std::optional<std::string> Read(const std::string& name, const std::string& password) const;

private:
    std::int64_t Find(const std::string& name) const;
    ::zip* zip_ = nullptr;
};

}  // namespace datacheck
