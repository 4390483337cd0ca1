/*
 * Tests loading and saving the analog category: meter faces, the reference voltage, the digital
 * temperature settings and the analog alarms. Each test uses the CategoryFileTest fixture, so it
 * has an empty store and a data file of its own. LoadAnalogFromDataFile reads that file into the
 * store, where GetAnalogRecord and GetValue look records up by parameter number.
 * SaveAnalogToDataFile writes them back and reports progress to a sink, and Saved reads single
 * keys of the written file.
 */
#include "editors/AnalogFile.h"

#include "editors/CategoryFileTest.h"

namespace ostrin {
namespace {

using AnalogFileTest = CategoryFileTest;

TEST_F(AnalogFileTest, AMissingFileLoadsTheDefaultsWithAlarmNumbersOneToEight) {
  // No data file has been written yet, so every value comes from the defaults.
  LoadAnalogFromDataFile();
  for (int face = 0; face < MeterFaceCount; ++face) {
    const MeterRecord meter = GetAnalogRecord(FirstMeter + face).meter;
    EXPECT_EQ(meter.type, 0) << face;
    EXPECT_EQ(meter.actualLow, 0) << face;
    EXPECT_EQ(meter.actualHigh, 500) << face;
    EXPECT_EQ(meter.meterLow, 0) << face;
    EXPECT_EQ(meter.meterHigh, 500) << face;
  }
  EXPECT_EQ(GetValue(ReferenceVoltageNumber).current, 500);
  EXPECT_EQ(GetValue(TemperatureResolutionNumber).current, 12);
  EXPECT_EQ(GetValue(TemperaturePinsNumber).current, 18);
  for (int alarm = 0; alarm < AnalogAlarmCount; ++alarm) {
    const AnalogAlarmRecord record = GetAnalogRecord(FirstAnalogAlarm + alarm).alarm;
    // Alarm numbers count from one, not from the index: index 0 holds alarm 1.
    EXPECT_EQ(record.alarmNumber, alarm + 1);
    EXPECT_EQ(record.type, 0) << alarm;
    EXPECT_EQ(record.meter, 0) << alarm;
    EXPECT_EQ(record.macro, 0) << alarm;
    EXPECT_EQ(record.tripValue, 0) << alarm;
  }
  // Loading defaults must not leave any change pending.
  EXPECT_EQ(CountPending(), 0);
}

TEST_F(AnalogFileTest, KeysLoadIntoTheirFaceAlarmAndSetting) {
  WriteDataFile(
      "[Meter Face 3]\r\nType=4\r\nActual Low=273\r\nActual High=298\r\nMeter Low=-5\r\nMeter High=2490mV\r\n"
      "[Reference Voltage]\r\nSetting=330\r\n"
      "[Digital Temperature Resolution]\r\nSetting=nine\r\n"
      "[Analog Alarm 4]\r\nAnalog Alarm Type=2\r\nAnalog Alarm Meter=2\r\nAnalog Alarm Macro=11\r\n"
      "Analog Alarm Trip=-40\r\n");
  LoadAnalogFromDataFile();
  // 355 is Meter Face 3, the third face, so face 1 is 353 and face 8, used below, is 360.
  const MeterRecord meter = GetAnalogRecord(355).meter;
  EXPECT_EQ(meter.type, 4);
  EXPECT_EQ(meter.actualLow, 273);
  EXPECT_EQ(meter.actualHigh, 298);
  EXPECT_EQ(meter.meterLow, -5);
  // "2490mV" loads as 2490, since only the leading number is taken.
  EXPECT_EQ(meter.meterHigh, 2490);
  EXPECT_EQ(GetValue(18).current, 330);
  // The "nine" of the resolution setting has no leading digits, so it loads as 0.
  EXPECT_EQ(GetValue(186).current, 0);
  // 364 is Analog Alarm 4, so alarm 1 is 361 and alarm 8 is 368.
  const AnalogAlarmRecord alarm = GetAnalogRecord(364).alarm;
  EXPECT_EQ(alarm.alarmNumber, 4);
  EXPECT_EQ(alarm.type, 2);
  EXPECT_EQ(alarm.meter, 2);
  EXPECT_EQ(alarm.macro, 11);
  EXPECT_EQ(alarm.tripValue, -40);
}

TEST_F(AnalogFileTest, ThePinKeysCombineIntoOneParameter) {
  struct Case {
    const char* output;
    const char* input;
    int pins;
  };
  // The output pin fills the bits above the low four and the input keeps only its low four. 18 as
  // input becomes 0x12 & 0xF, which is 2, giving 0x12; 18 as output is 0x120, so with input 1 it
  // is 0x121; an unreadable "x" output counts as 0.
  const Case cases[] = {
      {"1", "2", 0x12},
      {"3", "5", 0x35},
      {"1", "18", 0x12},  // only the input's low four bits
      {"18", "1", 0x121},
      {"x", "8", 0x08},
  };
  for (const Case& c : cases) {
    WriteDataFile(std::string("[Digital Temperature Output Pin]\r\nSetting=") + c.output +
                  "\r\n[Digital Temperature Input Pin]\r\nSetting=" + c.input + "\r\n");
    LoadAnalogFromDataFile();
    EXPECT_EQ(GetValue(TemperaturePinsNumber).current, c.pins) << c.output << "/" << c.input;
  }
}

TEST_F(AnalogFileTest, SaveWritesEveryGroupAndStepsByFive) {
  LoadAnalogFromDataFile();
  // Meter Face 8 is given type 7 and meter high 4, which the saved keys below must show.
  SetMeter(360, {0, 7, 1, 2, 3, 4});
  // The pins are saved split back into two keys, output 3 and input 5.
  SetValue(TemperaturePinsNumber, TemperaturePins(3, 5));
  SetValue(TemperatureResolutionNumber, 9);
  SetAnalogAlarm(368, {0, 8, 1, 2, 150, 11});
  ProgressPositions progress;
  const SaveResult result = SaveAnalogToDataFile(&progress);
  ASSERT_TRUE(result.ok());

  EXPECT_EQ(Saved("Meter Face 8", "Type"), "7");
  EXPECT_EQ(Saved("Meter Face 8", "Meter High"), "4");
  // Faces the test did not change are saved too, with their default values.
  EXPECT_EQ(Saved("Meter Face 1", "Actual High"), "500");
  EXPECT_EQ(Saved("Reference Voltage", "Setting"), "500");
  EXPECT_EQ(Saved("Digital Temperature Resolution", "Setting"), "9");
  EXPECT_EQ(Saved("Digital Temperature Output Pin", "Setting"), "3");
  EXPECT_EQ(Saved("Digital Temperature Input Pin", "Setting"), "5");
  EXPECT_EQ(Saved("Analog Alarm 8", "Analog Alarm Type"), "1");
  EXPECT_EQ(Saved("Analog Alarm 8", "Analog Alarm Meter"), "2");
  EXPECT_EQ(Saved("Analog Alarm 8", "Analog Alarm Macro"), "11");
  EXPECT_EQ(Saved("Analog Alarm 8", "Analog Alarm Trip"), "150");
  // Progress starts at 0, rises by five up to 90 and then jumps to 100, twenty positions in all.
  EXPECT_EQ(progress.positions,
            (std::vector<int>{0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70, 75, 80, 85, 90, 100}));
}

}  // namespace
}  // namespace ostrin
