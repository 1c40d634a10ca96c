#pragma once
// Telling the player on standard error about a data file of the game folder
// (configuration, catalogue, fonts, packs) that cannot be used, and what the
// game uses in its place. Traces on standard output stay as they are; this is
// the line a player sees.
#include <cstddef>
#include <string>

#include <pugixml.hpp>

namespace VUZ {

// Writes "Warning: <file> <problem> (<detail>): <instead>." to standard
// error, the detail left out when empty. Each file and problem is written
// once per run: later calls with the same pair (whatever their detail) write
// nothing, so a pack with many bad entries gives one line. Safe from any
// thread. True when the line was written.
bool ReportDataFile(const std::string& file, const std::string& problem, const std::string& detail,
                    const std::string& instead);

// What is wrong with a file that pugixml did not parse, for the detail of a
// report: "it is empty", or the parser's description and where.
std::string XmlProblem(const pugi::xml_parse_result& result, size_t size);

// Why a data file could not be used, in the two parts ReportDataFile takes.
struct DataFileProblem {
    std::string problem;  // "cannot be read", "is not well-formed XML"
    std::string detail;
};

// Reads a whole XML file of at most platform::kMaxXmlFileBytes into `doc`
// with pugixml's default options. False when it cannot be read or does not
// parse; `why` (when given) then says which and why, and `doc` is empty.
bool ReadXmlDataFile(const std::string& path, pugi::xml_document& doc, DataFileProblem* why = nullptr);

// Tests only: forgets what was written, so the next report is written again.
void ForgetDataFileReportsForTests();

}  // namespace VUZ
