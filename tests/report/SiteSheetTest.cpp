#include "report/SiteSheet.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "editors/DataFile.h"
#include "datafile/FileIo.h"
#include "datafile/Profile.h"
#include "editors/MacrosFile.h"
#include "model/ParameterStore.h"
#include "report/HtmlText.h"

namespace ostrin {
namespace {

const std::string sampleSite = std::string(OSTRIN_TEST_DATA_DIR) + "/sample-site.ini";
const std::string sampleSheet = std::string(OSTRIN_TEST_DATA_DIR) + "/sample-site.html";

// The configuration a data file holds, as a save of it writes it.
IniDocument savedConfiguration(const std::string& path) {
  ResetStore();
  OpenDataFile(path);
  return SaveAllToDocument();
}

IniDocument defaultConfiguration() {
  ResetStore();
  IniDocument empty;
  {
    const ProfileSession session(empty);
    LoadAllCategories();
  }
  return SaveAllToDocument();
}

int Count(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST(SiteSheet, OfTheSampleSiteIsTheGoldenPage) {
  // To accept a deliberate change of the page: OSTRIN_UPDATE_GOLDEN=1 test_report, then review the diff.
  const std::string html = SiteSheetHtml(savedConfiguration(sampleSite), {"sample-site.ini", "2025-06-01 09:30"});
  if (std::getenv("OSTRIN_UPDATE_GOLDEN") != nullptr) std::ofstream(sampleSheet, std::ios::binary) << html;
  EXPECT_EQ(html, ReadWholeFile(sampleSheet).value_or("(missing)"));
}

TEST(SiteSheet, ShowsWordsAndNamesTheEntriesLeftAtTheirDefaults) {
  const std::string html = SiteSheetHtml(savedConfiguration(sampleSite), {"sample-site.ini", "today"});
  for (const char* part : {
           "<td class=\"set\">THIS IS N ZERO C A L L REPEATER</td>",      // a voice ID as words
           "<td class=\"set\">N 0 C A L L / R</td>",                      // a CW ID as its characters
           "118 Link Port 1 to Port 2<br>187 Play Message Macro 1</td>",  // macro steps with their functions
           "Macro 11\u201379, 82\u201390: NONE STORED.",                  // the empty macros, named
           "<td class=\"set\">7:00 AM</td>",                              // a set point's start as a time
           "<td class=\"set\">Weekdays</td>",
           "<td class=\"set\">Tone &amp; Carrier</td>",                   // escaped
           "<td>After COS</td>",                                          // a default, not in bold
       }) {
    EXPECT_NE(html.find(part), std::string::npos) << part;
  }
}

TEST(SiteSheet, OfTheDefaultsListsNoneOfTheLongLists) {
  const std::string html = SiteSheetHtml(defaultConfiguration(), {"new.ini", "today"});
  EXPECT_EQ(Count(html, "class=\"set\""), 0);
  for (const char* note : {"Macro 1\u201390: NONE STORED.", "Macro 1\u201370: NONE STORED.",
                           "Memory 1\u201340: NONE STORED.", "Set Point 1\u201340: as the defaults"}) {
    EXPECT_NE(html.find(note), std::string::npos) << note;
  }
  EXPECT_EQ(Count(html, "<section id="), 11);
}

TEST(SiteSheet, TextsFromTheFileCannotAddMarkup) {
  ResetStore();
  MacroRecord macro;
  macro.steps[0] = 37;
  SetMacroCodeFromText(macro, "<b>&\"");
  SetMacro(MacroNumber(1), macro);
  const std::string html = SiteSheetHtml(SaveAllToDocument(), {"<script>.ini", "today"});
  EXPECT_NE(html.find("<td class=\"set\">&lt;b&gt;&amp;&quot;</td>"), std::string::npos);
  EXPECT_EQ(html.find("<script>"), std::string::npos);
}

TEST(HtmlText, EscapesMarkupKeepsUtf8AndReadsOtherBytesAsLatin1) {
  const struct {
    std::string text;
    std::string html;
  } cases[] = {
      {"Tone & Carrier", "Tone &amp; Carrier"},
      {"<a href=\"x\">", "&lt;a href=&quot;x&quot;&gt;"},
      {"K\xC3\xB6ln \xE2\x82\xAC", "K\xC3\xB6ln \xE2\x82\xAC"},  // valid UTF-8 stays
      {"K\xF6ln", "K&#246;ln"},                                  // a Latin-1 byte
      {"\xC3", "&#195;"},                                        // a sequence cut short
      {"\xED\xA0\x80", "&#237;&#160;&#128;"},                    // a surrogate is no character
      {"a\x01" "b", "a&#xFFFD;b"},
  };
  for (const auto& c : cases) EXPECT_EQ(HtmlText(c.text), c.html) << c.text;
}

}  // namespace
}  // namespace ostrin
