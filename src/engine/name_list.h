#pragma once
#include <cstring>

namespace VUZ {

// A node of the singly linked list of names that iFile::FindDir returns.
// A node owns its name and, through `next`, the rest of the list: deleting the
// head frees the whole list. Delete only the head, never the nodes one by one.
template <typename T>
struct JINVECPTR;

template <>
struct JINVECPTR<char*> {
    int index = 0;
    char* name = nullptr;
    JINVECPTR* next = nullptr;

    JINVECPTR() = default;
    JINVECPTR(int i, const char* text, JINVECPTR* tail) : index(i), next(tail) {
        const size_t n = text ? std::strlen(text) : 0;
        name = new char[n + 1];
        if (n) std::memcpy(name, text, n);
        name[n] = 0;
    }
    JINVECPTR(const JINVECPTR&) = delete;
    JINVECPTR& operator=(const JINVECPTR&) = delete;
    ~JINVECPTR() {
        delete[] name;
        // Unlink iteratively so that a long list cannot exhaust the stack.
        JINVECPTR* node = next;
        while (node) {
            JINVECPTR* after = node->next;
            node->next = nullptr;
            delete node;
            node = after;
        }
    }
};

}  // namespace VUZ
