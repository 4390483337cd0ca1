// The Analog category: the eight meter faces (353..360), the reference
// voltage (18), the digital temperature sensor's resolution (186) and pins
// (187), and the eight analog alarms (361..368).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "datafile/FileIo.h"
#include "datafile/Progress.h"
#include "editors/CategoryDescription.h"
#include "editors/CategoryKeys.h"
#include "model/ParameterStore.h"

namespace ostrin {

inline constexpr ParameterNumber ReferenceVoltageNumber = 18;
inline constexpr ParameterNumber TemperatureResolutionNumber = 186;
inline constexpr ParameterNumber TemperaturePinsNumber = 187;

// The meter types, index = value.
inline constexpr std::array<const char*, 8> MeterTypeTexts{
    "OFF", "Volts", "Amps", "Watts", "Degrees", "MPH", "Percent", "DS18B20"};
inline constexpr int MeterTypeDegrees = 4;
inline constexpr int MeterTypeDs18b20 = 7;
// The analog alarm types, index = value.
inline constexpr std::array<const char*, 3> AnalogAlarmTypeTexts{"Disabled", "Low", "High"};

// The single settings each have a section of their own, with the value under
// the key "Setting".
inline constexpr const char* AnalogSettingKey = "Setting";
inline constexpr const char* ReferenceVoltageSection = "Reference Voltage";
inline constexpr const char* TemperatureResolutionSection = "Digital Temperature Resolution";
inline constexpr const char* TemperatureOutputPinSection = "Digital Temperature Output Pin";
inline constexpr const char* TemperatureInputPinSection = "Digital Temperature Input Pin";
inline constexpr const char* TemperatureOutputPinDefault = "1";
inline constexpr const char* TemperatureInputPinDefault = "2";

// Parameter 187 from the pin numbers: output pin x 16, OR the input pin's low four bits.
std::int32_t TemperaturePins(std::int32_t outputPin, std::int32_t inputPin);
// The pin numbers held in parameter 187.
constexpr std::int32_t TemperatureOutputPin(std::int32_t pins) { return pins / 16; }
constexpr std::int32_t TemperatureInputPin(std::int32_t pins) { return pins & 15; }

// "Meter Face 1".."Meter Face 8" and "Analog Alarm 1".."Analog Alarm 8" for 1..8.
std::string MeterFaceSection(int face);
std::string AnalogAlarmSection(int alarm);

// One key of a meter face's or an analog alarm's section, the record field it holds and its control.
using MeterKey = RecordKey<MeterRecord>;
using AnalogAlarmKey = RecordKey<AnalogAlarmRecord>;

// The keys of a meter face's and of an alarm's section, in load and save order.
std::span<const MeterKey> MeterFaceKeys();
std::span<const AnalogAlarmKey> AnalogAlarmKeys();
// The reference voltage (18) and the temperature sensor's resolution (186),
// each the key "Setting" of its own section.
const NumberKey& ReferenceVoltageKey();
const NumberKey& TemperatureResolutionKey();

// Reads the category (missing keys take their defaults) into the store; alarm
// i gets the alarm number i.
void LoadAnalogFromDataFile();
// Writes the category; the result says whether the file could be written.
// Advances the progress window while it writes, when one is given.
SaveResult SaveAnalogToDataFile(ProgressSink* progress = nullptr);


// The category's description: its texts, its load and save, what its dialog edits.
const CategoryDescription& AnalogDescription();
}  // namespace ostrin
