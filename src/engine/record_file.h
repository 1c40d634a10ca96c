#pragma once
#include <cstddef>
#include <string>

namespace VUZ {

// The on-disk text-file form of raw records ("set.bin"): every byte 0x0A of
// the record is preceded by a byte 0x0D. Reading turns exactly the pairs
// 0D 0A back into 0A; every other byte, 0x0D and 0x1A included, is content.

std::string EncodeRecordText(const void* record, size_t n);

// Decodes into at most n bytes of `record`; returns how many bytes were
// filled. Bytes beyond that are left as they were.
size_t DecodeRecordText(const std::string& disk, void* record, size_t n);

// How reading a record file went.
enum class RecordFileRead {
    Whole,       // all n bytes
    Short,       // fewer than n bytes: the file ends early
    NotAFile,    // a folder or anything else but a regular file
    Unreadable,  // a regular file that cannot be read
    TooLong,     // more than a record: no file a record was written to
};

struct RecordFileResult {
    RecordFileRead read = RecordFileRead::Unreadable;
    size_t filled = 0;   // bytes of the record taken from the file
    std::string detail;  // a few words for a report; empty for Whole
};

// Reads a record of n bytes from its file in the text-file form. Whole and
// Short fill the record from its start as far as the file goes and leave the
// rest as it was; the other results leave the record untouched. Only what a
// record can take on disk and one byte more is read, so a huge file costs
// nothing; a FIFO or device is never waited on.
RecordFileResult ReadRecordFile(const std::string& path, void* record, size_t n);

}  // namespace VUZ
