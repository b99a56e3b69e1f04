// libFuzzer target: the workstation's reader of fort.7 must take any text.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "forecast/model_exchange.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    zorvanta::IonoTable table{};
    zorvanta::ModelRunState state;
    const int status = zorvanta::ModelExchange::ReadFort7(text, table, state);
    if (status != 0 && status != 1) std::abort();
    return 0;
}
