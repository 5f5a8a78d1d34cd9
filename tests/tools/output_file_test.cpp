// The shared output writer: an old file survives every failure (a full disk,
// an interruption, a folder that cannot be written to), a FIFO or device is
// written as a stream and never replaced, and an output that is one of the
// inputs is refused whatever its name.
#include "tools/output_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <thread>

#include "tests/support/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

const std::string kOld = "# the designer's notes\n0 U\n1000 end\n";

void put(const std::string& name, const std::string& text) {
  std::ofstream(name, std::ios::binary) << text;
}

std::string contents(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::set<std::string> namesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

// Runs `body` in a child process and answers its wait status: rlimits,
// signals and a changed user stay out of the test process.
int inChild(const std::function<int()>& body) {
  const pid_t child = fork();
  if (child == 0) _exit(body());
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}

// Writes `text` through an OutputFile over `name`; 0 when it commits, 1
// when it fails with a message holding `reason`, else 2.
int writeThrough(const std::string& name, const std::string& text, const std::string& reason) {
  std::string error;
  auto out = OutputFile::open(name, {}, error);
  if (!out) return error.find(reason) != std::string::npos ? 1 : 2;
  out->write(text);
  if (out->commit(error)) return 0;
  return error.find(name) != std::string::npos && error.find(reason) != std::string::npos ? 1 : 2;
}

TEST(OutputFile, ReplacesTheOldFileWholeKeepingItsMode) {
  ScratchFolder scratch;
  put("out.flight", kOld);
  chmod("out.flight", 0640);
  std::string error;
  auto out = OutputFile::open("out.flight", {}, error);
  ASSERT_TRUE(out) << error;
  EXPECT_TRUE(out->isRegularFile());
  out->write("0 -\n");
  std::fputs("10 end\n", out->stream());
  EXPECT_EQ(contents("out.flight"), kOld) << "replaced before the commit";
  ASSERT_TRUE(out->commit(error)) << error;
  EXPECT_EQ(contents("out.flight"), "0 -\n10 end\n");
  struct stat st {};
  stat("out.flight", &st);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(namesIn("."), std::set<std::string>{"out.flight"});
}

TEST(OutputFile, AnOutputNotCommittedLeavesTheOldFileAndNoTemporary) {
  ScratchFolder scratch;
  put("out.flight", kOld);
  {
    std::string error;
    auto out = OutputFile::open("out.flight", {}, error);
    ASSERT_TRUE(out) << error;
    out->write("a partial fl");
  }
  EXPECT_EQ(contents("out.flight"), kOld);
  EXPECT_EQ(namesIn("."), std::set<std::string>{"out.flight"});
}

TEST(OutputFile, AFullDiskLeavesTheOldFileAndGivesTheReason) {
  ScratchFolder scratch;
  put("keep.flight", kOld);
  // A file size limit stands in for a full disk: writes past it fail with
  // EFBIG, as they fail with ENOSPC on a full disk.
  const int status = inChild([] {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{16, 16};
    setrlimit(RLIMIT_FSIZE, &limit);
    return writeThrough("keep.flight", std::string(100000, 'U'), "File too large");
  });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(contents("keep.flight"), kOld);
  EXPECT_EQ(namesIn("."), std::set<std::string>{"keep.flight"});
}

TEST(OutputFile, AFullDeviceIsWrittenInPlaceAndItsFailureReported) {
  std::string error;
  auto out = OutputFile::open("/dev/full", {}, error);
  ASSERT_TRUE(out) << error;
  EXPECT_FALSE(out->isRegularFile());
  out->write("0 U\n10 end\n");
  EXPECT_FALSE(out->commit(error));
  EXPECT_EQ(error, "/dev/full: cannot be written: No space left on device");
}

TEST(OutputFile, AnInterruptedWriteLeavesTheOldFileAndNoTemporary) {
  ScratchFolder scratch;
  put("old.csv", kOld);
  const int status = inChild([] {
    std::string error;
    auto out = OutputFile::open("old.csv", {}, error);
    if (!out) return 2;
    out->write(std::string(100000, 'x'));
    std::fflush(out->stream());
    std::raise(SIGINT);
    return 3;  // not reached: the signal ends the process
  });
  ASSERT_TRUE(WIFSIGNALED(status)) << "exit " << WEXITSTATUS(status);
  EXPECT_EQ(WTERMSIG(status), SIGINT);
  EXPECT_EQ(contents("old.csv"), kOld);
  EXPECT_EQ(namesIn("."), std::set<std::string>{"old.csv"});
}

TEST(OutputFile, AFifoIsWrittenAsAStreamAndStaysAFifo) {
  ScratchFolder scratch;
  ASSERT_EQ(mkfifo("pipe", 0600), 0);
  std::string received;
  std::thread reader([&] { received = contents("pipe"); });
  std::string error;
  auto out = OutputFile::open("pipe", {}, error);  // waits for the reader
  ASSERT_TRUE(out) << error;
  EXPECT_FALSE(out->isRegularFile());
  out->write("0 U\n10 end\n");
  EXPECT_TRUE(out->commit(error)) << error;
  reader.join();
  EXPECT_EQ(received, "0 U\n10 end\n");
  EXPECT_TRUE(fs::is_fifo("pipe"));
  EXPECT_EQ(namesIn("."), std::set<std::string>{"pipe"});
}

TEST(OutputFile, ADescriptorNameAppendsToWhatTheShellOpened) {
  ScratchFolder scratch;
  put("log.txt", "kept\n");
  const int status = inChild([] {
    const int fd = ::open("log.txt", O_WRONLY | O_APPEND);
    if (fd < 0 || dup2(fd, 5) < 0) return 2;
    return writeThrough("/dev/fd/5", "added\n", "");
  });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(contents("log.txt"), "kept\nadded\n");
  EXPECT_EQ(namesIn("."), std::set<std::string>{"log.txt"});
}

TEST(OutputFile, ASymbolicLinkIsWrittenThroughAndStaysALink) {
  ScratchFolder scratch;
  fs::create_directory("real");
  put("real/out.flight", kOld);
  fs::create_symlink("real/out.flight", "link.flight");
  EXPECT_EQ(writeThrough("link.flight", "new\n", ""), 0);
  EXPECT_TRUE(fs::is_symlink("link.flight"));
  EXPECT_EQ(contents("real/out.flight"), "new\n");
  EXPECT_EQ(namesIn("real"), std::set<std::string>{"out.flight"});
}

TEST(OutputFile, AnOutputThatIsAnInputIsRefusedWhateverItsName) {
  ScratchFolder scratch;
  put("x.level", kOld);
  put("other.level", kOld);
  fs::create_hard_link("x.level", "hard.level");
  fs::create_symlink("x.level", "soft.level");
  fs::create_directory("sub");
  struct Case {
    const char* output;
    bool refused;
  };
  for (const Case& c :
       {Case{"x.level", true}, Case{"./x.level", true}, Case{"sub/../x.level", true},
        Case{"hard.level", true}, Case{"soft.level", true}, Case{"other.level", false},
        Case{"new.flight", false}}) {
    SCOPED_TRACE(c.output);
    std::string error;
    auto out = OutputFile::open(c.output, {"other.flight", "x.level"}, error);
    EXPECT_EQ(!out, c.refused) << error;
    if (c.refused) {
      EXPECT_EQ(error, std::string(c.output) +
                           ": is an input of this command (x.level); choose another output");
    }
  }
  EXPECT_EQ(contents("x.level"), kOld);
}

TEST(OutputFile, StandardInputAndOutputAreInputsWhenTheyAreOneOfTheFiles) {
  ScratchFolder scratch;
  put("x.level", kOld);
  put("other.level", kOld);
  // The shell opened the level as standard input and standard output:
  // "fly - F --trace x.level < x.level", "route x.level -o - >> x.level".
  const int status = inChild([] {
    const int level = ::open("x.level", O_RDWR | O_APPEND);
    if (level < 0 || dup2(level, STDIN_FILENO) < 0 || dup2(level, STDOUT_FILENO) < 0) return 9;
    std::string error;
    int refused = 0;
    refused += !OutputFile::open("x.level", {"-"}, error) &&
               error ==
                   "x.level: is an input of this command (standard input); choose another "
                   "output";
    refused += !OutputFile::open("-", {"./x.level"}, error) &&
               error ==
                   "standard output: is an input of this command (./x.level); choose "
                   "another output";
    refused += OutputFile::open("other.level", {"-"}, error) != nullptr;
    return refused;
  });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3);
  EXPECT_EQ(contents("x.level"), kOld);
}

