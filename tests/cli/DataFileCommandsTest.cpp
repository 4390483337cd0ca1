/*
 * Runs ostrin-cli's file-only commands, resave, diff and report, as separate processes on files
 * written into a temporary folder, with no controller involved. Each test writes its inputs with
 * TempFolder::Write and runs the program through RunProgram (one output text) or RunProgramApart
 * (stdout and stderr apart). It then checks the exit code, the text and the files left behind.
 * Exit 0 means success or no difference, 1 a difference or a file holding no configuration, 2 a
 * missing file or a usage error.
 */
#include <gtest/gtest.h>

#include "datafile/FileIo.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

namespace ostrin {
namespace {

class DataFileCommandsTest : public ::testing::Test {
 protected:
  TempFolder folder;
};

// Resaving into the same file runs three times. The third run must leave the file byte for byte as
// the second did, and keys the tool does not know, such as [Site] Name, survive every run.
TEST_F(DataFileCommandsTest, ResaveIntoTheSameFileKeepsUnknownKeysAndIsStable) {
  const std::string path = folder.Write("site.ini", "[Site]\r\nName=Hill\r\n[Port 1]\r\nHang_Timer1=35\r\n");
  const std::string resave = "resave --in " + Quoted(path) + " --out " + Quoted(path);
  ASSERT_EQ(RunProgram("ostrin-cli", resave).exitCode, 0);
  ASSERT_EQ(RunProgram("ostrin-cli", resave).exitCode, 0);  // the blank default code now reads back empty
  const std::string twice = ReadWholeFile(path).value();
  EXPECT_NE(twice.find("Name=Hill"), std::string::npos);
  EXPECT_NE(twice.find("Hang_Timer1=35"), std::string::npos);
  ASSERT_EQ(RunProgram("ostrin-cli", resave).exitCode, 0);
  EXPECT_EQ(ReadWholeFile(path).value(), twice);
}

// A missing input, an output in a folder that does not exist, a missing diff file, or no --out:
// each exits with 2 and gives a reason naming the file or option concerned, and the good file is
// left untouched.
TEST_F(DataFileCommandsTest, FileErrorsExitWithTwoAndAReason) {
  const std::string good = folder.Write("good.ini", "[Port 1]\r\nHang_Timer1=35\r\n");
  struct Case {
    std::string arguments;
    std::string reasonPart;
  };
  const Case cases[] = {
      {"resave --in " + Quoted(folder.Path("missing.ini")) + " --out " + Quoted(good), "missing.ini"},
      {"resave --in " + Quoted(good) + " --out " + Quoted(folder.Path("no/such/folder.ini")), "folder.ini"},
      {"diff " + Quoted(good) + " " + Quoted(folder.Path("missing.ini")), "missing.ini"},
      {"resave --in " + Quoted(good), "--out"},
  };
  for (const Case& c : cases) {
    const ProgramResult result = RunProgram("ostrin-cli", c.arguments);
    EXPECT_EQ(result.exitCode, 2) << c.arguments;
    EXPECT_NE(result.output.find(c.reasonPart), std::string::npos) << result.output;
  }
  EXPECT_EQ(ReadWholeFile(good).value(), "[Port 1]\r\nHang_Timer1=35\r\n");
}

TEST_F(DataFileCommandsTest, ResaveMakesANewFileFromAnEmptyOneAndRefusesOtherFiles) {
  struct Case {
    const char* name;
    std::string bytes;
    int exitCode;
  };
  // An empty file, or one holding only blank lines, is taken as a new data file and filled in,
  // Hang_Timer1=20 among its keys. Any other content is refused with 1 and left as it was.
  const Case cases[] = {
      {"empty.ini", "", 0},
      {"blank.ini", "\r\n\r\n", 0},
      {"notes.txt", "Site visit: replaced the fan.\n", 1},
      {"other.ini", "[Site]\nName=Hill\n", 1},
      {"program.bin", std::string("\x7F" "ELF\x02\x01\0\0\n\xFF", 10), 1},
  };
  for (const Case& c : cases) {
    const std::string path = folder.Write(c.name, c.bytes);
    const ProgramResult result = RunProgram("ostrin-cli", "resave --in " + Quoted(path) + " --out " + Quoted(path));
    EXPECT_EQ(result.exitCode, c.exitCode) << c.name << ": " << result.output;
    if (c.exitCode == 0) {
      EXPECT_NE(ReadWholeFile(path).value().find("\r\nHang_Timer1=20\r\n"), std::string::npos) << c.name;
    } else {
      EXPECT_EQ(ReadWholeFile(path).value(), c.bytes) << c.name;
      EXPECT_EQ(result.output, "ostrin-cli: \"" + path +
                                   "\" holds no Ostrin configuration, so nothing was saved (an empty file makes a new "
                                   "data file); give a data file saved by this tool\n");
    }
  }
}

TEST_F(DataFileCommandsTest, DiffPrintsEachDifferingKey) {
  const std::string a = folder.Write("a.ini", "[Port 1]\r\nHang_Timer1=35\r\n[Site]\r\nName=A\r\n");
  // b uses a lower-case section name and plain \n line ends yet still matches a, and its [General]
  // entry and differing Site Name print nothing. The only line is the changed Hang_Timer1, under
  // the section name as a writes it.
  const std::string b = folder.Write("b.ini", "[port 1]\nHang_Timer1=36\n[General]\nTimer_Fan_Timer=10\n[Site]\nName=B\n");
  const ProgramResult different = RunProgram("ostrin-cli", "diff " + Quoted(a) + " " + Quoted(b));
  EXPECT_EQ(different.exitCode, 1);
  EXPECT_EQ(different.output, "[Port 1] Hang_Timer1: 35 -> 36\n");

  const ProgramResult same = RunProgram("ostrin-cli", "diff " + Quoted(a) + " " + Quoted(a));
  // Identical files exit with 0 and print nothing.
  EXPECT_EQ(same.exitCode, 0);
  EXPECT_EQ(same.output, "");
}

// Restrictions3 is absent from b, yet it prints as 123 raw and as All Ports in words, so an absent
// key is compared as that value.
TEST_F(DataFileCommandsTest, DiffPrintsValuesInTheDialogsWordsOrWithRawAsTheFilesText) {
  const std::string a = folder.Write("a.ini",
                                     "[Port 1]\r\nInitial_Voice_ID1=124 208 132\r\nTONE_Encode_Polarity=0\r\n"
                                     "[Macros]\r\nMacro3= 37 116\r\nRestrictions3=13\r\n");
  const std::string b = folder.Write("b.ini",
                                     "[Port 1]\r\nInitial_Voice_ID1=124 190\r\nTONE_Encode_Polarity=1\r\n"
                                     "[Macros]\r\nMacro3= 811\r\n");
  const ProgramStreams words = RunProgramApart("ostrin-cli", "diff " + Quoted(a) + " " + Quoted(b));
  EXPECT_EQ(words.exitCode, 1);
  EXPECT_EQ(words.out,
            "[Port 1] Initial_Voice_ID1: HELLO THIS IS -> HELLO REPEATER\n"
            "[Port 1] TONE_Encode_Polarity: Lo -> Hi\n"
            "[Macros] Macro3: 37 Port 1 Repeat ON; 116 Say Time -> 811 Suspend Setpoint 2\n"
            "[Macros] Restrictions3: Ports 1 & 3 -> All Ports\n");

  const ProgramStreams raw = RunProgramApart("ostrin-cli", "diff --raw " + Quoted(a) + " " + Quoted(b));
  EXPECT_EQ(raw.exitCode, 1);
  EXPECT_EQ(raw.out,
            "[Port 1] Initial_Voice_ID1: 124 208 132 -> 124 190\n"
            "[Port 1] TONE_Encode_Polarity: 0 -> 1\n"
            "[Macros] Macro3: 37 116 -> 811\n"
            "[Macros] Restrictions3: 13 -> 123\n");
}

TEST_F(DataFileCommandsTest, ReportWritesTheSiteSheetOfADataFile) {
  const std::string site = std::string(OSTRIN_TEST_DATA_DIR) + "/sample-site.ini";
  const std::string out = folder.Path("site.html");
  const ProgramStreams written = RunProgramApart("ostrin-cli", "report --in " + Quoted(site) + " --out " + Quoted(out));
  ASSERT_EQ(written.exitCode, 0) << written.err;
  // Writing to a file puts a single confirmation line on stderr, naming the input by its file name
  // only.
  EXPECT_EQ(written.err, "Wrote the site sheet of sample-site.ini to " + out + "\n");
  const std::string html = ReadWholeFile(out).value_or("");
  EXPECT_EQ(html.find("<!DOCTYPE html>\n"), 0u);
  EXPECT_NE(html.find("<h1>Ostrin site sheet: sample-site.ini</h1>"), std::string::npos);

  // "--out -" sends the page to stdout instead, so only its size and first line are compared with
  // the file.
  const ProgramStreams toStdout = RunProgramApart("ostrin-cli", "report --in " + Quoted(site) + " --out -");
  EXPECT_EQ(toStdout.exitCode, 0);
  EXPECT_EQ(toStdout.out.size(), html.size()) << "the same page (made a moment later)";
  EXPECT_EQ(toStdout.out.find("<!DOCTYPE html>\n"), 0u);

  const ProgramStreams missing =
      RunProgramApart("ostrin-cli", "report --in " + Quoted(folder.Path("missing.ini")) + " --out " + Quoted(out));
  // A missing input exits with 2 and names the file.
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_NE(missing.err.find("missing.ini"), std::string::npos);
}

}  // namespace
}  // namespace ostrin
