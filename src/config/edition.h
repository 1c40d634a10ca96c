#pragma once
// The edition record: what an edition of the game adds (a link and a program
// opened when the game ends, two splash images). Read once by LoadEdition
// from "editions.xml" in the pack "DATA/editions", or from a plain
// "editions.xml" when that pack is missing or cannot be opened.
#include <memory>
#include <string>

#include <pugixml.hpp>

struct EDITION_CONF {
    std::string url_file;  // opened when the game ends (relative to the working directory)
    std::string exe_file;  // opened after it
    std::string splash1;   // first splash image
    std::string splash2;   // second splash image
};

// The process-wide edition record; empty until LoadEdition runs.
extern EDITION_CONF gEdition;

// Reads the edition record. Takes the four values only when all four elements
// are present; otherwise gEdition is left as it was.
void LoadEdition();

// A parsed XML document from the entry `name` of the pack selected on
// VUZ::ifile, or from the plain file `name` when no pack is selected or the
// selected pack cannot be opened (an empty document when that file is missing
// or malformed). Null when the pack opens but lacks the entry or the entry
// cannot be read.
std::unique_ptr<pugi::xml_document> GetXML(const char* name);
