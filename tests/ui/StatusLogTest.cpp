#include "ui/StatusLog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStringList>
#include <thread>

#include "protocol/CommsWorker.h"
#include "protocol/TransferJobs.h"
#include "support/SimulatedController.h"
#include "ui/COstrin_CFGDlg.h"
#include "ui/ControlIds.h"
#include "ui/ScriptedPrompts.h"
#include "protocol/Session.h"

namespace ostrin::ui {
namespace {

// What a StatusLog drew, one entry per call.
struct DrawnReports {
  QStringList texts;
  QList<int> percents;
  QList<int> pendingCounts;
  int enables = 0;

  StatusLog::Drawing Drawing() {
    return {[this](const QString& text) { texts << text; }, [this](int percent) { percents << percent; },
            [this](int count) { pendingCounts << count; }, [this] { ++enables; }};
  }
};

void pumpUntil(const std::function<bool()>& done) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < 60000) QApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The old front end made each report wait for the GUI thread: a worker that
// reports while the GUI thread waits for it would never end.
TEST(StatusLogTest, AWorkerReportsWithoutWaitingAndOneTickDrawsItAllInOrder) {
  QObject owner;
  DrawnReports drawn;
  auto* log = new StatusLog(&owner, drawn.Drawing());
  std::thread worker([log] {
    for (int n = 0; n < 1000; ++n) {
      log->AppendText(QStringLiteral("Read Par%1 OK\r\n").arg(n));
      log->SetProgress(n / 10);
    }
    log->SetPendingCount(0);
    log->EnableCategoryButtons();
  });
  worker.join();  // the GUI thread has not run one event meanwhile
  EXPECT_TRUE(drawn.texts.isEmpty());

  pumpUntil([&] { return !drawn.texts.isEmpty(); });
  ASSERT_EQ(drawn.texts.size(), 1);
  const QStringList lines = drawn.texts.first().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 1000);
  EXPECT_EQ(lines.first(), "Read Par0 OK");
  EXPECT_EQ(lines.last(), "Read Par999 OK");
  EXPECT_EQ(drawn.percents, QList<int>{99});
  EXPECT_EQ(drawn.pendingCounts, QList<int>{0});
  EXPECT_EQ(drawn.enables, 1);
}

TEST(StatusLogTest, ReportsFromTheGuiThreadAreDrawnAtOnceAfterTheQueuedOnes) {
  QObject owner;
  DrawnReports drawn;
  auto* log = new StatusLog(&owner, drawn.Drawing());
  std::thread([log] { log->AppendText(QStringLiteral("from the worker\r\n")); }).join();
  log->AppendText(QStringLiteral("from the window\r\n"));
  EXPECT_EQ(drawn.texts, QStringList{"from the worker\r\nfrom the window\r\n"});
  log->Draw();  // nothing gathered: nothing drawn
  EXPECT_EQ(drawn.texts.size(), 1);
}

// Upload ALL against the simulator answering at full speed: the log holds
// every read in transfer order and still shows the start of its lines.
TEST(StatusLogTest, UploadAllAgainstAFastControllerLogsEveryReadInOrder) {
  ScriptedPrompts prompts;
  SimulatedController sim("");
  ASSERT_FALSE(sim.Port().empty());
  COstrin_CFGDlg window(PortLister{}, QString::fromStdString(sim.Port()));
  window.show();
  prompts.answers = {true};
  FindControlAs<QPushButton>(&window, MainId::UploadAll)->click();
  pumpUntil([] { return !CurrentSession().Worker().JobRunning(); });

  QStringList reads;
  for (const QString& line : window.StatusText().split(QLatin1Char('\n'))) {
    if (line.startsWith(QStringLiteral("Read Par"))) reads << line;
  }
  ASSERT_EQ(reads.size(), TransferCount);
  for (int i = 0; i < TransferCount; ++i) {
    const QString start = QStringLiteral("Read Par%1:[").arg(TransferOrder()[static_cast<std::size_t>(i)]);
    ASSERT_TRUE(reads[i].startsWith(start)) << reads[i].toStdString();
    ASSERT_TRUE(reads[i].endsWith(QStringLiteral(" OK"))) << reads[i].toStdString();
  }
}

// A line is written in parts (request, reply, verdict): while it waits for its
// end the log still shows its start, and its last line.
TEST(StatusLogTest, TheLogFollowsItsLastLineButKeepsItsStartColumnInView) {
  COstrin_CFGDlg window(PortLister{}, QString());
  window.show();
  for (int n = 0; n < 200; ++n) window.AppendStatus(QStringLiteral("Read Par%1 OK\r\n").arg(n));
  window.AppendStatus(QStringLiteral("Read Par201:[") + QString(300, QLatin1Char('7')));
  auto* log = FindControlAs<QPlainTextEdit>(&window, MainId::StatusLog);
  ASSERT_GT(log->horizontalScrollBar()->maximum(), 0);
  EXPECT_EQ(log->horizontalScrollBar()->value(), 0);
  EXPECT_EQ(log->verticalScrollBar()->value(), log->verticalScrollBar()->maximum());
}

}  // namespace
}  // namespace ostrin::ui
