#include "app/instance_socket_folder.h"

#include <gtest/gtest.h>

#include <QLocalSocket>

#include "app/single_instance.h"
#include "tests/support/temp_dir.h"

namespace fw::test {
namespace {

// Every user's pipes share one space here: the name is the user's own, and
// a later start of the same user reaches the first through it.
TEST(InstanceSocketPlace, APipeNamedForTheUser) {
  const std::optional<QString> sid = InstanceSocketFolder();
  ASSERT_TRUE(sid);
  EXPECT_TRUE(sid->startsWith("S-1-")) << sid->toStdString();
  TempDir dir;
  const QString folder = QString::fromStdString(dir.Path() + "/");
  const std::optional<QString> name = InstanceServerName(folder);
  ASSERT_TRUE(name);
  EXPECT_TRUE(name->startsWith(*sid + "/forum-watcher-")) << name->toStdString();
  EXPECT_EQ(InstanceServerName(folder), name) << "the same folder, the same pipe";

  SingleInstance first(folder, name);
  ASSERT_TRUE(first.Claim());
  QLocalSocket later;
  later.connectToServer(*name);
  EXPECT_TRUE(later.waitForConnected(2000)) << later.errorString().toStdString();
}

}  // namespace
}  // namespace fw::test
