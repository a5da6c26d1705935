#include "platform/helper_http_client.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "common/fw_error.h"
#include "platform/http_exchange.h"
#include "site/fault.h"
#include "site/forum_site.h"
#include "site/http_request.h"
#include "tests/support/temp_dir.h"

namespace fw {
namespace {

using namespace std::chrono_literals;

constexpr HttpLimits kShort{1000ms, 300ms, 1u << 20};
constexpr auto kNoGrace = 200ms;

// A helper that misbehaves: a shell script standing in for the helper
// program. Its process id goes to "pid" beside it, to see that it is gone.
struct HelperCase {
  const char* name;
  const char* script;  // "" for no file at all
  mode_t mode;
  const char* outcome;  // the body, or "error: " and the message's beginning
};

class MisbehavingHelperTest : public testing::TestWithParam<HelperCase> {
 protected:
  test::TempDir dir_;
};

std::string Outcome(HttpClient& client) {
  try {
    return client.Get("http://127.0.0.1:1/forums/post_test2.php?st=1");
  } catch (const FwError& e) {
    return std::string("error: ") + e.what();
  }
}

bool IsRunning(const std::string& pidFile) {
  const std::string pid = test::ReadBytes(pidFile);
  return !pid.empty() && (kill(std::stoi(pid), 0) == 0 || errno != ESRCH);
}

TEST_P(MisbehavingHelperTest, FailsTheRequestAndLeavesNoProcess) {
  const HelperCase& c = GetParam();
  const std::string helper = dir_.File("helper");
  if (*c.script) {
    test::WriteBytes(
        helper, "#!/bin/sh\necho $$ >\"$(dirname \"$0\")/pid\"\n" + std::string(c.script) + "\n");
    chmod(helper.c_str(), c.mode);
  }
  HelperHttpClient client(helper, kShort, kNoGrace);

  const std::string outcome = Outcome(client);
  EXPECT_EQ(outcome.substr(0, std::string(c.outcome).size()), c.outcome);
  if (*c.script && c.mode & S_IXUSR) EXPECT_FALSE(IsRunning(dir_.File("pid")));
}

INSTANTIATE_TEST_SUITE_P(
    Helpers, MisbehavingHelperTest,
    testing::Values(
        HelperCase{"Missing", "", 0, "error: Cannot start the HTTP helper "},
        HelperCase{"NotExecutable", "exit 0", 0600, "error: Cannot start the HTTP helper "},
        HelperCase{"Crashes", "kill -SEGV $$", 0700, "error: The HTTP helper failed"},
        HelperCase{"ExitsWithFailure", "cat >/dev/null; exit 3", 0700,
                   "error: The HTTP helper failed"},
        HelperCase{"SaysNothing", "cat >/dev/null", 0700, "error: Malformed HTTP helper message"},
        HelperCase{"SaysNonsense", "printf 'HTTP/1.1 200 OK'", 0700,
                   "error: Malformed HTTP helper message"},
        HelperCase{"AnswersTwice", "printf '4:body,1:a,4:body,1:b,'", 0700,
                   "error: Malformed HTTP helper message"},
        HelperCase{"NeverAnswers", "exec sleep 60", 0700,
                   "error: The HTTP helper did not answer in time"},
        HelperCase{"ClosesItsOutputAndStays", "exec >&-; exec sleep 60", 0700,
                   "error: The HTTP helper did not answer in time"},
        HelperCase{"AnswersWithoutEnd", "exec cat /dev/zero", 0700,
                   "error: The HTTP helper answered too much"},
        HelperCase{"RelaysAFailure", "printf '5:error,18:Connection refused,'", 0700,
                   "error: Connection refused"},
        HelperCase{"RelaysABody", "printf '4:body,5:1*2*3,'", 0700, "1*2*3"}),
    [](const auto& info) { return info.param.name; });

// The helper gets the address and the settings of this very request.
TEST(HelperHttpClientTest, HandsTheHelperTheRequest) {
  test::TempDir dir;
  const std::string helper = dir.File("helper");
  test::WriteBytes(helper, "#!/bin/sh\ncat >\"$(dirname \"$0\")/request\"\nprintf '4:body,0:,'\n");
  chmod(helper.c_str(), 0700);
  HelperHttpClient client(helper, kShort);
  client.Request = {"proxy.example", 3128, "user", "p\xE0ss\n"};
  const std::string url = "http://forum.example/forums/post_test2.php?st=1";

  EXPECT_EQ(client.Get(url), "");
  EXPECT_EQ(test::ReadBytes(dir.File("request")), EncodeRequest({url, client.Request, kShort}));
}

// Waits up to 10 s for a condition; false when it never came.
template <typename Condition>
bool Eventually(Condition condition) {
  for (int tries = 0; tries < 200; ++tries) {
    if (condition()) return true;
    std::this_thread::sleep_for(50ms);
  }
  return false;
}

// Gone, or a zombie that nobody reaps: either way it does nothing any more.
bool HasEnded(const std::string& pid) {
  std::ifstream stat("/proc/" + pid + "/stat");
  std::string ignored, state;
  return !(stat >> ignored >> ignored >> state) || state == "Z";
}

// A helper whose watcher is killed in the middle of a request ends with it,
// rather than waiting out a stalled site for nobody.
TEST(HttpHelperProgramTest, EndsWhenTheWatcherDies) {
  site::SiteOptions options;
  options.seedTopics = false;
  site::ForumSite site(options);
  site.Start(0);
  site.SetFault(site::ParseFault(site::ParseQuery("mode=delay&pause=60000")));
  test::TempDir dir;
  test::WriteBytes(dir.File("request"),
                   EncodeRequest({site.BaseUrl() + "/forums/post_test2.php?st=1", {}, {}}));
  // The stand-in watcher: a shell that starts the helper and waits for it.
  const std::string script = "cd '" + dir.Path() +
                             "' && '" FW_HTTP_HELPER "' <request >answer & echo $! >'" +
                             dir.File("helper.pid") + "'; wait";
  const pid_t watcher = fork();
  if (watcher == 0) {
    execl("/bin/sh", "sh", "-c", script.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  std::string helper;
  ASSERT_TRUE(Eventually([&] {
    std::ifstream pidFile(dir.File("helper.pid"));
    helper.assign(std::istreambuf_iterator<char>(pidFile), {});
    return helper.ends_with('\n') && site.RequestLog().size() == 1;
  }));
  helper.pop_back();
  ASSERT_FALSE(HasEnded(helper));

  kill(watcher, SIGKILL);
  waitpid(watcher, nullptr, 0);
  EXPECT_TRUE(Eventually([&] { return HasEnded(helper); }));
}

}  // namespace
}  // namespace fw
