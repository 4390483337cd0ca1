// "Analog Inputs": the meter face of one analog channel at a time with the
// reference voltage and the digital temperature sensor, and one analog alarm
// at a time.
#pragma once

#include <array>

#include "editors/AnalogFile.h"
#include "editors/CategoryDialog.h"

namespace ostrin::ui {

class Analog final : public CategoryDialog {
  Q_OBJECT

 public:
  explicit Analog(QWidget* parent = nullptr);

  int SelectedChannel() const { return selectedChannel_; }
  int SelectedAlarm() const { return selectedAlarm_; }

 private:
  enum FieldGroup { MeterFields, SettingFields, AlarmFields };

  QWidget* buildChannels();
  QWidget* buildMeterFace();
  QLayout* buildSettings();
  QWidget* buildAlarm();
  void showAnalogAlarm();
  void takeAnalogAlarm();
  void showMeterFace(MeterRecord face);
  void showAll();
  void takeAll();

  int selectedChannel_ = 0;  // AnalogSelectedChannel: 0..7 for "Ch1".."Ch8"
  int selectedAlarm_ = 0;    // AnalogSelectedAlarm: 0..7 for alarms 1..8
  int meterTypeShown_ = -1;  // the meter type combo's index, to see a change
  QComboBox* meterType_ = nullptr;
  std::array<QLineEdit*, 4> values_{};  // the face's boxes after its type, in key order
  QPushButton* lm335_ = nullptr;
  QComboBox* outputPin_ = nullptr;
  QComboBox* inputPin_ = nullptr;
};

}  // namespace ostrin::ui
