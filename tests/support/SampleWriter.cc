// Orvandel - tests/support/SampleWriter.cc

#include "tests/support/SampleWriter.h"

#include "mail/AreaSet.h"
#include "mail/MailCore.h"
#include "tests/support/Archiver.h"
#include "tests/support/CoreHome.h"
#include "tests/support/FileChecks.h"
#include "tests/support/Samples.h"

using namespace orv;

namespace orvtest {

namespace {

std::string parentOf(const std::string& path) { return path.substr(0, path.rfind('/')); }

class Writer {
 public:
  explicit Writer(SampleWriteResult& result) : result_(result) {}

  void packet(const FileSet& files, const std::string& path) {
    makeDirs(parentOf(path));
    ToolResult r = Archiver::writePacket(files, ArchiveKind::Zip, path);
    done(path, r.ok(), r.message);
  }

  // The files of a message base into dir, made when it is missing.
  void files(const FileSet& files, const std::string& dir) {
    std::string error;
    makeDirs(dir);
    done(dir + "/", files.writeTo(dir, &error), error);
  }

  void text(const std::string& bytes, const std::string& path) {
    makeDirs(parentOf(path));
    done(path, writeWhole(path, bytes), "cannot write");
  }

  // The record the reader keeps for a QWK packet once it has written its
  // replies, made by the reader's own code: the packet is opened in a
  // private home, given a reply and left with the reply packet written;
  // only the record is kept.
  void infoFile(const std::string& packet, const std::string& path) {
    CoreHome home;
    home.put(std::string("orvnd/down/") + kSampleQwkName, readWhole(packet));
    MailCore& core = home.core();
    bool ok = core.openPacket(kSampleQwkName).ok();
    if (ok) {
      const std::string reply = home.put("work/reply.txt", "x\n");
      core.areas()->addReply(PendingLetter{2, "JOHN DOE", "ALL", "x", 0, 0, false, {}, reply}, 2);
      ok = core.areas()->makeReplyPacket().ok();
      core.close();
    }
    const std::string bytes = readWhole(home.infDir() + path.substr(path.rfind('/')));
    if (!ok || bytes.empty()) {
      done(path, false, "the reader made no record");
      return;
    }
    text(bytes, path);
  }

 private:
  void done(const std::string& path, bool ok, const std::string& error) {
    if (ok) {
      result_.written.push_back(path);
    } else {
      result_.ok = false;
      result_.errors.push_back(path + ": " + error);
    }
  }

  SampleWriteResult& result_;
};

}  // namespace

SampleWriteResult writeSamples(const std::string& dir) {
  SampleWriteResult result;
  Writer w(result);
  const QwkPacket qwk = sampleQwkPacket();
  w.packet(QwkPacketBuilder(qwk).files(), dir + "/" + kSampleQwkName);
  const BlueWavePacket blueWave = sampleBlueWavePacket();
  w.packet(BlueWavePacketBuilder(blueWave).files(), dir + "/" + kSampleBlueWaveName);
  const HudsonBase base = sampleHudsonBase();
  w.files(HudsonBaseBuilder(base).files(), dir + "/" + kSampleHudsonDir);
  Mbox box = sampleMbox();
  w.text(MboxBuilder(box).text(), dir + "/" + kSampleMboxPath);
  const QwkReplyPacket replies = sampleQwkReplies();
  w.packet(QwkReplyPacketBuilder(replies).files(), dir + "/" + kSampleReplyPacketPath);
  w.infoFile(dir + "/" + kSampleQwkName, dir + "/" + kSampleInfoPath);
  w.text(sampleAddressBook(), dir + "/" + kSampleAddressBookName);
  return result;
}

}  // namespace orvtest
