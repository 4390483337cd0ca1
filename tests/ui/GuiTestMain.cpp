// The GUI tests run offscreen with a settings store and a session of their own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QtGlobal>

#include "protocol/Session.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Never the user's own settings, and never another test's: ctest runs each
  // test in a process of its own, several at once, so every process gets a
  // fresh configuration folder, removed when it ends.
  const QTemporaryDir settings;
  if (settings.isValid()) qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
  QApplication app(argc, argv);
  ostrin::Session session;
  const ostrin::CurrentSessionScope current(session);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
