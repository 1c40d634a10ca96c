#include "platform/threading.h"

#include <cstdio>
#include <exception>
#include <thread>

namespace platform {

void CriticalSection::Enter() { mutex_.lock(); }

void CriticalSection::Leave() { mutex_.unlock(); }

bool StartThread(void (*fn)(void*), void* arg) {
    if (!fn) return false;
    try {
        std::thread(fn, arg).detach();
    } catch (const std::exception& e) {
        std::printf("StartThread: %s\n", e.what());
        return false;
    }
    return true;
}

}  // namespace platform
