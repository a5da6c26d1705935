#include "platform/helper_http_client.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>

#include "common/fw_error.h"
#include "platform/http_exchange.h"

namespace fw {
namespace {

// Room for the framing and an error message beside the largest body.
constexpr std::size_t kFramingRoom = 64u << 10;

class Helper {
 public:
  explicit Helper(const std::string& path) : path_(path) {
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  }
  ~Helper() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.kill();
    process_.waitForFinished(-1);
  }

  void Start(const std::string& input) {
    process_.start(QFile::decodeName(path_.c_str()), {}, QIODevice::ReadWrite);
    if (!process_.waitForStarted(-1))
      throw FwError("Cannot start the HTTP helper " + path_ + ": " +
                    process_.errorString().toStdString());
    process_.write(input.data(), static_cast<qint64>(input.size()));
    process_.closeWriteChannel();
  }

  // Everything the helper writes until it ends.
  std::string Output(QDeadlineTimer deadline, std::size_t most) {
    std::string out;
    while (process_.state() != QProcess::NotRunning) {
      if (deadline.hasExpired()) throw FwError("The HTTP helper did not answer in time");
      // No output for a while, or none to come (standard output closed).
      if (!process_.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
        process_.waitForFinished(static_cast<int>(deadline.remainingTime()));
      Append(out, most);
    }
    Append(out, most);
    if (process_.exitStatus() != QProcess::NormalExit || process_.exitCode() != 0)
      throw FwError("The HTTP helper failed");
    return out;
  }

 private:
  void Append(std::string& out, std::size_t most) {
    const QByteArray read = process_.readAllStandardOutput();
    if (out.size() + static_cast<std::size_t>(read.size()) > most)
      throw FwError("The HTTP helper answered too much");
    out.append(read.constData(), static_cast<std::size_t>(read.size()));
  }

  const std::string& path_;
  QProcess process_;
};

}  // namespace

HelperHttpClient::HelperHttpClient(std::string helperPath, HttpLimits limits,
                                   std::chrono::milliseconds grace)
    : helperPath_(std::move(helperPath)), limits_(limits), grace_(grace) {}

std::string HelperHttpClient::Get(const std::string& url) {
  Helper helper(helperPath_);
  helper.Start(EncodeRequest({url, Request, limits_}));  // the settings of this request
  // The helper keeps the limits itself; the grace covers its start and end.
  const QDeadlineTimer deadline(limits_.total + grace_);
  HttpExchangeReply reply = DecodeReply(helper.Output(deadline, limits_.maxBody + kFramingRoom));
  if (!reply.succeeded) throw FwError(reply.text);
  return std::move(reply.text);
}

}  // namespace fw
