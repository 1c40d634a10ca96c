// The three configuration files: the first byte picks the file the rest
// becomes; the other two hold their defaults. Read as at start-up.
#include <string>
#include <vector>

#include "config/load_config.h"
#include "config/resource_values.h"
#include "config/text_store.h"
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
    // The game keeps what it read for the whole run; here that would pile up
    // from input to input, and libFuzzer, seeing more taken than given back
    // every time, would soon stop checking each input for leaks.
    std::vector<std::string>().swap(chCATEGORIES_NAMES);
    config::ClearStoredTexts();
    return 0;
}
