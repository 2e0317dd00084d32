// Orvandel - tests/builders/Samples_test.cc
// samples/ holds exactly what the sample descriptions give today: a change
// to a description or a builder that was not followed by mksamples shows up
// here instead of as a stale make run.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/support/Archiver.h"
#include "tests/support/FileChecks.h"
#include "tests/support/SampleWriter.h"
#include "tests/support/TempDir.h"

namespace {

// The files below dir, as paths relative to it.
std::set<std::string> filesBelow(const std::string& dir, const std::string& prefix = "") {
  std::set<std::string> found;
  for (const std::string& name : orvtest::sortedNames(dir + "/" + prefix)) {
    const std::string relative = prefix + name;
    const std::set<std::string> inner = filesBelow(dir, relative + "/");
    if (orvtest::sizeOf(dir + "/" + relative) >= 0)
      found.insert(relative);
    else
      found.insert(inner.begin(), inner.end());
  }
  return found;
}

TEST(Samples, ShippedSamplesAreTheOnesTheDescriptionsGive) {
  if (!orvtest::Archiver::available(orvtest::ArchiveKind::Zip))
    GTEST_SKIP() << "zip is not installed";
  TempDir fresh;
  const orvtest::SampleWriteResult result = orvtest::writeSamples(fresh.path());
  ASSERT_TRUE(result.ok) << testing::PrintToString(result.errors);

  const std::string shipped = ORV_SOURCE_DIR "/samples";
  std::set<std::string> expected = filesBelow(fresh.path());
  // Written by hand, not by the sample maker.
  expected.insert({"README.md", "orvnd.rc"});
  EXPECT_EQ(filesBelow(shipped), expected) << "run build/tests/mksamples";
  for (const std::string& file : filesBelow(fresh.path()))
    EXPECT_TRUE(orvtest::readWhole(shipped + "/" + file) == orvtest::readWhole(fresh.file(file)))
        << file << " differs: run build/tests/mksamples";
}

}  // namespace
