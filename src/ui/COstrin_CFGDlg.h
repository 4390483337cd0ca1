// The main window: the COM port, the data file, the eleven category buttons,
// the controller operations and the "Communication Status" log.
#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <memory>

#include "ui/PortList.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace ostrin::ui {

class GuiFrontEnd;
class OutcomeLine;
class PortComboBox;

// Control ids of the main window.
namespace MainId {
inline constexpr int Exit = 1;
inline constexpr int About = 16;
inline constexpr int OpenDataFile = 1013;
inline constexpr int SaveDataFile = 1014;
inline constexpr int Download = 1015;
inline constexpr int UploadAll = 1016;
inline constexpr int Restart = 1017;
inline constexpr int GetVersion = 1018;
inline constexpr int SetClock = 1019;
inline constexpr int PendingCount = 1100;
inline constexpr int ShowFullPath = 1254;
inline constexpr int DataFileName = 1108;
inline constexpr int DefaultAll = 1255;
inline constexpr int EraseAll = 1256;
inline constexpr int ComPort = 1011;
inline constexpr int DownloadAllYes = 1105;
inline constexpr int Commit = 1103;
inline constexpr int StatusLog = 1104;
inline constexpr int ProgressBar = 1143;
inline constexpr int Percentage = 1144;
inline constexpr int EraseStatus = 1102;
inline constexpr int CancelComms = 1106;
inline constexpr int IgnoreVersion = 1323;
}  // namespace MainId

// One category button: its id, caption and the dialog it opens.
struct CategoryButton {
  int id;
  const char* caption;
  // Runs the category's dialog modally.
  void (*openDialog)(QWidget* parent);
};

// The eleven category buttons in the order they are enabled and disabled.
const std::array<CategoryButton, 11>& CategoryButtons();

// Where the main window keeps the chosen port.
inline constexpr const char* PortSettingsOrganisation = "Zelquin-Vexil";
inline constexpr const char* PortSettingsKey = "COM_PORT";

class COstrin_CFGDlg final : public QDialog {
  Q_OBJECT

 public:
  // listPorts: the machine's serial ports, asked again whenever the COM port
  // list opens; preselectedPort: a port to select instead of the remembered
  // one (empty for none).
  COstrin_CFGDlg(PortLister listPorts, const QString& preselectedPort, QWidget* parent = nullptr);
  ~COstrin_CFGDlg() override;

  void AppendStatus(const QString& text);
  void SetTransferProgress(int percent);
  void SetPendingCount(int count);
  void EnableCategoryButtons();
  // Shows how an operation ended in the window's status line (OutcomeLine),
  // where screen readers are told of it, after the reports gathered before it.
  void AnnounceOutcome(const QString& text);

  QString StatusText() const;

  // Opens the data file at path as Open DATA File does once a file is chosen;
  // a name that does not exist yet is taken only after the operator agrees.
  // False when the operator declines and the data file in use stays.
  bool OpenDataFileNamed(const QString& path);

  // What would be lost by ending now, one line each: a running transfer,
  // pending changes, values no data file holds. Empty when nothing is.
  QString WorkLostOnExit() const;

 protected:
  // The close box and Escape end the window without EXIT's steps; like EXIT,
  // they first ask when work would be lost.
  void reject() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildControls();
  QWidget* buildCategoryGroup();
  QWidget* buildDataFileGroup();
  QWidget* buildControllerGroup();
  QWidget* buildStatusGroup();
  void followLayoutInTabOrder();
  void selectStartPort(const QString& preselectedPort);
  void selectRememberedPort();
  void portSelected();
  void setCategoryButtonsEnabled(bool enabled);
  void openCategory(const CategoryButton& button);
  void openDataFile();
  bool openChosenDataFile(const QString& path);
  void saveDataFile();
  void showFullPath();
  void eraseStatusWindow();
  void exitProgram();
  // True when nothing would be lost, or the operator chose to exit anyway.
  bool MayExit();
  // True when every value a download would send fits its field; otherwise
  // says which do not, and nothing is sent.
  bool ValuesFitTheController(bool downloadAll);
  void updateControllerButtons();
  void stopController();

  std::unique_ptr<GuiFrontEnd> frontEnd_;
  PortLister listPorts_;
  PortComboBox* comPort_ = nullptr;
  QLineEdit* pendingCount_ = nullptr;
  QLineEdit* dataFileName_ = nullptr;
  QPlainTextEdit* statusLog_ = nullptr;
  QProgressBar* progressBar_ = nullptr;
  QLineEdit* percentage_ = nullptr;
  QCheckBox* downloadAllYes_ = nullptr;
  QCheckBox* ignoreVersion_ = nullptr;
  OutcomeLine* outcome_ = nullptr;
  bool controllerButtonsEnabled_ = true;
};

}  // namespace ostrin::ui
