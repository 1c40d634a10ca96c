/*
 * Loads the edition record and offers GetXML, which parses an XML entry from the selected pack or
 * from a plain file. LoadEdition selects the edition pack, reads the four elements' "param"
 * attributes into a local record, and copies that record to gEdition only when all four are
 * present.
 */
#include "config/edition.h"

#include <string>

#include "config/resource_values.h"
#include "config/text_store.h"
#include "engine/file_system.h"
#include "platform/fs.h"

EDITION_CONF gEdition;

// A ZipLoadSelected result of -1 falls back to the plain file. A result of 1 parses the pack
// entry. Any other result gives null. A plain file that cannot be read within kMaxXmlFileBytes
// leaves an empty document.
std::unique_ptr<pugi::xml_document> GetXML(const char* name) {
    auto doc = std::make_unique<pugi::xml_document>();
    VUZ::iFile& files = VUZ::ifile;
    int result = files.curPack ? files.ZipLoadSelected(name) : -1;
    if (result == -1) {
        // No pack selected, or it cannot be opened: the plain file.
        std::string bytes;
        if (platform::ReadWholeFile(name, bytes, platform::kMaxXmlFileBytes))
            doc->load_buffer(bytes.data(), bytes.size());
        return doc;
    }
    if (result != 1) return nullptr;
    doc->load_buffer(files.ZipData(), files.ZipDataSize());
    // load_buffer copies its input, so the pack data can be released right after parsing.
    files.ZipClearData();
    return doc;
}

void LoadEdition() {
    VUZ::iFile& files = VUZ::ifile;
    files.ZipSetCurrentPack(C_NAME_PACK_EDITION);
    files.ZipSetCurrentPass(C_PAS_EDITION);
    config::Trace("LoadEdition...");

    if (std::unique_ptr<pugi::xml_document> doc = GetXML("editions.xml")) {
        pugi::xml_node root = doc->document_element();
        struct Field {
            const char* element;
            const char* missingTrace;
            std::string* target;
        };
        // Reading into a local record means a file missing one element leaves gEdition fully as it
        // was. The first missing element stops the loop.
        EDITION_CONF read;
        const Field fields[] = {
            {"url_file", " node \"url_file\" not found", &read.url_file},
            {"exe_file", " node \"exe_file\" not found", &read.exe_file},
            {"splash1", " node \"nodeSplash1\" not found", &read.splash1},
            {"splash2", " node \"nodeSplash2\" not found", &read.splash2},
        };
        bool complete = true;
        for (const Field& f : fields) {
            pugi::xml_node node = root.child(f.element);
            if (!node) {
                config::Trace(f.missingTrace);
                complete = false;
                break;
            }
            *f.target = node.attribute("param").value();
        }
        if (complete) {
            gEdition = read;
            config::Trace("LoadEdition... OK");
        }
    }
    // The selection is cleared whether or not the document loaded.
    files.ZipClearSelection();
}
