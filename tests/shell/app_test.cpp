/*
 * Runs the whole application on a headless platform and checks its exit code, message boxes and
 * report, then tests the lock that keeps a second copy from running. RunApp hands the app a
 * factory for the platform, which passes its boxes and window title back when it is destroyed.
 * Paths are relative, so each test first changes into a temporary directory of its own. The lock
 * tests play the other copy with a second lock object in this process or with a forked child.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <string>

#include "platform/headless/headless_platform.h"
#include "shell/app.h"
#include "shell/single_instance.h"
#include "support/project_files.h"
#include "support/temp_dir.h"
#include "support/world_map_files.h"

namespace vex {
namespace {

// Copies what the host gathered into the caller's variables on destruction, because the app owns
// the platform and the test cannot ask it afterwards. The targets must outlive this object; a null
// pointer skips that copy.
class cTestPlatformSet : public cHeadlessPlatformSet {
 public:
  cTestPlatformSet(MessageBoxResult answer, std::vector<std::string>* boxes, std::string* title)
      : cHeadlessPlatformSet(answer), boxes(boxes), title(title) {
    host.quiet = true;
  }
  ~cTestPlatformSet() override {
    // The host belongs to the base class, so it still exists while this body runs.
    if (boxes) *boxes = host.boxes;
    if (title) *title = host.title;
  }

 private:
  std::vector<std::string>* boxes;
  std::string* title;
};

struct RunResult {
  cAppOutcome outcome;
  std::vector<std::string> boxes;
  std::string title;
};

// answer is what the platform replies to message boxes. result is declared before app so that it
// outlives the platform that writes into it.
RunResult RunApp(cCommandLine options, MessageBoxResult answer) {
  RunResult result;
  cApp app(options, [&](const cCommandLine&) {
    return std::make_unique<cTestPlatformSet>(answer, &result.boxes, &result.title);
  });
  result.outcome = app.Run();
  return result;
}

// Gives an empty string when the file is missing or empty, so a comparison fails instead of the
// read.
std::string FirstLine(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

TEST(App, HeadlessRunEndsAfterItsFramesWithAFreshReport) {
  test::cTempDir dir;
  test::cChangeDir cd(dir.Path());
  test::WriteProject(dir.Path());
  test::WriteWorldMap(dir.Path());
  { std::ofstream("Report_Game.txt") << "old run\n"; }
  cCommandLine options;
  options.frames = 120;
  auto run = RunApp(options, MessageBoxResult::No);
  EXPECT_EQ(run.outcome.exitCode, 0);
  EXPECT_EQ(run.outcome.exitReason, "frames");
  EXPECT_EQ(run.outcome.frames, 120u);
  EXPECT_EQ(run.outcome.scene, SCENE_TITLE);
  // The file held "old run" before the start, so this shows that the report is begun anew and not
  // appended to.
  EXPECT_EQ(FirstLine("Report_Game.txt"), "App : ver 876");
  EXPECT_TRUE(std::filesystem::is_directory("user_data/rpl4"));
  EXPECT_TRUE(std::filesystem::is_directory("bmp/chara_sp"));
  EXPECT_EQ(run.title, "テストゲーム");
}

// A run borrows the report sinks of the process and gives them back: the
// test-wide sink that fails a test on a checked-access report survives it.
TEST(App, ARunPutsBackTheSinksItFound) {
  test::cTempDir dir;
  test::cChangeDir cd(dir.Path());
  test::WriteProject(dir.Path());
  test::WriteWorldMap(dir.Path());
  std::vector<std::string> faults;
  // The sink refers to the local faults, so it has to be taken out again before the test ends.
  AccessFaultHandler outerSink =
      SetAccessFaultHandler([&](std::string_view text) { faults.emplace_back(text); });
  cHeadlessHost outerHost;
  outerHost.quiet = true;
  cMessageHost* outerBefore = AttachMessageHost(&outerHost);
  {
    cCommandLine options;
    options.frames = 2;
    EXPECT_EQ(RunApp(options, MessageBoxResult::No).outcome.exitCode, 0);
  }
  // These two reach the outer sinks only if the run put them back. The exact comparisons below
  // also show that nothing from the run itself ended up there.
  ReportAccessFault("after the run");
  ErrorBox("after the run");
  // outerHost is a local, so it must be detached before it is destroyed.
  AttachMessageHost(outerBefore);
  SetAccessFaultHandler(std::move(outerSink));
  EXPECT_EQ(faults, std::vector<std::string>{"after the run"});
  EXPECT_EQ(outerHost.boxes, std::vector<std::string>{"エラー: after the run"});
}

// The project's files stop the start when one is missing, broken or too new:
// the databases first, then the system data, each with its message.
TEST(App, ProjectFilesThatCannotBeReadEndTheStart) {
  // spoil damages one file of a freshly written project; boxes is the full list of messages
  // expected, in order.
  struct Case {
    const char* what;
    std::function<void()> spoil;
    std::vector<std::string> boxes;
  };
  const std::string tooNew = "実行ファイル(.exe)より上位のバージョンのファイルは使用できません。";
  // A bad database gives two boxes, one for the file and one for the databases as a whole, while
  // bad system data gives one. The bytes 6d 03 00 00 are 0x36D = 877 in little-endian order, one
  // above the 876 that the report names as the program's version. Opening the stream empties the
  // file, so those four bytes are all it holds.
  const Case cases[] = {
      {"missing Picture.dat",
       [] { std::filesystem::remove("data/database/Picture.dat"); },
       {"エラー: data\\database\\Picture.dat の読み込みに失敗しました！",
        "エラー: データベースの読み込みに失敗…"}},
      {"Sound.dat too new",
       [] { std::ofstream("data/database/Sound.dat", std::ios::binary).write("\x6d\x03\0\0", 4); },
       {"エラー: data\\database\\Sound.dat の読み込みに失敗しました！\n" + tooNew,
        "エラー: データベースの読み込みに失敗…"}},
      {"System.dat cut short",
       [] { std::filesystem::resize_file("data/System.dat", 100); },
       {"エラー: data\\System.dat の読み込みに失敗…"}},
      {"System.dat too new",
       [] { std::ofstream("data/System.dat", std::ios::binary).write("\x6d\x03\0\0", 4); },
       {"エラー: data\\System.dat の読み込みに失敗…\n" + tooNew}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new folder for each case keeps the damage of one from reaching the next.
    test::cTempDir dir;
    test::cChangeDir cd(dir.Path());
    test::WriteProject(dir.Path());
    c.spoil();
    cCommandLine options;
    options.frames = 5;
    auto run = RunApp(options, MessageBoxResult::No);
    EXPECT_EQ(run.outcome.exitCode, 1);
    EXPECT_EQ(run.outcome.exitReason, "startup-failed");
    EXPECT_EQ(run.outcome.frames, 0u);
    EXPECT_EQ(run.boxes, c.boxes);
  }
}

TEST(App, SecondCopyAnsweredNoLeavesTheFirstAlone) {
  test::cTempDir dir;
  test::cChangeDir cd(dir.Path());
  // The lock file lives in this folder. No project is written, because the run has to end at the
  // question, before it needs one.
  std::filesystem::create_directory("user_data");
  cInstanceLock first;
  ASSERT_EQ(first.TryAcquire("user_data/vexplay.lock"), cInstanceLock::Result::Acquired);
  cCommandLine options;
  options.frames = 5;
  auto run = RunApp(options, MessageBoxResult::No);
  // Answering no is a normal end, not a failure, hence exit code 0.
  EXPECT_EQ(run.outcome.exitCode, 0);
  EXPECT_EQ(run.outcome.exitReason, "cancelled");
  EXPECT_EQ(run.outcome.frames, 0u);
  ASSERT_EQ(run.boxes.size(), 1u);
  // rfind from position 0 tests that the text starts this way; what follows is left open.
  EXPECT_EQ(run.boxes[0].rfind("二重起動: 既に起動しています。", 0), 0u);
}

TEST(SingleInstance, YesEndsTheRunningCopyAndTakesItsPlace) {
  test::cTempDir dir;
  test::cChangeDir cd(dir.Path());
  std::filesystem::create_directory("user_data");
  // The child reports through this pipe once it holds the lock. Without it the parent could try
  // first and take the lock itself.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    cInstanceLock lock;
    bool ok = lock.TryAcquire("user_data/vexplay.lock") == cInstanceLock::Result::Acquired;
    char c = ok ? 'y' : 'n';
    // _exit leaves at once, without running the destructors of the test objects that the fork
    // copied, such as dir.
    if (write(ready[1], &c, 1) != 1) _exit(3);
    for (;;)
      pause();  // ended by SIGTERM
  }
  char c = 0;
  // Blocks until the child has tried for the lock.
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  ASSERT_EQ(c, 'y');
  cInstanceLock second;
  ASSERT_EQ(second.TryAcquire("user_data/vexplay.lock"), cInstanceLock::Result::HeldByOther);
  EXPECT_EQ(second.HolderPid(), child);
  EXPECT_TRUE(second.EndHolder(500));
  int status = 0;
  // Collects the child and shows that a signal ended it, not an exit of its own.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status));
  // The same object that was refused before can try again and now gets the lock.
  EXPECT_EQ(second.TryAcquire("user_data/vexplay.lock"), cInstanceLock::Result::Acquired);
  close(ready[0]);
  close(ready[1]);
}

TEST(SingleInstance, EndingOurselvesIsRefused) {
  test::cTempDir dir;
  test::cChangeDir cd(dir.Path());
  std::filesystem::create_directory("user_data");
  // Both locks belong to this process, so the holder that second finds is the test itself.
  // EndHolder has to refuse, or it would end the test run.
  cInstanceLock first, second;
  ASSERT_EQ(first.TryAcquire("user_data/vexplay.lock"), cInstanceLock::Result::Acquired);
  ASSERT_EQ(second.TryAcquire("user_data/vexplay.lock"), cInstanceLock::Result::HeldByOther);
  EXPECT_FALSE(second.EndHolder(10));
  // Through the program: "yes" but the holder cannot be ended -> the failure box, exit 1.
  cCommandLine options;
  // first still holds the lock, so the app asks its question, and the yes leads to the same
  // refusal. The second box reports it.
  auto run = RunApp(options, MessageBoxResult::Yes);
  EXPECT_EQ(run.outcome.exitCode, 1);
  ASSERT_EQ(run.boxes.size(), 2u);
  EXPECT_EQ(run.boxes[1], "二重起動: プログラムの終了に失敗しました。");
}

}  // namespace
}  // namespace vex
