/*
 * Tests IniDocument, which parses profile-style text, reads and writes keys, and serialises the
 * text back. Parse builds a document, Read looks a section and key up without regard to case, and
 * Write changes a key where it stands or adds it after its section's last key, adding the section
 * at the end if it is missing. Serialise gives back every byte it was not told to change:
 * comments, unknown keys, blank lines, a byte-order mark and each file's own line ends. The later
 * cases check that values cannot inject lines and that random bytes round-trip.
 */
#include "datafile/IniDocument.h"

#include <gtest/gtest.h>

#include <random>

namespace ostrin {
namespace {

TEST(IniDocumentTest, ReadsWithTheProfileRules) {
  // The text covers the profile read rules: a comment line is no key, spaces around key and value
  // are trimmed, the first key wins whatever its case, and a repeated section header adds to the
  // first. Quotes around a whole value are removed while an unmatched quote stays, and a line
  // without '=' is no key.
  const IniDocument doc = IniDocument::Parse(
      "; a comment = not a key\r\n"
      "[Port 1]\r\n"
      "  TxEnable =  1  \r\n"
      "txenable=0\r\n"
      "Quoted=\"  spaced  \"\r\n"
      "Half=\"open\r\n"
      "Empty=\r\n"
      "no equals sign here\r\n"
      "[port 1]\r\n"
      "Second=from the repeated section\r\n"
      "[Macros]\r\n"
      "Macro37= 37 116 187\r\n");
  struct Case {
    const char* section;
    const char* key;
    const char* value;  // nullptr: missing
  };
  const Case cases[] = {
      {"PORT 1", "TXENABLE", "1"},  // names without regard to case, first key wins
      {"Port 1", "Quoted", "  spaced  "},
      {"Port 1", "Half", "\"open"},
      {"Port 1", "Empty", ""},
      {"Port 1", "no equals sign here", nullptr},
      {"Port 1", "Second", "from the repeated section"},
      {"Macros", "Macro37", "37 116 187"},
      {"Macros", "Macro38", nullptr},
      {"Port 2", "TxEnable", nullptr},
      {"", "; a comment", nullptr},
  };
  // A missing key must read as no value at all, not as an empty string.
  for (const Case& c : cases) {
    const auto value = doc.Read(c.section, c.key);
    if (c.value) {
      ASSERT_TRUE(value.has_value()) << c.section << "/" << c.key;
      EXPECT_EQ(*value, c.value);
    } else {
      EXPECT_FALSE(value.has_value()) << c.section << "/" << c.key;
    }
  }
}

// A 100,000-character value reads back cut to ProfileValueLimit characters, 255 per the test's
// name.
TEST(IniDocumentTest, ValuesAreCutTo255Characters) {
  const std::string longValue(100000, 'x');
  const IniDocument doc = IniDocument::Parse("[S]\nK=" + longValue + "\n");
  EXPECT_EQ(doc.Read("S", "K")->size(), ProfileValueLimit);
}

TEST(IniDocumentTest, WritesInPlaceAndKeepsEverythingElse) {
  const std::string original =
      "; operator's notes\r\n"
      "[General]\r\n"
      "Unknown Key=keep me\r\n"
      "TX_Timer_Units = 1\r\n"
      "\r\n"
      "[Port 1]\r\n"
      "Other=x\r\n";
  IniDocument doc = IniDocument::Parse(original);
  // The match ignores case, so the line keeps the file's spelling "TX_Timer_Units" but loses the
  // spaces around '='.
  doc.Write("general", "tx_timer_units", "0");
  // A new key goes straight after [General]'s last key, ahead of the blank line that ends the
  // section.
  doc.Write("General", "New_Key", "5");
  // [Port 2] does not exist, so its header and key are added at the end of the text.
  doc.Write("Port 2", "TxEnable", "1");
  EXPECT_EQ(doc.Serialise(),
            "; operator's notes\r\n"
            "[General]\r\n"
            "Unknown Key=keep me\r\n"
            "TX_Timer_Units=0\r\n"
            "New_Key=5\r\n"
            "\r\n"
            "[Port 1]\r\n"
            "Other=x\r\n"
            "[Port 2]\r\n"
            "TxEnable=1\r\n");
  // A written value can be read back at once, with no serialise and parse in between.
  EXPECT_EQ(*doc.Read("General", "New_Key"), "5");
}

TEST(IniDocumentTest, KeepsLineEndsAndTheLastLineWithoutOne) {
  IniDocument doc = IniDocument::Parse("[A]\nK=1");
  doc.Write("A", "L", "2");
  doc.Write("B", "M", "3");
  // The last line "K=1" had no line end; one is added before L=2, using the "\n" of the text's
  // first line.
  EXPECT_EQ(doc.Serialise(), "[A]\nK=1\nL=2\n[B]\nM=3\n");

  // A last line that ends in a bare CR keeps its line end when a line follows.
  IniDocument crLast = IniDocument::Parse("[A]\nK=1\r");
  crLast.Write("A", "L", "2");
  crLast.Write("B", "M", "3");
  // The bare CR ending "K=1" counts as that line's end, so L=2 follows it directly, while later
  // lines take the first line's "\n".
  EXPECT_EQ(crLast.Serialise(), "[A]\nK=1\rL=2\n[B]\nM=3\n");
  // Parsing the result again still reads K as 1, so that CR works as a line end and not as part of
  // the value.
  EXPECT_EQ(*IniDocument::Parse(crLast.Serialise()).Read("A", "K"), "1");

  IniDocument fresh;
  fresh.Write("Special Codes", "DTMF Pre Access", " ");
  // A document with no text has no line end to copy, so it writes CRLF.
  EXPECT_EQ(fresh.Serialise(), "[Special Codes]\r\nDTMF Pre Access= \r\n");
  // The single space is written as it is but reads back empty, because read values are trimmed.
  EXPECT_EQ(*fresh.Read("Special Codes", "DTMF Pre Access"), "");
}

// Every line end and a leading byte-order mark read alike, and a write keeps
// the text's own: new lines take its first line end, the mark stays in front.
TEST(IniDocumentTest, ReadsAnyLineEndAndAByteOrderMarkAndWritesThemBack) {
  // The UTF-8 byte-order mark.
  const std::string bom = "\xEF\xBB\xBF";
  struct Case {
    const char* name;
    std::string start;  // what comes before the first section
    std::string eol;
    bool finalLineEnd;
  };
  const Case cases[] = {
      {"LF", "", "\n", true},
      {"CRLF", "", "\r\n", true},
      {"CR", "", "\r", true},
      {"CR, no final line end", "", "\r", false},
      {"BOM, CRLF", bom, "\r\n", true},
      {"BOM, LF, no final line end", bom, "\n", false},
      {"BOM, CR", bom, "\r", true},
  };
  for (const Case& c : cases) {
    const std::string& e = c.eol;
    // A case without a final line end leaves the last key line bare; after the writes that line
    // gets the case's own line end before [Port 2] is added.
    const std::string text = c.start + "[Port 1]" + e + "Hang_Timer1=35" + e + "[General]" + e + "Timer_Fan_Timer=7" +
                             (c.finalLineEnd ? e : "");
    IniDocument doc = IniDocument::Parse(text);
    EXPECT_EQ(doc.Read("Port 1", "Hang_Timer1").value_or("(missing)"), "35") << c.name;
    EXPECT_EQ(doc.Read("General", "Timer_Fan_Timer").value_or("(missing)"), "7") << c.name;
    // An unchanged document has to serialise byte for byte as it was read.
    EXPECT_EQ(doc.Serialise(), text) << c.name;
    doc.Write("Port 1", "Hang_Timer1", "36");
    doc.Write("Port 2", "Hang_Timer1", "1");
    EXPECT_EQ(doc.Serialise(), c.start + "[Port 1]" + e + "Hang_Timer1=36" + e + "[General]" + e + "Timer_Fan_Timer=7" +
                                   e + "[Port 2]" + e + "Hang_Timer1=1" + e)
        << c.name;
  }
}

TEST(IniDocumentTest, AValueCannotAddLines) {
  IniDocument doc;
  doc.Write("Special Codes", "Port 1 UnLock", "12\r\n[Injected]\nKey=1");
  EXPECT_FALSE(doc.Read("Injected", "Key").has_value());
  // After a round trip the document holds one key, so the CR and LF inside the value neither split
  // it nor open an [Injected] section.
  EXPECT_EQ(IniDocument::Parse(doc.Serialise()).Entries().size(), 1u);
}

TEST(IniDocumentTest, UntrustedBytesParseAndSurviveARoundTrip) {
  // A fixed seed makes the 200,000 random bytes the same on every run.
  std::mt19937 random(7);
  std::string garbage;
  for (int i = 0; i < 200000; ++i) garbage.push_back(static_cast<char>(random() & 0xFF));
  // The length 29 is given explicitly because the literal holds a NUL byte after "K=v", where a
  // plain C string would stop.
  garbage += std::string("\n[Unclosed\n=no key\n[S]\nK=v\0x\n", 29);
  IniDocument doc = IniDocument::Parse(garbage);
  // Even random bytes, with the unclosed header and the key-less "=no key" line, must serialise
  // exactly as parsed.
  EXPECT_EQ(doc.Serialise(), garbage);
  doc.Write("S", "K", "w");
  EXPECT_EQ(*IniDocument::Parse(doc.Serialise()).Read("S", "K"), "w");
  // No key K is read under a section named Unclosed, because "[Unclosed" has no closing bracket.
  EXPECT_FALSE(doc.Read("Unclosed", "K").has_value());
}

}  // namespace
}  // namespace ostrin
