// The manual pages the build makes: ostrin-cli's from its own help texts, so
// that every command and option appears in it, and ostrin-cfg's as written.
#include <gtest/gtest.h>

#include <string>

#include "datafile/FileIo.h"

namespace ostrin {
namespace {

std::string Page(const std::string& name) {
  return ReadWholeFile(std::string(OSTRIN_MAN_DIR) + "/" + name).value_or("");
}

TEST(ManualPages, OfTheCommandLineHoldEveryCommandWithItsOptions) {
  const std::string page = Page("ostrin-cli.1");
  ASSERT_NE(page.find(".TH OSTRIN-CLI \"1\""), std::string::npos) << page.substr(0, 200);
  for (const char* part : {".SS upload", ".SS sync", ".SS report", ".SS read", "--dry-run", "--raw", "--verbose",
                           "OSTRIN_PORT", "EXIT STATUS", "ostrin-cli 1.1.17"}) {
    EXPECT_NE(page.find(part), std::string::npos) << part;
  }
}

TEST(ManualPages, OfTheDesktopToolIsThere) {
  EXPECT_EQ(Page("ostrin-cfg.1").find(".TH OSTRIN-CFG 1"), 0u);
}

}  // namespace
}  // namespace ostrin
