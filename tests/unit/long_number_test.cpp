// A number of more digits than a 32-bit count holds, read through the level
// reader's in-memory entry: "0." then 2^32 zeros then "5" is 5e-4294967297,
// which is 0, never 0.5. The text is one page of zeros mapped thousands of
// times over, so that 4 GB of digits take a few megabytes of memory.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "content/level_files.h"

namespace {

constexpr std::size_t kChunk = std::size_t{1} << 20;  // the zeros mapped again and again
constexpr std::uint64_t kZeros = std::uint64_t{1} << 32;

// A read-only text of `head`, then zeros, then `tail`, with exactly
// `kZeros` zeros at the end of `head` and between them.
class RepeatedZeros {
 public:
  RepeatedZeros(std::string_view head, std::string_view tail) {
    const long page = sysconf(_SC_PAGESIZE);
    const std::size_t headSize = static_cast<std::size_t>(page);
    chunks_ = (kZeros - (headSize - head.size())) / kChunk;
    const std::size_t inTail = kZeros - (headSize - head.size()) - chunks_ * kChunk;
    const std::size_t tailSize = (inTail + tail.size() + headSize - 1) / headSize * headSize;
    size_ = headSize + chunks_ * kChunk + tailSize;
    base_ = static_cast<char*>(
        mmap(nullptr, size_, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0));
    if (base_ == MAP_FAILED) return;
    // The head and the tail in private pages of their own.
    char* headPage = mapPrivate(base_, headSize);
    std::memset(headPage, '0', headSize);
    std::memcpy(headPage, head.data(), head.size());
    char* tailPage = mapPrivate(base_ + headSize + chunks_ * kChunk, tailSize);
    std::memset(tailPage, '0', inTail);
    std::memcpy(tailPage + inTail, tail.data(), tail.size());
    length_ = headSize + chunks_ * kChunk + inTail + tail.size();
    // One file of zeros behind every chunk between them.
    const int zeros = memfd_create("zeros", 0);
    if (zeros < 0 || ftruncate(zeros, kChunk) != 0) return;
    void* fill = mmap(nullptr, kChunk, PROT_WRITE, MAP_SHARED, zeros, 0);
    if (fill == MAP_FAILED) return;
    std::memset(fill, '0', kChunk);
    munmap(fill, kChunk);
    for (std::size_t i = 0; i < chunks_; ++i) {
      if (mmap(base_ + headSize + i * kChunk, kChunk, PROT_READ, MAP_SHARED | MAP_FIXED, zeros,
               0) == MAP_FAILED)
        length_ = 0;
    }
    close(zeros);
  }
  ~RepeatedZeros() {
    if (base_ != MAP_FAILED) munmap(base_, size_);
  }
  std::string_view text() const { return {base_, length_}; }

 private:
  static char* mapPrivate(char* at, std::size_t size) {
    return static_cast<char*>(
        mmap(at, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0));
  }

  char* base_ = static_cast<char*>(MAP_FAILED);
  std::size_t size_ = 0, length_ = 0, chunks_ = 0;
};

TEST(LongNumber, MoreDigitsThanA32BitCountHoldsReadsExactly) {
  // The start's x is the long number; the rest is a small good level.
  const RepeatedZeros text("1\n0.", "5 0\n0\ngate\n0 0 1 1\n");
  ASSERT_GT(text.text().size(), kZeros) << "the zeros could not be mapped";
  ASSERT_EQ(text.text().substr(0, 4), "1\n0.");
  Level level;
  const LoadResult read = readLevel("long.level", text.text(), level);
  ASSERT_TRUE(read.ok()) << read.message;
  EXPECT_EQ(std::bit_cast<std::uint64_t>(level.startX), 0u) << level.startX;
  EXPECT_EQ(level.finish.x2, 1.0);
}

}  // namespace
