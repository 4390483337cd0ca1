/*
 * Routes the tool's message boxes and data-file dialogs through a Prompts object. A Prompts
 * installed on the current session is used when there is one; otherwise a static QtPrompts built
 * on QMessageBox and QFileDialog is used. Each call builds and runs its own modal dialog. An empty
 * title falls back to "Ostrin_CFG", and both file dialogs share runFileDialog's filter and suffix.
 */
#include "ui/Prompts.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include "protocol/Session.h"

namespace ostrin::ui {
namespace {

QString caption(const QString& given) { return given.isEmpty() ? QStringLiteral("Ostrin_CFG") : given; }

std::optional<QString> runFileDialog(QWidget* parent, QFileDialog::AcceptMode mode) {
  QFileDialog dialog(parent);
  dialog.setAcceptMode(mode);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilter(QString::fromLatin1(DataFileFilter));
  // A name typed without a suffix gets one, so that "setup" becomes "setup.Ini".
  dialog.setDefaultSuffix(QStringLiteral("Ini"));
  // Overwriting an existing file is not confirmed, as the Prompts interface states for saving.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setOption(QFileDialog::ReadOnly, false);
  // Cancel, or an accepted dialog with no selection, gives nothing.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  // The result is always made absolute, even when the dialog returns a relative path.
  return QFileInfo(dialog.selectedFiles().constFirst()).absoluteFilePath();
}

class QtPrompts final : public Prompts {
 public:
  void Message(QWidget* parent, const QString& text, const QString& title) override {
    QMessageBox box(QMessageBox::NoIcon, caption(title), text, QMessageBox::Ok, parent);
    // The box's accessible name is its text, so a screen reader reads the message when the box
    // appears.
    box.setAccessibleName(text);
    box.exec();
  }

  bool OkCancel(QWidget* parent, const QString& text, const QString& title) override {
    QMessageBox box(QMessageBox::Question, caption(title), text, QMessageBox::Ok | QMessageBox::Cancel,
                    parent);
    box.setAccessibleName(text);
    return box.exec() == QMessageBox::Ok;
  }

  std::optional<QString> OpenDataFileName(QWidget* parent) override {
    const auto path = runFileDialog(parent, QFileDialog::AcceptOpen);
    // A cancelled dialog or an existing file returns at once. Only a Yes to the question returns a
    // new name, and the file is not created here.
    if (!path || QFileInfo::exists(*path)) return path;
    const QString question =
        QStringLiteral("%1\nThis file does not exist.\nDo you want to create it?").arg(*path);
    if (QMessageBox::question(parent, QStringLiteral("Open"), question) != QMessageBox::Yes) {
      return std::nullopt;
    }
    return path;
  }

  std::optional<QString> SaveDataFileName(QWidget* parent) override {
    return runFileDialog(parent, QFileDialog::AcceptSave);
  }
};

}  // namespace

Prompts& CurrentPrompts() {
  // An installed Prompts takes precedence; the Qt prompts serve only when the session holds none.
  if (Prompts* installed = CurrentSession().InstalledPrompts()) return *installed;
  // Holds nothing (every question makes its own dialog), so one serves all sessions.
  static QtPrompts qtPrompts;
  return qtPrompts;
}

void InstallPrompts(Prompts* prompts) { CurrentSession().SetPrompts(prompts); }

}  // namespace ostrin::ui
