// A category dialog takes nothing that its fields cannot carry to the
// controller: a number outside its range, text that is no number, a word or
// digit that does not convert, a code longer than its field. Save Changes and
// a switch of the port or group shown say which box holds what, and store
// and write nothing.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <fstream>
#include <iterator>
#include <memory>

#include "datafile/DataFileName.h"
#include "editors/SpecialCodesDialog.h"
#include "editors/AnalogDialog.h"
#include "editors/CourtesyTonesDialog.h"
#include "editors/DtmfMemoriesDialog.h"
#include "editors/IdsDialog.h"
#include "editors/LogicAlarmsDialog.h"
#include "editors/MacrosDialog.h"
#include "editors/MessageMacrosDialog.h"
#include "editors/TimersDialog.h"
#include "model/ParameterStore.h"
#include "support/OwnSession.h"
#include "support/TempFolder.h"
#include "ui/ControlIds.h"
#include "ui/ScriptedPrompts.h"

namespace ostrin::ui {
namespace {

// One key only, so any write by a refused save changes the file's bytes.
constexpr const char* fileText = "[Port 1]\r\nHang_Timer1=35\r\n";

std::string readFile(const std::string& path) {
  // Binary mode keeps the "\r\n" line ends, so the comparison is byte for byte.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Gives each row a plain function pointer that builds its dialog type with no parent.
template <typename Dialog>
std::unique_ptr<QDialog> make() {
  return std::make_unique<Dialog>(nullptr);
}

// One bad entry: the dialog to open, the box to type into, the text, and a line the message must
// contain.
struct TypedCase {
  const char* name;
  std::unique_ptr<QDialog> (*open)();
  int box;
  const char* text;
  const char* line;  // the message's line for the box
};

// One row per kind of field.
const TypedCase typedCases[] = {
    {"number past 16 bits", make<Timers_Dialog>, 1119, "99999", "Timeout Timer, seconds: \"99999\" is outside 0..65535"},
    {"negative number", make<Timers_Dialog>, 1116, "-1", "Hang Timers #1, 1/10 seconds: \"-1\" is outside 0..65535"},
    {"text in a number box", make<Timers_Dialog>, 1116, "abc",
     "Hang Timers #1, 1/10 seconds: \"abc\" is not a whole number (0..65535)"},
    {"number with a tail", make<Courtesy_Tones>, 1147, "12x", "\"12x\" is not a whole number (0..65535)"},
    {"meter trip value", make<Analog>, 1257, "70000", "Trip Value: \"70000\" is outside 0..65535"},
    {"typed macro of a list", make<Logic_Alarms_Dialog>, 1251, "70000",
     "High-to-Low Macro To Use: \"70000\" is outside 0..65535"},
    {"unknown voice word", make<IDs>, 1148, "HELLO HELLOO", "HELLOO is not a word of the voice vocabulary"},
    {"unknown CW character", make<IDs>, 1153, "W 1 ?!", "?! is not a CW character"},
    {"unknown message word", make<Message_Macros>, 1224, "ZERO ZEROO",
     "Words of line 1: \"ZERO ZEROO\" ZEROO is not a word of the message vocabulary"},
    {"too many message words", make<Message_Macros>, 1224, "ZERO ZERO ZERO ZERO ZERO ZERO ZERO ZERO ZERO ZERO",
     "has 10 message words, at most 9 are kept"},
    {"letter in a DTMF memory", make<DTMF_Memory>, 1307, "1 X", "X is not a DTMF digit"},
    {"two digits in one place", make<DTMF_Memory>, 1307, "12", "12 is not a DTMF digit"},
    {"DTMF timing past its limit", make<DTMF_Memory>, 1286, "300", "\"300\" is outside 0..255"},
    {"first macro step past 13 bits", make<Macros_Dialog>, 1177, "9000 5", "9000 is outside 0..8191"},
    {"later macro step past 16 bits", make<Macros_Dialog>, 1177, "5 70000", "70000 is outside 0..65535"},
    {"macro code past 8 characters", make<Macros_Dialog>, 1178, "123456789", "is longer than 8 characters"},
    {"global lock past 4 characters", make<Special_Codes_Dialog>, 1264, "ABCDE",
     "Global Lock: \"ABCDE\" is longer than 4 characters"},
    {"pre-access range past a byte", make<Special_Codes_Dialog>, 1287, "300",
     "Start Macro Num: \"300\" is outside 0..255"},
};

// Parameterised over typedCases; each case gets its own session and its own copy of fileText.
class InputChecksTest : public ::testing::TestWithParam<TypedCase> {
 protected:
  OwnSession own;  // a fresh store, data file and dialog memory for each test
  void SetUp() override {
    path = folder.Write("site.ini", fileText);
    SetCurrentDataFileName(path);
  }
  // Takes a line edit or the line edit of an editable combo box. It returns null when the id is
  // neither, which the test's ASSERT_NE catches.
  QLineEdit* box(QDialog& dialog, int id) {
    if (auto* edit = FindControlAs<QLineEdit>(&dialog, id)) return edit;
    auto* combo = FindControlAs<QComboBox>(&dialog, id);
    return combo ? combo->lineEdit() : nullptr;
  }

  ScriptedPrompts prompts;
  TempFolder folder;
  std::string path;
};

TEST_P(InputChecksTest, SaveNamesTheBoxAndStoresAndWritesNothing) {
  const TypedCase& c = GetParam();
  // Built fresh for each case, and destroyed when the test ends.
  const std::unique_ptr<QDialog> dialog = c.open();
  dialog->show();
  QLineEdit* edit = box(*dialog, c.box);
  ASSERT_NE(edit, nullptr);
  edit->setText(QString::fromLatin1(c.text));
  // Message Macros' "Save Changes" is button 4; every other dialog's is button 1.
  const int save = dynamic_cast<Message_Macros*>(dialog.get()) ? 4 : 1;
  FindControlAs<QPushButton>(dialog.get(), save)->click();

  // Exactly one message box: a refused save reports once.
  ASSERT_EQ(prompts.messages.size(), 1);
  EXPECT_TRUE(prompts.messages[0].startsWith("These values cannot be stored in the Ostrin:\n\n")) << prompts.messages[0].toStdString();
  EXPECT_TRUE(prompts.messages[0].contains(QString::fromLatin1(c.line))) << prompts.messages[0].toStdString();
  // The message box carries the dialog's own title as its caption.
  EXPECT_EQ(prompts.captions[0], dialog->windowTitle());
  EXPECT_TRUE(dialog->isVisible());  // back to the dialog to correct it
  // Nothing is stored and the file is unchanged, so the refusal happens before any store or write.
  EXPECT_EQ(CountPending(), 0);
  EXPECT_EQ(readFile(path), fileText);
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfField, InputChecksTest, ::testing::ValuesIn(typedCases),
                         [](const ::testing::TestParamInfo<TypedCase>& row) {
                           // Gtest parameter names take only letters, digits and underscores, so
                           // "number past 16 bits" becomes number_past_16_bits.
                           std::string name = row.param.name;
                           for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

// Same fixture as the parameterised test, used with TEST_F for the switch cases.
class InputChecksSwitchTest : public InputChecksTest {};

TEST_F(InputChecksSwitchTest, APortSwitchKeepsThePortShownUntilItsBoxesFit) {
  Timers_Dialog dialog;
  dialog.show();
  box(dialog, 1119)->setText("99999");
  box(dialog, 1116)->setText("abc");
  FindControlAs<QRadioButton>(&dialog, 1110)->click();

  // Two bad boxes still give a single message that lists both.
  ASSERT_EQ(prompts.messages.size(), 1);  // one box for both problems
  EXPECT_TRUE(prompts.messages[0].contains("\"99999\" is outside")) << prompts.messages[0].toStdString();
  EXPECT_TRUE(prompts.messages[0].contains("\"abc\" is not a whole number"));
  // The refused switch leaves port 0 shown, its radio still checked and the bad text in place.
  EXPECT_EQ(dialog.SelectedPort(), 0);
  EXPECT_TRUE(FindControlAs<QRadioButton>(&dialog, 1109)->isChecked());
  EXPECT_FALSE(FindControlAs<QRadioButton>(&dialog, 1110)->isChecked());
  EXPECT_EQ(box(dialog, 1119)->text(), "99999");
  // Record 1023 keeps 300 because nothing was stored.
  EXPECT_EQ(GetValue(1023).current, 300);

  // Blanks around the upper bound are accepted: " 65535 " is stored as 65535.
  box(dialog, 1119)->setText(" 65535 ");
  box(dialog, 1116)->setText("0");
  FindControlAs<QRadioButton>(&dialog, 1110)->click();
  EXPECT_EQ(dialog.SelectedPort(), 1);
  EXPECT_EQ(GetValue(1023).current, 65535);
}

TEST_F(InputChecksSwitchTest, AGroupSwitchKeepsTheLinesShownUntilTheyConvert) {
  DTMF_Memory dialog;
  dialog.show();
  box(dialog, 1307)->setText("1 X");
  // Switching to the second group must first convert memory 1's "1 X", which fails.
  FindControlAs<QRadioButton>(&dialog, 1318)->click();
  ASSERT_EQ(prompts.messages.size(), 1);
  EXPECT_EQ(box(dialog, 1307)->text(), "1 X");
  // The refused line stored nothing, so memory 1 stays empty.
  EXPECT_EQ(GetDtmfMemory(FirstDtmfMemory).count, 0);
}

}  // namespace
}  // namespace ostrin::ui