TEST(OutputFile, AFolderThatCannotBeWrittenToIsFoundAtOpen) {
  ScratchFolder scratch;
  chmod(".", 0755);  // for the child that gives up root
  fs::create_directory("locked");
  put("locked/old.png", kOld);
  chmod("locked", 0555);
  fs::create_directory("a.png");
  struct Case {
    const char* output;
    std::string error;
  };
  // A folder that takes no new file is the fault, named by its whole path.
  const std::string locked = (fs::current_path() / "locked").string();
  for (const Case& c :
       {Case{"locked/old.png", locked + ": the folder cannot be written to (Permission denied), "
                                        "so locked/old.png cannot be made in it"},
        Case{"locked/new.png", locked + ": the folder cannot be written to (Permission denied), "
                                        "so locked/new.png cannot be made in it"},
        Case{"none/x.png", "none/x.png: cannot be written: No such file or directory"},
        Case{"a.png", "a.png: is a folder"}, Case{"", "the output has no name"}}) {
    SCOPED_TRACE(c.output);
    // Root writes anywhere: the child gives up root first.
    const int status = inChild([&] {
      if (geteuid() == 0 && setuid(65534) != 0) return 3;
      std::string error;
      return OutputFile::open(c.output, {}, error) ? 2 : error == c.error ? 0 : 1;
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
  chmod("locked", 0755);
  EXPECT_EQ(contents("locked/old.png"), kOld);
  EXPECT_EQ(namesIn("locked"), std::set<std::string>{"old.png"});
}

}  // namespace
