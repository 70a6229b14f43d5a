/*
 * Writes and reads line-based text files and checks quoting, long lines, mixed line endings and
 * failures. The fixture gives each test its own file, named after the test with a non-ASCII
 * letter, and ReadAll collects the lines through the reader. End of file and a read error both
 * stop NextLine, so HasFailed has to tell them apart.
 */
#include "host/line_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/native_path.h"
#include "tags/stdio_file.h"

namespace {

class LineFiles : public testing::Test {
 protected:
  // Removing a file that was not created is no error, which the failure test relies on.
  ~LineFiles() override { std::filesystem::remove(host::NativePath(path_)); }

  std::vector<std::string> ReadAll() const {
    const LineReaderPtr reader(host::OpenLineReader(path_.c_str()));
    std::vector<std::string> lines;
    while (const auto line = reader->NextLine()) lines.emplace_back(line->data());
    EXPECT_FALSE(reader->HasFailed());
    return lines;
  }

  const std::string path_ =
      testing::TempDir() + testing::UnitTest::GetInstance()->current_test_info()->name() + "-ü.txt";
};

// The writer's %p~ quotes a text when it is empty, contains a space, or starts with a quote or #.
// It picks a quote character that the text lacks; if all three occur, it uses backquotes and turns
// those inside into apostrophes. Line breaks become spaces, so \r\n gives two.
TEST_F(LineFiles, EveryTextBecomesOneToken) {
  const std::pair<const char*, const char*> cases[] = {
      {"plain", "plain"},
      {"", R"("")"},
      {"a b", R"("a b")"},
      {R"(a "b")", R"('a "b"')"},
      {R"('a' "b")", R"(`'a' "b"`)"},
      {R"('a' "b" `c`)", R"(`'a' "b" 'c'`)"},
      {R"(a'"`)", R"(a'"`)"},
      {"'tis", R"("'tis")"},
      {"a\r\nb", R"("a  b")"},
      {"#1", R"("#1")"},
  };
  std::vector<std::string> expected;
  const LineWriterPtr writer(host::CreateLineWriter(path_.c_str()));
  for (const auto& [text, token] : cases) {
    writer->WriteLine("F %p~ %u %d", text, 4294967295u, -1);
    expected.push_back(std::string("F ") + token + " 4294967295 -1");
  }
  ASSERT_TRUE(writer->Close());
  EXPECT_EQ(ReadAll(), expected);
}

TEST_F(LineFiles, LinesOfAnyLengthAndEndingComeBackWhole) {
  const std::vector<std::string> lines = {std::string(65535, 'a'), "", std::string(300000, 'b'),
                                          "c"};
  const std::string text = lines[0] + "\r\n\n" + lines[2] + "\nc";
  // The temporary file handle closes at the end of this statement, so the text is on disk before
  // it is read.
  std::fputs(text.c_str(), OpenStdioFile(path_, "wb").get());
  EXPECT_EQ(ReadAll(), lines);

  const LineReaderPtr reader(host::OpenLineReader(path_.c_str()));
  char buffer[4];
  // Three characters and a terminator fit. The rest of a long line is skipped, not returned as the
  // next line.
  for (const char* cut : {"aaa", "", "bbb", "c"}) {
    ASSERT_EQ(reader->ReadLine(buffer, sizeof buffer), LineStatus::Ok);
    EXPECT_STREQ(buffer, cut);
  }
  EXPECT_EQ(reader->ReadLine(buffer, sizeof buffer), LineStatus::End);
}

#ifndef _WIN32
TEST_F(LineFiles, FailuresAreNotMistakenForSuccess) {
  // Writes to /dev/full fail for lack of space, and Close has to report it.
  const LineWriterPtr writer(host::CreateLineWriter("/dev/full"));
  writer->WriteLine("lost");
  EXPECT_FALSE(writer->Close());

  // A folder can be opened here but not read, so the error appears with the first line.
  const LineReaderPtr folder(host::OpenLineReader("/"));
  EXPECT_FALSE(folder->NextLine());
  EXPECT_TRUE(folder->HasFailed());
}
#endif

}  // namespace
