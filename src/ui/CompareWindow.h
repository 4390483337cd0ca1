// "Compare with Ostrin": the table of the keys in which the controller's
// configuration (read by the comparison job) differs from the store's, by
// category, data-file key and both values in the dialogs' words. From it the
// operator writes only the differing parameters to the controller, after the
// controller's configuration was saved as a backup file beside the data
// file, or takes the controller's values into the store.
#pragma once

#include <QDialog>
#include <vector>

#include "editors/ConfigurationComparison.h"
#include "protocol/ConfigurationImage.h"

class QTableWidget;

namespace ostrin::ui {

namespace CompareId {
inline constexpr int Button = 1400;  // on the main window, beside the controller buttons
inline constexpr int Summary = 1401;
inline constexpr int Table = 1402;
inline constexpr int WriteThese = 1403;
inline constexpr int TakeValues = 1404;
inline constexpr int Close = 1405;
inline constexpr int Window = 1406;
}  // namespace CompareId

// The columns of the table.
enum CompareColumn { CategoryColumn, KeyColumn, OstrinColumn, StoreColumn };

class CompareWindow final : public QDialog {
  Q_OBJECT

 public:
  // controller: the configuration just read; ignoreVersion: the main window's
  // "Ignore" box, for the firmware gate of the write.
  CompareWindow(QWidget* parent, ConfigurationImage controller, bool ignoreVersion);

  const std::vector<KeyDifference>& Differences() const { return differences_; }

 private:
  void fillTable();
  // "Write these to Ostrin": check, back up, mark the differing parameters
  // pending and start the write of the changes; the window closes once it has started.
  void writeThese();
  // "Take the Ostrin's values": the store becomes the controller's configuration.
  void takeValues();
  // The parameters the differing keys hold, each once.
  std::vector<ParameterNumber> differingParameters() const;
  // False, having said why, when a value cannot be sent.
  bool valuesFit(const std::vector<ParameterNumber>& numbers);
  // Saves the controller's configuration beside the data file; false, having said why, when it could not.
  bool backUpController();

  ConfigurationImage controller_;
  SavedKeys controllerKeys_;
  std::vector<KeyDifference> differences_;
  bool ignoreVersion_;
  QTableWidget* table_ = nullptr;
};

// Opens the comparison window over the main window when the comparison job
// has read the controller's configuration since the last call, announcing
// that the comparison is complete; nothing otherwise.
void OpenComparisonIfRead(QWidget* mainWindow, bool ignoreVersion);

}  // namespace ostrin::ui
