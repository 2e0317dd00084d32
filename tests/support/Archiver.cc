// Orvandel - tests/support/Archiver.cc

#include "tests/support/Archiver.h"

#include "tests/support/ChildProcess.h"
#include "tests/support/FileChecks.h"
#include "tests/support/TempDir.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvtest {

namespace {

// Packs files into packets and unpacks them again with the archiver programs found on the machine;
// a plain packet is simply a directory. writePacket puts its files into a staging directory and
// leaves the packing to packDirectory, while extract chooses the tool by the packet's first bytes,
// not by its name. The tools are started through runTool and run, inside the directory whose files
// they pack or fill. A missing program is reported as Unavailable, apart from Failed, so a caller
// can tell the two cases apart.
std::string pathIn(const std::string& dir, const std::string& name) { return dir + "/" + name; }

// Follows links, so a link to a directory counts as one. A path that cannot be examined counts as
// none.
bool isDirectory(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::vector<std::string> regularFiles(const std::string& dir) {
  std::vector<std::string> out;
  for (const std::string& name : sortedNames(dir)) {
    struct stat st;
    // lstat does not follow links, so links are left out of a packet just as subdirectories are.
    if (::lstat(pathIn(dir, name).c_str(), &st) == 0 && S_ISREG(st.st_mode)) out.push_back(name);
  }
  return out;
}

// The extension each archiver insists on when the name has none.
const char* archiveExtension(ArchiveKind kind) {
  switch (kind) {
    case ArchiveKind::Zip: return ".zip";
    case ArchiveKind::Arj: return ".arj";
    case ArchiveKind::Lha: return ".lzh";
    case ArchiveKind::Plain: break;
  }
  return "";
}

// The archivers run in another directory, where a relative packet path would point to the wrong
// place. If the current directory cannot be found, the path stays as it is.
std::string absolute(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  char buf[4096];
  if (!::getcwd(buf, sizeof buf)) return path;
  return pathIn(buf, path);
}

ToolResult failed(const std::string& message) {
  ToolResult r;
  r.status = ToolResult::Failed;
  r.message = message;
  return r;
}

ToolResult unavailable(ArchiveKind kind) {
  ToolResult r;
  r.status = ToolResult::Unavailable;
  r.message = std::string(Archiver::kindName(kind)) + " archiver not installed";
  return r;
}

// Exit status 0 gives a default ToolResult, which stands for success. Otherwise the message holds
// the whole command line, the status and the tool's output.
ToolResult runTool(const std::vector<std::string>& argv, const std::string& dir) {
  std::string output;
  int status = Archiver::run(argv, dir, &output);
  if (status == 0) return ToolResult();
  std::string line;
  for (const std::string& a : argv) line += (line.empty() ? "" : " ") + a;
  return failed(line + " exited with " + std::to_string(status) + ": " + output);
}

}  // namespace

const char* Archiver::kindName(ArchiveKind kind) {
  switch (kind) {
    case ArchiveKind::Plain: return "plain";
    case ArchiveKind::Zip: return "zip";
    case ArchiveKind::Arj: return "arj";
    case ArchiveKind::Lha: return "lha";
  }
  return "?";
}

// Looks a program up as a shell does: a name with a slash is tested as it stands, others are tried
// in each PATH directory in turn. Returns an empty string when nothing executable is found.
std::string Archiver::findInPath(const std::string& name) {
  if (name.find('/') != std::string::npos) return ::access(name.c_str(), X_OK) == 0 ? name : "";
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  // The test is <= so that an empty last entry is seen. For "/bin:" the second round starts at 5,
  // the length, and finds the empty name, which means the current directory; the next start, 6,
  // ends the loop.
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::string dir = dirs.substr(start, end - start);
    if (dir.empty()) dir = ".";
    std::string full = pathIn(dir, name);
    if (::access(full.c_str(), X_OK) == 0) return full;
    start = end + 1;
  }
  return "";
}

bool Archiver::available(ArchiveKind kind) {
  switch (kind) {
    case ArchiveKind::Plain: return true;
    // Both directions are asked for, packing and unpacking, so a test can count on a full round
    // trip.
    case ArchiveKind::Zip: return inPath("zip") && inPath("unzip");
    case ArchiveKind::Arj: return inPath("arj");
    case ArchiveKind::Lha: return inPath("jlha") && inPath("java") && inPath("lhasa");
  }
  return false;
}

// Tells the kind from the signature: "PK" 3 4 for zip, 60 EA for arj, "-lh" or "-lz" from the
// third byte for lha. A file that cannot be opened or is not recognized gives Plain.
ArchiveKind Archiver::detect(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return ArchiveKind::Plain;
  unsigned char b[5] = {0, 0, 0, 0, 0};
  ssize_t n = ::read(fd, b, sizeof b);
  ::close(fd);
  // n guards against short files, and a failed read gives -1, which passes none of these tests.
  if (n >= 4 && b[0] == 0x50 && b[1] == 0x4B && b[2] == 3 && b[3] == 4) return ArchiveKind::Zip;
  if (n >= 2 && b[0] == 0x60 && b[1] == 0xEA) return ArchiveKind::Arj;
  if (n >= 5 && b[2] == '-' && b[3] == 'l' && (b[4] == 'h' || b[4] == 'z')) return ArchiveKind::Lha;
  return ArchiveKind::Plain;
}

