// The main window's status line: how the last operation without a closing
// message box ended ("Set Clock complete"). Screen readers meet it as an
// element of the status-bar role whose name is the text shown, and are told
// of every new text, the same text again included (a name change event).
#pragma once

#include <QLabel>
#include <QString>

namespace ostrin::ui {

class OutcomeLine final : public QLabel {
  Q_OBJECT

 public:
  explicit OutcomeLine(QWidget* parent);

  // Shows the text and tells assistive tools of it.
  void Announce(const QString& text);
};

}  // namespace ostrin::ui
