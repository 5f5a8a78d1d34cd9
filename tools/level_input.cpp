/*
 * Turns the names given on a command line into what the level tools work on: a session loaded from
 * a level and a ship model, or the text of one file. A name of "-" goes to one shared standard
 * input reader, other names to the file loaders, and a failure comes back as false with a message
 * in error. Standard input is used up by its first read, so checkStandardInput belongs before
 * startLevelFrom and readTextFile. readOldOutput stands apart: it takes "-" as an ordinary file
 * name and an absent file as empty text.
 */
#include "tools/level_input.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "content/file_name.h"
#include "content/whole_file.h"
#include "sim/load_level.h"
#include "tools/command_messages.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Standard input read to its end; the errno of a failed read, else 0.
int readStandardInput(std::string& text) {
#ifdef _WIN32
  // In text mode Windows would turn CR LF into LF and stop at a Ctrl-Z byte, so piped text would
  // differ from the same bytes in a file.
  _setmode(_fileno(stdin), _O_BINARY);
#endif
  text.clear();
  char chunk[65536];
  for (;;) {
    // Cleared so that a value left by an earlier call is not reported as this read's failure. A
    // failure that sets no errno becomes EIO, since 0 means success to the callers.
    errno = 0;
    const std::size_t got = std::fread(chunk, 1, sizeof chunk, stdin);
    text.append(chunk, got);
    if (std::ferror(stdin)) return errno != 0 ? errno : EIO;
    if (got < sizeof chunk && std::feof(stdin)) return 0;
  }
}

std::string cannotRead(const std::string& path, int failure) {
  return inputName(path) + ": " + readFailure(failure);
}

}  // namespace

void addLevelOptions(CommandDeclaration& command, std::string& levelPath, std::string& shipPath) {
  command.option("level", levelPath, "the level file (- for standard input)").required();
  command.option("--ship", shipPath, "the ship model (default: ship.model beside the level)");
}

std::string shipModelFor(const std::string& levelPath, const std::string& shipPath) {
  if (!shipPath.empty()) return shipPath;
  if (levelPath == "-") return "ship.model";
  // For "levels/one.txt" this gives "levels/ship.model"; a bare "one.txt" has an empty parent path
  // and gives "ship.model".
  return nameOf(pathOf(levelPath).parent_path() / "ship.model");
}

bool startLevelFrom(const std::string& levelPath, const std::string& shipPath, GameSession& session,
                    std::string& error) {
  const std::string ship = shipModelFor(levelPath, shipPath);
  LoadResult loaded;
  if (levelPath == "-") {
    std::string text;
    if (const int failure = readStandardInput(text)) {
      error = cannotRead(levelPath, failure);
      return false;
    }
    loaded = loadLevelText(inputName(levelPath), text, ship, session);
  } else {
    loaded = loadLevelFiles(levelPath, ship, session);
  }
  if (!loaded.ok()) {
    error = loaded.message;
    return false;
  }
  resetShip(session);
  return true;
}

bool readTextFile(const std::string& path, std::string& text, std::string& error) {
  if (path == "-") {
    if (const int failure = readStandardInput(text)) {
      error = cannotRead(path, failure);
      return false;
    }
    return true;
  }
  FileBytes bytes;
  if (const int failure = readWholeFile(path, bytes)) {
    error = cannotRead(path, failure);
    return false;
  }
  text.assign(bytes.text());
  return true;
}

bool checkStandardInput(const std::vector<std::string>& inputs, const std::string& shipPath,
                        std::string& error) {
  if (shipPath == "-") {
    error =
        "--ship: the ship model is read from a file; standard input (-) is taken only for "
        "the level or the flight";
    return false;
  }
  if (std::count(inputs.begin(), inputs.end(), "-") > 1) {
    error = "standard input (-) can be read only once; name the other inputs by their files";
    return false;
  }
  return true;
}

bool readOldOutput(const std::string& path, std::size_t limit, std::string& text,
                   std::string& error) {
  text.clear();
  // Returns false in every case, so that a caller sets the message and its own result in one step.
  auto tooLarge = [&](std::uintmax_t size) {
    error = path + ": is " + std::to_string(size) + " bytes, more than a flight file of " +
            std::to_string(limit) +
            " bytes: its comments cannot be kept; remove it or choose "
            "another output";
    return false;
  };
#ifdef _WIN32
  std::error_code ec;
  if (!std::filesystem::is_regular_file(pathOf(path), ec)) return true;
  const std::uintmax_t size = std::filesystem::file_size(pathOf(path), ec);
  if (ec) return true;
  if (size > limit) return tooLarge(size);
  std::ifstream in(pathOf(path), std::ios::binary);
  std::ostringstream whole;
  whole << in.rdbuf();
  text = whole.str();
  return true;
#else
  // Opened without waiting, so that a FIFO without a writer is no hang, and
  // looked at through the descriptor, so that what is read is what was looked at.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return true;
    error = path + ": cannot read the old file's comments: " + std::strerror(errno);
    return false;
  }
  struct stat st {};
  bool ok = true;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    if (static_cast<std::uintmax_t>(st.st_size) > limit) {
      ok = tooLarge(static_cast<std::uintmax_t>(st.st_size));
    } else {
      char chunk[65536];
      for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
          error = path + ": cannot read the old file's comments: " + std::strerror(errno);
          ok = false;
          break;
        }
        if (got == 0) break;
        // The size was checked before reading, but the file can grow meanwhile, so the limit is
        // tested again before each append. With a limit of 100000 and 65536 bytes held, a further
        // 40000 would make 105536, and the file is refused with that count.
        if (text.size() + static_cast<std::size_t>(got) > limit) {
          ok = tooLarge(text.size() + static_cast<std::size_t>(got));
          break;
        }
        text.append(chunk, static_cast<std::size_t>(got));
      }
    }
  }
  ::close(fd);
  // A failure midway leaves earlier chunks in text; they are dropped so that a refused file never
  // hands back part of its contents.
  if (!ok) text.clear();
  return ok;
#endif
}
