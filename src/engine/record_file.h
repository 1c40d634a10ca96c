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

}  // namespace VUZ
