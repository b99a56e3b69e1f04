#pragma once

#include <QString>

#include "common/message_sink.h"

class QWidget;

namespace zorvanta {

// The window's modal questions and messages, behind an interface so tests
// can answer them.
class UserDialogs : public MessageSink {
  public:
    // "Закончить работу с программой?" — true for OK.
    virtual bool confirmClose(QWidget* parent) = 0;
    // A message box with an explicit caption and kind.
    virtual void message(QWidget* parent, MessageKind kind, const QString& caption,
                         const QString& text) = 0;
    virtual void beep() = 0;
};

// Real message boxes.
class MessageBoxDialogs final : public UserDialogs {
  public:
    explicit MessageBoxDialogs(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    void show(MessageKind kind, std::string_view text) override;
    bool confirmClose(QWidget* parent) override;
    void message(QWidget* parent, MessageKind kind, const QString& caption,
                 const QString& text) override;
    void beep() override;

  private:
    QWidget* parent_;
};

}  // namespace zorvanta
