// Packs (zip archives): every entry of the input found and read with the
// game's password, and the selected-pack path the loaders take.
#include "engine/file_system.h"
#include "fuzz_setup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::InFolder inFolder;
    const std::string path = fuzz::WriteInput("pack.zip", data, size);
    VUZ::iFile& f = VUZ::ifile;
    for (const char* name : {"a.txt", "b.png", "dir/c.xml"}) {
        if (f.ZipOpen(path.c_str()) != 1) return 0;
        if (f.ZipFindFile(name) == 1) f.ZipReadFile("password");
        f.ZipClearData();
        f.ZipCloze();
    }
    f.ZipSetCurrentPack(path.c_str());
    f.ZipSetCurrentPass("password");
    if (f.ZipLoadSelected("a.txt") == 1) f.ZipClearData();
    f.ZipClearSelection();
    return 0;
}
