// The three configuration files: the first byte picks the file the rest
// becomes; the other two hold their defaults. Read as at start-up.
#include "config/load_config.h"
#include "fuzz_setup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::InFolder inFolder;
    if (size == 0) return 0;
    static const char* const files[] = {config::kResourceFile, config::kConfigFile, config::kStringsFile};
    SaveDefaultResource();
    SaveDefaultConfig();
    SaveDefaultStrings();
    fuzz::WriteInput(files[data[0] % 3], data + 1, size - 1);
    LoadConfig();
    return 0;
}
