/*
 * Feeds malformed buffers to pugixml and checks the sentence VUZ::XmlProblem builds from the
 * failed result and the buffer size: empty, comment only, and a tag mismatch reported with its
 * byte offset.
 */
#include "engine/data_file_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <pugixml.hpp>

namespace {

TEST(DataFileReport, XmlProblems) {
    struct Case {
        std::string bytes;
        const char* problem;
    };
    const std::vector<Case> cases = {
        {"", "it is empty"},
        {"  \n<!-- only a comment -->\n", "it holds no XML element"},
        {"<a><b></a>", "Start-end tags mismatch at byte 8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        pugi::xml_document doc;
        const pugi::xml_parse_result r = doc.load_buffer(c.bytes.data(), c.bytes.size());
        ASSERT_FALSE(r);
        EXPECT_EQ(VUZ::XmlProblem(r, c.bytes.size()), c.problem);
    }
}

}  // namespace
