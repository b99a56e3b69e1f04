// libFuzzer target: the model program's reader of INP.txt must refuse or
// accept any text without crashing, and accept only sane requests.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "model/inp_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto parsed = zorvanta::model::ParseInp(text);
    if (parsed.request) {
        const auto& r = *parsed.request;
        if (!(std::fabs(r.latitudeDeg) <= 90) || r.month < 1 || r.month > 12 || r.day < 1 ||
            r.day > 31)
            std::abort();
        if (r.handRz12 && !(*r.handRz12 >= 0 && *r.handRz12 <= 400)) std::abort();
    } else if (parsed.reason.empty()) {
        std::abort();
    }
    return 0;
}
