/*
 * Stores a copy of each shown text with its kind, in arrival order.
 */
#include "common/message_sink.h"

namespace zorvanta {

void RecordingSink::show(MessageKind kind, std::string_view text) {
    messages_.push_back({kind, std::string(text)});
}

}  // namespace zorvanta
