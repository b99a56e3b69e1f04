#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zorvanta {

// What kind of box the window shows for a message.
enum class MessageKind { Error, Warning, Information };

struct Message {
    MessageKind kind;
    std::string text;  // exact text shown to the operator, UTF-8
};

// The computation reports what it "shows" through this interface: the window
// turns it into a modal box, the headless tools print it, tests record it.
class MessageSink {
  public:
    virtual ~MessageSink() = default;
    virtual void show(MessageKind kind, std::string_view text) = 0;
};

// Keeps every message in order; used by the headless tools and the tests.
class RecordingSink final : public MessageSink {
  public:
    void show(MessageKind kind, std::string_view text) override;
    const std::vector<Message>& messages() const { return messages_; }
    void clear() { messages_.clear(); }

  private:
    std::vector<Message> messages_;
};

// Drops messages: for computations whose caller has nobody to tell.
class SilentSink final : public MessageSink {
  public:
    void show(MessageKind, std::string_view) override {}
};

}  // namespace zorvanta
