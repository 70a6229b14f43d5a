/*
 * Runs the file reader and writer through their modes against real files in a temporary folder and
 * expects the same bytes from each. The option tables feed loops, and SCOPED_TRACE tells which
 * entry failed. Where a test looks at what was written, the writer sits in an inner block, because
 * it has to be destroyed before its last buffered bytes can be relied on.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "foundation/file_reader.h"
#include "foundation/file_writer.h"
#include "foundation/scope_guard.h"
#include "foundation/utf8_files.h"
#include "host_api/host_functions.h"
#include "tests/support/temp_folder.h"

namespace {

// The mapped and copied ways stay out of this table, which also feeds the test that resizes a file
// while it is being read.
constexpr ReadOptions kStreamingWays[] = {
    {},
    {.mode = ReadMode::Overlapped, .blockSize = 5000, .blockCount = 1},
    {.mode = ReadMode::Synchronous},
    {.mode = ReadMode::Synchronous, .blockSize = 0},
    {.mode = ReadMode::SynchronousUnbuffered, .blockCount = 9},
};
constexpr ReadOptions kMapped = {.mode = ReadMode::Synchronous, .mapBelow = UINT32_MAX};
constexpr ReadOptions kCopied = {
    .mode = ReadMode::Synchronous, .mapFrom = 1 << 20, .mapBelow = 1 << 20};
constexpr WriteMode kWriteModes[] = {WriteMode::Synchronous, WriteMode::Overlapped,
                                     WriteMode::WriteThrough, WriteMode::Unbuffered};

// The generator keeps its default seed, so each run gets the same bytes and a failure can be
// repeated.
std::string Noise(std::size_t size) {
  std::mt19937 random;
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}

std::string Read(YVK_FileReader& reader, int count) {
  std::string bytes(count, '\0');
  bytes.resize(reader.Read(bytes.data(), count));
  return bytes;
}

int Write(YVK_FileWriter& writer, std::string_view bytes) {
  return writer.Write(bytes.data(), static_cast<int>(bytes.size()));
}

// Shares reading but not writing. While this handle lives, a reader can open the file only if it
// shares write access itself, and a second writer is refused.
UniqueHandle OpenAsOtherProgram(const std::string& path) {
  return UniqueHandle(
      NullIfInvalid(YVK_CreateFileUTF8(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL)));
}

// Growing a file this way leaves zero bytes in the new part. A failed assertion here leaves the
// helper, not the calling test.
void SetSize(const UniqueHandle& file, std::int64_t size) {
  FILE_END_OF_FILE_INFO end = {};
  end.EndOfFile.QuadPart = size;
  ASSERT_TRUE(SetFileInformationByHandle(file.get(), FileEndOfFileInfo, &end, sizeof end));
}

TEST(FileReader, EveryWayGivesTheSameBytesThroughRandomSeeks) {
  constexpr int kSize = 200'001;
  const TempFolder temp;
  const std::string contents = Noise(kSize);
  const std::string path =
      temp.Write(std::string(150, 'x') + "/音" + std::string(150, 'y'), contents);
  std::vector<ReadOptions> ways = {kMapped, kCopied};
  ways.insert(ways.end(), std::begin(kStreamingWays), std::end(kStreamingWays));

  for (const ReadOptions& way : ways) {
    SCOPED_TRACE(&way - ways.data());
    YVK_FileReader reader(path.c_str(), way);
    ASSERT_EQ(reader.GetSize(), kSize);
    ASSERT_TRUE(Read(reader, kSize + 1) == contents);
    std::mt19937 random;
    int position = kSize;
    for (int step = 0; step < 300; ++step) {
      if (random() % 2) {
        // Lands between -10,000 and 210,000, so both ends are overshot. The reader must accept
        // that and clamp, as with -500 to 0 or 205,000 to 200,001.
        const int target = static_cast<int>(random() % (kSize + 20'000)) - 10'000;
        ASSERT_TRUE(reader.SetPosition(target));
        position = std::clamp(target, 0, kSize);
      }
      const int count = static_cast<int>(random() % (step % 2 ? 30 : 30'000));
      ASSERT_TRUE(Read(reader, count) == contents.substr(position, count)) << "step " << step;
      position = std::min(position + count, kSize);
      ASSERT_EQ(reader.GetPosition(), position);
    }
  }
}

TEST(FileReader, FollowsAFileThatAnotherProgramGrowsAndShrinks) {
  const TempFolder temp;
  for (const ReadOptions& way : kStreamingWays) {
    SCOPED_TRACE(&way - kStreamingWays);
    const UniqueHandle other = OpenAsOtherProgram(temp.Write("音", "abc"));
    YVK_FileReader reader(temp.Path("音").c_str(), way);
    EXPECT_EQ(Read(reader, 100), "abc");
    SetSize(other, 1'000'000);
    // The reader has already met the end at 3 bytes and must notice the growth instead of
    // remembering that end.
    EXPECT_EQ(Read(reader, 2), std::string(2, '\0'));
    SetSize(other, 100);
    // Allows for some bytes beyond the new end at 100, but not for the million that were asked
    // for.
    EXPECT_LT(Read(reader, 1'000'000).size(), 100'000u);
    EXPECT_EQ(reader.GetSize(), 100);
  }
}

TEST(FileReader, ReadsBeyondFourGibibytes) {
  // 4,294,967,297, which cut to 32 bits would be 1: the second read would then begin with "tart"
  // instead of "end".
  constexpr std::int64_t kOffset = (1LL << 32) + 1;
  const TempFolder temp;
  const std::string path = temp.Write("sparse", "start");
  // The handle is a temporary and closes with this statement; left open, it would keep the writer
  // below from opening the file.
  SetSize(OpenAsOtherProgram(path), kOffset);
  {
    YVK_FileWriter writer(path.c_str(), {.append = true});
    Write(writer, "end");
  }
  for (const ReadOptions& way : {ReadOptions(), kMapped}) {
    YVK_FileReader reader(path.c_str(), way);
    EXPECT_EQ(Read(reader, 5), "start");
    reader.SetPosition(kOffset);
    EXPECT_EQ(Read(reader, 5), "end");
  }
}

TEST(FileReader, StaysClosedWhenItCannotWork) {
  const TempFolder temp;
  YVK_FileReader missing(temp.Path("missing").c_str());
  EXPECT_FALSE(missing.IsOpen());
  EXPECT_FALSE(missing.SetPosition(0));
  EXPECT_EQ(Read(missing, 1), "");

  const std::string path = temp.Write("empty");
  EXPECT_FALSE(YVK_FileReader(path.c_str(), {.blockSize = INT32_MAX}).IsOpen());
  // Windows cannot map an empty file, so the reader has to open it without a mapping.
  EXPECT_TRUE(YVK_FileReader(path.c_str(), kMapped).IsOpen());
}

TEST(FileWriter, EveryModeWritesExactlyWhatItWasGiven) {
  const TempFolder temp;
  const std::string contents = Noise(100'003);
  for (const WriteMode mode : kWriteModes) {
    SCOPED_TRACE(static_cast<int>(mode));
    // Longer than the new contents, so old bytes left at the end would show.
    const std::string path = temp.Write("音", std::string(200'000, 'o'));
    {
      YVK_FileWriter writer(path.c_str(),
                            {.mode = mode, .bufferSize = 1000, .minBuffers = 1, .maxBuffers = 3});
      // 20 buffers of 1000 and one byte over, so Flush has a partly filled buffer to put in the
      // file and writing must go on from an odd offset.
      EXPECT_EQ(Write(writer, contents.substr(0, 20'001)), 20'001);
      EXPECT_TRUE(writer.Flush());
      EXPECT_EQ(YVK_StatUTF8(path.c_str()).value().size, 20'001u);
      Write(writer, contents.substr(20'001));
    }
    {
      YVK_FileWriter writer(path.c_str(), {.mode = mode, .append = true});
      Write(writer, "tail");
    }
    EXPECT_TRUE(temp.Read("音") == contents + "tail");
  }
}

TEST(FileWriter, ThatCannotWorkLeavesAnExistingFileAlone) {
  const TempFolder temp;
  // Options must be judged before the file is opened for overwriting, which would empty it.
  YVK_FileWriter writer(temp.Write("file", "precious").c_str(), {.bufferSize = 0});
  EXPECT_EQ(Write(writer, "x"), 0);
  EXPECT_FALSE(writer.Flush());
  EXPECT_EQ(temp.Read("file"), "precious");
  EXPECT_FALSE(YVK_FileWriter(nullptr).IsOpen());
}

TEST(FileCopy, CopiesARangeAndFailsBeyondTheEnd) {
  const TempFolder temp;
  const std::string contents = Noise(100'000);
  YVK_FileReader reader(temp.Write("from", contents).c_str());
  {
    YVK_FileWriter writer(temp.Path("to").c_str());
    reader.SetPosition(7);
    EXPECT_TRUE(YVK_CopyReaderToWriter(reader, writer, 90'000));
    // After 7 + 90,000 bytes 9,993 remain. The copy must fail without writing them, as the check
    // on the target shows.
    EXPECT_FALSE(YVK_CopyReaderToWriter(reader, writer, 10'000));
  }
  EXPECT_TRUE(temp.Read("to") == contents.substr(7, 90'000));
}

TEST(FileCopy, FailsOnAFullDiskAndTellsTheHostOnce) {
  // Wine's view of the device on which every write fails for lack of space.
  constexpr char kFullDisk[] = R"(Z:\dev\full)";
  static std::vector<int> reports;
  update_disk_counters = [](int, int code) { reports.push_back(code); };
  const ScopeExit restore([] { update_disk_counters = nullptr; });
  const TempFolder temp;
  // Many buffers are in flight, and fail, before the writer learns of the first failure.
  const std::string paths[] = {temp.Write("small", "less than one buffer"),
                               temp.Write("large", Noise(1'000'000))};

  for (const WriteMode mode : kWriteModes) {
    for (const std::string& path : paths) {
      SCOPED_TRACE(testing::Message() << static_cast<int>(mode) << " " << path);
      reports.clear();
      {
        YVK_FileReader reader(path.c_str());
        YVK_FileWriter writer(kFullDisk, {.mode = mode});
        ASSERT_TRUE(writer.IsOpen());
        // The small file fits in one buffer, so the copy can report its failure only if it waits
        // for that buffer to be written.
        EXPECT_FALSE(YVK_CopyReaderToWriter(reader, writer, reader.GetSize()));
        EXPECT_EQ(Write(writer, "more"), 0);
      }
      // Checked after the writer is gone, so a second report made while closing would be caught as
      // well.
      EXPECT_EQ(reports, std::vector{kDiskCounterDiskFull});
    }
  }
}

}  // namespace
