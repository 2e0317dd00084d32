// Orvandel - bench/Growth.cc

#include "bench/Growth.h"

#include <archive.h>
#include <archive_entry.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <sstream>

#include "config/Options.h"
#include "core/FileUtil.h"
#include "drivers/Unpacker.h"
#include "letters/BodyLayout.h"
#include "mail/MailCore.h"
#include "platform/Entries.h"
#include "platform/Files.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/CoreHome.h"

namespace bench {

namespace {

// On Linux ru_maxrss is in KiB. It is a high-water mark that never falls, so the difference of two
// readings shows only growth beyond the earlier peak.
long peakKb() {
  struct rusage r;
  getrusage(RUSAGE_SELF, &r);
  return r.ru_maxrss;
}

// A zip of count empty files at path.
bool writeEmptyEntries(const std::string& path, long long count) {
  // ok carries the first failure through all steps; the entry and the archive are freed on every
  // path.
  archive* a = archive_write_new();
  bool ok = archive_write_set_format_zip(a) == ARCHIVE_OK &&
            archive_write_open_filename(a, path.c_str()) == ARCHIVE_OK;
  archive_entry* e = archive_entry_new();
  for (long long i = 0; ok && i < count; ++i) {
    // One entry serves for all files; clearing it drops the fields of the file before.
    archive_entry_clear(e);
    archive_entry_set_pathname(e, ("F" + std::to_string(i)).c_str());
    archive_entry_set_filetype(e, AE_IFREG);
    archive_entry_set_perm(e, 0644);
    archive_entry_set_size(e, 0);
    ok = archive_write_header(a, e) == ARCHIVE_OK;
  }
  archive_entry_free(e);
  // Closing writes the zip's directory, so its result counts. It stands left of the && so that it
  // runs even after a failure.
  ok = archive_write_close(a) == ARCHIVE_OK && ok;
  archive_write_free(a);
  return ok;
}

constexpr double kLayoutBudget = 2.0;  // bytes of layout a byte of text

}  // namespace

int runLayoutLine(long long mb, std::FILE* out) {
  // Made in place, so that no copy of it counts as the layout's.
  std::string text(static_cast<std::size_t>(mb << 20), ' ');
  // The index runs from 0 to 4 and so never reaches the literal's terminator. The text has blanks
  // to break at but no line end.
  for (std::size_t i = 0; i < text.size(); ++i) text[i] = "word "[i % 5];
  // Read after the text is filled, so that its memory is in both readings and cancels out.
  const long before = peakKb();
  orv::LayoutOptions options;
  options.width = 79;
  orv::BodyLayout layout = orv::layoutBody(text, options);
  std::fprintf(out, "layout %lld %ld %ld %zu\n", mb, before, peakKb(), layout.lines.size());
  return 0;
}

// Each size needs a process of its own: within one, the peak left by an earlier layout would hide
// part of the next.
int runGrowth(const std::string& self, const std::string& dataDir, std::FILE* out) {
  int status = 0;
  std::fprintf(out, "Layout of a letter that is one line (width 79)\n");
  std::fprintf(out, "  %8s %10s %12s %10s\n", "MiB", "lines", "layout MiB", "per byte");
  for (long long mb : {16LL, 64LL, 256LL}) {
    orvtest::ChildOptions options;
    options.timeoutSeconds = 600;
    orvtest::ChildResult run =
        orvtest::runChild({self, "--layout-line", std::to_string(mb)}, options);
    std::istringstream in(run.out);
    std::string word;
    long long size = 0, lines = 0;
    long before = 0, after = 0;
    // The fields are read in the order runLayoutLine prints them; a change there must be made here
    // too.
    if (run.status != 0 || !(in >> word >> size >> before >> after >> lines)) {
      std::fprintf(stderr, "orvbench: the layout of %lld MiB failed\n%s", mb, run.err.c_str());
      return 2;
    }
    // KiB to MiB. With 16 MiB of text, a rise from 20000 to 52768 KiB is 32 MiB, or 2.00 a byte,
    // which is just within the budget.
    const double layoutMb = static_cast<double>(after - before) / 1024.0;
    const double perByte = layoutMb / static_cast<double>(mb);
    std::fprintf(out, "  %8lld %10lld %12.1f %10.2f%s\n", mb, lines, layoutMb, perByte,
                 perByte > kLayoutBudget ? "  over the budget" : "");
    // Only remembered, so that the other sizes and the zip are still measured.
    if (perByte > kLayoutBudget) status = 1;
  }

  const std::string zip = dataDir + "/growth-million-empty.zip";
  // A zip from an earlier run is used again; making it is not timed.
  if (!orv::platform::isRegularEntry(zip) && !writeEmptyEntries(zip, 1000000)) {
    std::fprintf(stderr, "orvbench: cannot write %s\n", zip.c_str());
    return 2;
  }
  CoreHome home;
  orv::Unpacker& unpacker = home.core().unpacker();
  unpacker.setMode(orv::UnpackMode::Archive, orv::ArchiveType::Unknown);
  const auto start = std::chrono::steady_clock::now();
  const orv::Status s = unpacker.unpack(zip, home.downwork(), true);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // The unpacker's message and the time are for the reader of the report; the status returned
  // comes from the layout budget.
  std::fprintf(out, "A zip of 1,000,000 empty files: %s in %.2f s\n", s.message().c_str(), seconds);
  return status;
}

}  // namespace bench
