// The text formatter: the input is the format, with one argument of every kind.
#include <cstdlib>
#include <iterator>
#include <string>

#include "widgets/text_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string text = "text";
    static const std::wstring wide = L"\u0416\u0443\u043a";
    const std::string format(reinterpret_cast<const char*>(data), size);
    const VUZ::FormatArg args[] = {-7, 42u, int64_t(1) << 40, 2.5, 1e300, "abc", text, wide, 'x', true, -1.0 / 3.0};
    const std::string out = VUZ::FormatText(format, args, std::size(args));
    if (out.size() > VUZ::kFormattedTextMax) std::abort();
    return 0;
}
