/*
 * Builds the About dialog: the application icon at 32 pixels, two text labels and an OK button
 * that accepts the dialog. The labels are stacked in a column, placed in one row between the icon
 * and the button, and the row is set as the dialog's layout. Each widget takes the dialog as its
 * parent, so the dialog owns them.
 */
#include "ui/CAboutDlg.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/ApplicationIcon.h"
#include "ui/ControlIds.h"

namespace ostrin::ui {

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("About Ostrin_CFG"));
  // Accessible names repeat the visible texts so that screen readers announce the title and the
  // labels.
  setAccessibleName(windowTitle());
  setWindowIcon(ApplicationIcon());
  auto* icon = new QLabel(this);
  icon->setAccessibleName(QStringLiteral("Ostrin_CFG icon"));
  icon->setPixmap(ApplicationIcon().pixmap(32, 32));
  auto* version = new QLabel(QStringLiteral("Ostrin Configuration Tool  Version 1.1.17"), this);
  auto* second = new QLabel(QStringLiteral("Configures the Ostrin three-port repeater controller\n"
                                           "over its serial port."),
                            this);
  version->setAccessibleName(version->text());
  second->setAccessibleName(second->text());
  auto* ok = Identify(new QPushButton(QStringLiteral("OK"), this), 1, QStringLiteral("OK"));
  // As the default button, OK is pressed by Enter, which closes the box.
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  auto* texts = new QVBoxLayout;
  texts->addWidget(version);
  texts->addWidget(second);
  auto* top = new QHBoxLayout;
  top->addWidget(icon, 0, Qt::AlignTop);
  top->addLayout(texts, 1);
  top->addWidget(ok, 0, Qt::AlignTop);
  (new QVBoxLayout(this))->addLayout(top);
}

}  // namespace ostrin::ui
