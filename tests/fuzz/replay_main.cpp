// A plain main for a fuzz target, on any compiler: runs the target once on
// every input named, a folder standing for each file in it, so that the kept
// regression inputs are replayed by every build's tests. A target's own
// checks abort on a fault; an input that cannot be read, or a folder with
// no input, is an error, never a replay skipped.
//   <target>_replay INPUT_OR_FOLDER...
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
// Defined by the targets that set something up first; weak, for the others.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace fs = std::filesystem;

namespace {

// The files to replay: each one named, and every file of each folder named, in order.
// Absolute, for a target may work in a folder of its own once set up.
bool collectInputs(const fs::path& named, std::vector<fs::path>& inputs) {
  std::error_code error;
  const fs::path given = fs::absolute(named, error);
  if (!fs::is_directory(given, error)) {
    inputs.push_back(given);
    return true;
  }
  std::vector<fs::path> found;
  for (const fs::directory_entry& entry : fs::directory_iterator(given, error))
    if (entry.is_regular_file()) found.push_back(entry.path());
  if (error || found.empty()) {
    std::fprintf(stderr, "%s: no inputs to replay\n", given.string().c_str());
    return false;
  }
  std::sort(found.begin(), found.end());
  inputs.insert(inputs.end(), found.begin(), found.end());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s INPUT_OR_FOLDER...\n", argv[0]);
    return 2;
  }
  std::vector<fs::path> inputs;
  for (int i = 1; i < argc; ++i)
    if (!collectInputs(argv[i], inputs)) return 1;
  if (LLVMFuzzerInitialize != nullptr) LLVMFuzzerInitialize(&argc, &argv);
  for (const fs::path& input : inputs) {
    std::ifstream file(input, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(file),
                                  std::istreambuf_iterator<char>()};
    if (!file.is_open() || file.bad()) {
      std::fprintf(stderr, "%s: cannot be read\n", input.string().c_str());
      return 1;
    }
    std::printf("%s\n", input.string().c_str());
    std::fflush(stdout);  // the input is named before a fault aborts the run
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  }
  std::printf("replayed %zu inputs\n", inputs.size());
  return 0;
}
