#include "editors/AnalogDialog.h"

#include "datafile/DataFileName.h"
#include "model/ParameterStore.h"

namespace ostrin::ui {
namespace {

// What "Set LM335 Defaults" puts into the face's boxes, in the same order.
constexpr std::array<const char*, 4> lm335Defaults{"273", "298", "0", "2490"};
constexpr const char* notUsed = "Not Used";

constexpr std::array<int, MeterFaceCount> channelIds{1249, 1250, 1251, 1252, 1253, 1254, 1255, 1256};
constexpr int pinCount = 8;

// A pin without an entry leaves the list without a selection, which takes as pin 0.
void showPin(QComboBox* list, std::int32_t pin) { list->setCurrentIndex(list->findData(pin)); }
std::int32_t takenPin(const QComboBox* list) { return list->currentData().toInt(); }

}  // namespace

Analog::Analog(QWidget* parent) : CategoryDialog(parent, AnalogDescription()) {
  const ChangeButtons buttons = SaveAndCancelButtons(1, 2, DefaultButton::Cancel, [this] { takeAll(); });
  setLayout(Column({buildChannels(), Row({Column({buildMeterFace(), buildSettings()}), buildAlarm()}), buttons.row}));
  if (!CurrentDataFile().controllerDataLoaded) Category().load();
  showAll();
}

QWidget* Analog::buildChannels() {
  QStringList captions;
  for (int k = 1; k <= MeterFaceCount; ++k) captions << QStringLiteral("Ch%1").arg(k);
  // A channel switch stores the channel and the alarm shown, then shows the
  // new channel and the same alarm again.
  return Group(QStringLiteral("Analog Channel"), {PageButtons(channelIds, captions, QString(), selectedChannel_,
                                                              [this] { takeAll(); }, [this] { showAll(); })});
}

QWidget* Analog::buildMeterFace() {
  const std::span<const MeterKey> keys = MeterFaceKeys();
  meterType_ = static_cast<QComboBox*>(Field(keys, "Type", MeterFields));
  // Only the boxes follow a new type; the store is not changed here.
  WhenChosen(meterType_, [this](int type) {
    if (type == meterTypeShown_) return;
    MeterRecord face = GetAnalogRecord(FirstMeter + selectedChannel_).meter;
    face.type = type;
    showMeterFace(face);
  });
  for (std::size_t i = 0; i < values_.size(); ++i) {
    values_[i] = static_cast<QLineEdit*>(Field(keys, keys[i + 1].key, MeterFields));
  }
  lm335_ = Button(1285, QStringLiteral("Set LM335 Defaults"));
  connect(lm335_, &QPushButton::clicked, this, [this] {
    if (meterType_->currentIndex() != MeterTypeDegrees) return;
    for (std::size_t i = 0; i < values_.size(); ++i) {
      values_[i]->setText(QString::fromLatin1(lm335Defaults[i]));
      values_[i]->setEnabled(true);
    }
  });
  return Form(QStringLiteral("Meter Face"), {meterType_, values_[0], values_[1], values_[2], values_[3], lm335_});
}

// One reference voltage and one temperature sensor for all channels, so
// they sit apart from the channel's face.
QLayout* Analog::buildSettings() {
  QWidget* reference =
      Group(QStringLiteral("Reference Voltage"), {Row({Field(ReferenceVoltageKey(), SettingFields), Stretch})});
  auto* digital = Group(QStringLiteral("Digital Channel"));
  auto* grid = new QGridLayout(digital);
  grid->addWidget(Label(QStringLiteral("Temperature Sensor Resolution:")), 0, 0, 1, 2);
  QWidget* bits = Field(TemperatureResolutionKey(), SettingFields);
  grid->addWidget(bits, 1, 0, 1, 2);
  outputPin_ = NumberCombo(1258, QStringLiteral("Output Pin:"), 1, pinCount);
  inputPin_ = NumberCombo(1259, QStringLiteral("Input Pin:"), 1, pinCount);
  LabeledRow(grid, 2, outputPin_->accessibleName(), outputPin_);
  LabeledRow(grid, 3, inputPin_->accessibleName(), inputPin_);
  return Column({reference, digital});
}

QWidget* Analog::buildAlarm() {
  QComboBox* number = ItemChooser(1020, QStringLiteral("Alarm Number:"), AnalogAlarmCount, selectedAlarm_, [this] { takeAnalogAlarm(); },
                                  [this] { showAnalogAlarm(); });
  const auto field = [this](const char* key) { return Field(AnalogAlarmKeys(), key, AlarmFields); };
  QGroupBox* box = Form(QStringLiteral("Analog Alarm"), {number, field("Analog Alarm Type"), field("Analog Alarm Meter"),
                                                         field("Analog Alarm Trip"), field("Analog Alarm Macro")});
  static_cast<QGridLayout*>(box->layout())->setRowStretch(5, 1);
  return box;
}

// A "DS18B20" face has no scaling: its boxes say so and take no input.
// "Set LM335 Defaults" is for a "Degrees" face only.
void Analog::showMeterFace(MeterRecord face) {
  ShowRecord(MeterFields, face, MeterFaceKeys());
  meterTypeShown_ = meterType_->currentIndex();
  const bool used = face.type != MeterTypeDs18b20;
  for (QLineEdit* box : values_) {
    if (!used) box->setText(QString::fromLatin1(notUsed));
    box->setEnabled(used);
  }
  lm335_->setEnabled(meterTypeShown_ == MeterTypeDegrees);
}

// The channel shown with the settings, and the alarm shown.
void Analog::showAll() {
  showMeterFace(GetAnalogRecord(FirstMeter + selectedChannel_).meter);
  ShowFields(SettingFields, 0);
  const std::int32_t pins = GetValue(TemperaturePinsNumber).current;
  showPin(outputPin_, TemperatureOutputPin(pins));
  showPin(inputPin_, TemperatureInputPin(pins));
  showAnalogAlarm();
}

void Analog::takeAll() {
  MeterRecord face = GetAnalogRecord(FirstMeter + selectedChannel_).meter;
  TakeRecord(MeterFields, face, MeterFaceKeys());
  SetMeter(FirstMeter + selectedChannel_, face);
  TakeFields(SettingFields, 0);
  SetValue(TemperaturePinsNumber, TemperaturePins(takenPin(outputPin_), takenPin(inputPin_)));
  takeAnalogAlarm();
}

// The alarm-number list is left as the operator set it.
void Analog::showAnalogAlarm() {
  ShowRecord(AlarmFields, GetAnalogRecord(FirstAnalogAlarm + selectedAlarm_).alarm, AnalogAlarmKeys());
}

void Analog::takeAnalogAlarm() {
  AnalogAlarmRecord alarm = GetAnalogRecord(FirstAnalogAlarm + selectedAlarm_).alarm;
  alarm.alarmNumber = selectedAlarm_ + 1;
  TakeRecord(AlarmFields, alarm, AnalogAlarmKeys());
  SetAnalogAlarm(FirstAnalogAlarm + selectedAlarm_, alarm);
}

}  // namespace ostrin::ui