// Returns the program's exit status, or 127, the shell's code for a command not found, when argv
// is empty, the program is missing or the child gives a negative status. Output is appended to
// what the string already holds, standard output before standard error.
int Archiver::run(const std::vector<std::string>& argv, const std::string& dir,
                  std::string* output) {
  if (argv.empty()) return 127;
  std::vector<std::string> args = argv;
  args[0] = findInPath(argv[0]);
  if (args[0].empty()) return 127;
  ChildOptions options;
  options.directory = dir;
  options.timeoutSeconds = 600;
  ChildResult r = runChild(args, options);
  if (output) *output += r.out + r.err;
  return r.status < 0 ? 127 : r.status;
}

ToolResult Archiver::packDirectory(ArchiveKind kind, const std::string& dir,
                                   const std::string& packetPath) {
  std::vector<std::string> names = regularFiles(dir);
  if (kind == ArchiveKind::Plain) {
    // An existing directory is reused, and files in it under other names stay.
    if (!isDirectory(packetPath) && ::mkdir(packetPath.c_str(), 0700) != 0)
      return failed("cannot create " + packetPath + ": " + std::strerror(errno));
    for (const std::string& name : names) {
      if (!writeWhole(pathIn(packetPath, name), readWhole(pathIn(dir, name))))
        return failed("cannot write " + pathIn(packetPath, name));
      // Has to follow the write, which would set the time anew.
      setMtime(pathIn(packetPath, name), mtimeOf(pathIn(dir, name)));
    }
    return ToolResult();
  }
  if (!available(kind)) return unavailable(kind);

  // Pack under a fresh name carrying the archiver's own extension, then copy
  // to the target: the archiver neither adds an extension to the packet's
  // name nor updates an old archive found there.
  std::string target = absolute(packetPath);
  TempDir staging;
  std::string temp = pathIn(staging.path(), std::string("packet") + archiveExtension(kind));
  std::vector<std::string> argv;
  switch (kind) {
    // The archivers store bare names without directories. Their quiet or yes options keep them
    // from waiting for an answer.
    case ArchiveKind::Zip: argv = {"zip", "-j", "-q", "-X", temp}; break;
    case ArchiveKind::Arj: argv = {"arj", "a", "-e", "-y", temp}; break;
    case ArchiveKind::Lha: argv = {"jlha", "a", temp}; break;
    case ArchiveKind::Plain: break;
  }
  // An empty directory fails here for the archivers, whereas a plain packet may be empty.
  if (names.empty()) return failed("nothing to pack in " + dir);
  // These names are relative, so the tool must run in dir to find them.
  argv.insert(argv.end(), names.begin(), names.end());
  ToolResult r = runTool(argv, dir);
  if (!r.ok()) return r;
  // Exit status 0 alone is not taken as proof that the archive exists.
  if (!exists(temp)) return failed(std::string(kindName(kind)) + " made no archive");
  std::string bytes = readWhole(temp);
  if (!writeWhole(target, bytes))
    return failed("cannot write " + target + ": " + std::strerror(errno));
  return ToolResult();
}

ToolResult Archiver::writePacket(const FileSet& files, ArchiveKind kind,
                                 const std::string& packetPath) {
  if (kind == ArchiveKind::Plain) {
    if (!isDirectory(packetPath) && ::mkdir(packetPath.c_str(), 0700) != 0)
      return failed("cannot create " + packetPath + ": " + std::strerror(errno));
    std::string error;
    if (!files.writeTo(packetPath, &error)) return failed(error);
    return ToolResult();
  }
  if (!available(kind)) return unavailable(kind);
  // This directory must last until packDirectory returns, because the archiver reads the files
  // from it.
  TempDir stage;
  std::string error;
  if (!files.writeTo(stage.path(), &error)) return failed(error);
  return packDirectory(kind, stage.path(), packetPath);
}

// A packet that is a directory is copied, and dir is made if needed. For an archive, dir is the
// tool's working directory, where the files land.
ToolResult Archiver::extract(const std::string& packetPath, const std::string& dir) {
  if (isDirectory(packetPath)) return packDirectory(ArchiveKind::Plain, packetPath, dir);
  ArchiveKind kind = detect(packetPath);
  std::string source = absolute(packetPath);
  switch (kind) {
    case ArchiveKind::Zip:
      // Only the unpacking program is needed here, so available() is not asked: it would also
      // demand zip.
      if (!inPath("unzip")) return unavailable(kind);
      return runTool({"unzip", "-j", "-o", "-qq", source}, dir);
    case ArchiveKind::Arj: {
      if (!inPath("arj")) return unavailable(kind);
      // arj adds ".arj" to a name without an extension; a final dot stops it.
      size_t slash = source.rfind('/');
      // The search starts at the last slash, so a dot in a directory name does not count:
      // "/tmp/a.b/packet" becomes "/tmp/a.b/packet.".
      if (source.find('.', slash == std::string::npos ? 0 : slash) == std::string::npos)
        source += ".";
      return runTool({"arj", "e", "-y", source}, dir);
    }
    case ArchiveKind::Lha:
      if (!inPath("lhasa")) return unavailable(kind);
      return runTool({"lhasa", "-eifq", source}, dir);
    case ArchiveKind::Plain: break;
  }
  return failed(packetPath + " is not an archive");
}

}  // namespace orvtest
