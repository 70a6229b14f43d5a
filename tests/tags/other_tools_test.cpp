// Other programs read what the library writes, and the library reads what they write.
#include <gtest/gtest.h>

#include "tags/ape.h"
#include "tags/id3_writer.h"
#include "tags/ixml.h"
#include "tags/pictures.h"
#include "tags/tag_detection.h"
#include "tags/vorbis_comments.h"
#include "tags/xmp.h"
#include "tests/support/run_tool.h"
#include "tests/support/temp_folder.h"
#include "tests/tags/tag_samples.h"

namespace {

// Each test has its own folder with a cover image in it. One side writes a file, the other reads
// it, and the exact text is compared.
class OtherTools : public testing::Test {
 protected:
  // ID3v2 version 0 asks ffmpeg for no ID3v2 header, so a test can put its own tag in front of
  // these bytes.
  std::string BareMp3() {
    return ReadWholeFile(MakeToneFile(folder_.Path("bare.mp3"), {"-id3v2_version", "0"}));
  }

  static Records ReadFile(const std::string& path) {
    FileSource source(path);
    TagList list;
    Tag_ReadAllTags(source, list);
    return RecordsOf(list);
  }

  // Must stay above imagePath_: members are initialised in order of declaration, and imagePath_
  // writes image_ into this folder.
  TempFolder folder_;
  // Holds FF 00 and FF E0, pairs that ID3 unsynchronisation splits with an extra zero, so such a
  // change would show in the comparisons. The s suffix keeps the zero byte inside the string.
  const std::string image_ = "\x89PNG\xFF\0\xFF\xE0"s + std::string(300, 'p');
  const std::string imagePath_ = folder_.Write("cover.png", image_);
};

TEST_F(OtherTools, ReadOurId3Tag) {
  const Records records = {
      {"ID3:TIT2", "Sóng"},          {"ID3:TXXX:MOOD", "calm"},      {"ID3:COMM", "note"},
      {"ID3:COMM_LANG", "eng"},      {"ID3:CHAP001", "0:500:Intro"}, {"ID3:CHAP002", "500:900"},
      {"ID3:APIC_FILE", imagePath_}, {"ID3:APIC_DESC", "Côver"},     {"ID3:APIC_TYPE", "17"}};
  const std::string path =
      folder_.Write("a.mp3", Written(ID3_BuildTag, records, ID3TagOptions{}) + BareMp3());

  // mutagen names a comment COMM:description:language, so 'COMM::eng' also shows an empty
  // description. No record asks for the CTOC frame; the writer adds it and lists the chapters in
  // order.
  EXPECT_EQ(
      RunPython(R"(
from mutagen.id3 import ID3
t = ID3(args[0])
print(t['TIT2'], t['TXXX:MOOD'], t['COMM::eng'], *t['CTOC:TOC'].child_element_ids)
print(*[(c.start_time, c.end_time, str(c.sub_frames.get('TIT2'))) for c in t.getall('CHAP')])
p = t['APIC:Côver']
print(p.mime, int(p.type), p.data == open(args[1], 'rb').read()))",
                {path, imagePath_}),
      "Sóng calm note CHAP001 CHAP002\n(0, 500, 'Intro') (500, 900, 'None')\nimage/png 17 True\n");
  EXPECT_EQ(Probe(path, "format_tags=MOOD"), "calm");
  EXPECT_EQ(RunTool({"exiftool", "-s3", "-Title", "-Comment", path}), "Sóng\nnote\n");
}

TEST_F(OtherTools, WriteId3TagsThatWeReadAndCarryOver) {
  const std::string audio = BareMp3();
  // The same frames are saved as ID3v2.3 and then as ID3v2.4. Encoding 1 is UTF-16, where the
  // emoji needs a surrogate pair.
  for (const std::string version : {"3", "4"}) {
    const std::string path = folder_.Write("a.mp3", audio);
    RunPython(R"(
from mutagen.id3 import APIC, CHAP, COMM, ID3, POPM, TCON, TIT2, TXXX
t = ID3()
for frame in [TIT2(1, 'Sóng 😀'), TCON(0, '(17)'), TXXX(1, 'MOOD', 'calm'), COMM(1, 'deu', '', 'note'),
              POPM('me', 200), APIC(1, 'image/png', 3, 'Côver', open(args[1], 'rb').read()),
              CHAP('c', 1, 2, sub_frames=[TIT2(1, 'Intro')])]:
    t.add(frame)
t.save(args[0], v2_version=int(args[2])))",
              {path, imagePath_, version});
    // A picture is described by where its bytes lie in the file, so the expected range is looked
    // up in what mutagen just wrote. This needs an image that is stored byte for byte.
    const std::string range =
        Tag_DescribePictureRange(ReadWholeFile(path).find(image_), image_.size());
    // The genre number becomes a name, the language deu becomes part of the comment's key, and the
    // chapter gets a number instead of its ID 'c'.
    EXPECT_EQ(ReadFile(path), (Records{{"ID3:TIT2", "Sóng 😀"},
                                       {"ID3:TCON", "Rock"},
                                       {"ID3:TXXX:MOOD", "calm"},
                                       {"ID3:COMM:deu", "note"},
                                       {"ID3:POPM", kBinary},
                                       {"ID3:CHAP001", "1:2:Intro"},
                                       {"ID3:APIC", "mime:image/png" + range},
                                       {"ID3:APIC_TYPE", "3"},
                                       {"ID3:APIC_DESC", "Côver"}}));

    FileSource source(path);
    ID3RawFrames frames;
    ASSERT_GT(ID3_LoadRawFrames(source, frames), 0);
    // The old frame has to go before the build, or the raw frames would still carry a second MOOD.
    ID3_RemoveRawFrames(frames, "ID3:TXXX:MOOD");
    const std::string tag =
        Written(ID3_BuildTag, {{"ID3:TXXX:MOOD", "wild"}}, ID3TagOptions{.rawFrames = frames});
    // Each old frame is looked up in the new tag: a lost one raises a KeyError, an altered one is
    // printed.
    EXPECT_EQ(RunPython("from mutagen.id3 import ID3\n"
                        "old, new = ID3(args[0]), ID3(args[1])\n"
                        "print(*[(k, new[k].text) for k in old if old[k] != new[k]])",
                        {path, folder_.Write("b.mp3", tag + audio)}),
              "('TXXX:MOOD', ['wild'])\n");
  }
}

TEST_F(OtherTools, WriteAnId3v1BlockThatWeRead) {
  const std::string path = folder_.Write("a.mp3", BareMp3());
  // An ID3v1 block is the last 128 bytes of a file, hence the append. It holds the genre as a
  // number, which the reader turns back into a name.
  RunPython(R"(
from mutagen.id3 import MakeID3v1, TCON, TIT2, TRCK
frames = {'TIT2': TIT2(0, 'Café'), 'TRCK': TRCK(0, '7'), 'TCON': TCON(0, 'Jazz')}
open(args[0], 'ab').write(MakeID3v1(frames)))",
            {path});
  EXPECT_EQ(ReadFile(path),
            (Records{{"ID3:TIT2", "Café"}, {"ID3:TRCK", "7"}, {"ID3:TCON", "Jazz"}}));
}

TEST_F(OtherTools, ReadTagsThatFfmpegWrites) {
  // bitexact keeps ffmpeg from adding an encoder entry, which would be one record too many.
  const std::vector<std::string> options = {"-metadata", "title=Sóng", "-metadata", "comment=note",
                                            "-metadata", "MOOD=calm",  "-metadata", "date=2020",
                                            "-fflags",   "+bitexact"};
  EXPECT_EQ(ReadFile(MakeToneFile(folder_.Path("a.mp3"), options)),
            (Records{{"ID3:TIT2", "Sóng"},
                     {"ID3:TXXX:comment", "note"},
                     {"ID3:TXXX:MOOD", "calm"},
                     {"ID3:TDRC", "2020"}}));

  // The metadata blocks of a FLAC file follow its marker; the comments are of type 4. ffmpeg
  // keeps a comment under DESCRIPTION there.
  constexpr std::uint8_t kLastBlock = 0x80;
  constexpr std::uint8_t kCommentBlock = 4;
  const std::string flac = ReadWholeFile(MakeToneFile(folder_.Path("a.flac"), options));
  ByteReader in(AsBytes(flac));
  ASSERT_TRUE(in.SkipIf("fLaC"));
  // A block header is one byte, with the last-block flag in the top bit and the type in the other
  // seven, then a 24-bit size. A type of 0x84 is a comment block and the last one: it is still
  // read before the loop ends. A failed read counts as the last block.
  for (std::uint8_t type = 0; !(type & kLastBlock);) {
    type = in.ReadU8().value_or(kLastBlock);
    const auto block = in.Take(in.ReadU24BE().value_or(0));
    if ((type & ~kLastBlock) != kCommentBlock || !block) continue;
    EXPECT_EQ(ReadWith(Vorbis_ReadComments, AsText(*block)),
              (Records{{"VORBIS:title", "Sóng"},
                       {"VORBIS:DESCRIPTION", "note"},
                       {"VORBIS:MOOD", "calm"},
                       {"VORBIS:date", "2020"}}));
    return;
  }
  ADD_FAILURE() << "no comment block";
}

TEST_F(OtherTools, ShareAnApeTagWithUs) {
  const std::string bare =
      ReadWholeFile(MakeToneFile(folder_.Path("bare.wv"), {"-fflags", "+bitexact"}));
  const std::string path = folder_.Write(
      "a.wv", bare + Written(APE_BuildTag, {{"APE:Title", "Sóng"}, {"APE:ID3", "x"}}));
  EXPECT_EQ(Probe(path, "format_tags=title"), "Sóng");
  // mutagen joins the two artists with a zero byte, and the reader takes the first. A bytes value
  // makes a binary item, read as the placeholder.
  EXPECT_EQ(RunPython(R"(
from mutagen.apev2 import APEv2
t = APEv2(args[0])
print(t['Title'])
t['Artist'], t['Cover'] = ['one', 'two'], b'\0\1'
t.save())",
                      {path}),
            "Sóng\n");
  EXPECT_EQ(ReadFile(path),
            (Records{{"APE:Title", "Sóng"}, {"APE:Artist", "one"}, {"APE:Cover", kBinary}}));
}

TEST_F(OtherTools, ShareVorbisCommentsAndAPictureWithUs) {
  // Marker 4 + block header 4 + STREAMINFO 34 = 42. The next block has its type at 42, its size at
  // 43 and its body at 46.
  constexpr std::size_t kStreamInfoEnd = 42;
  const std::string comments =
      Written(Vorbis_BuildComments, {{"VORBIS:TITLE", "Sóng"}}, VorbisFraming::Flac);
  std::string flac = ReadWholeFile(MakeToneFile(folder_.Path("bare.flac")));
  const auto oldSize = ByteReader(flac.substr(kStreamInfoEnd + 1)).ReadU24BE();
  // Replaces size and body of ffmpeg's comment block but keeps its type byte, and with it the
  // last-block flag.
  flac.replace(kStreamInfoEnd + 1, 3 + *oldSize, BigEndian(comments.size(), 3) + comments);
  const std::string path = folder_.Write("a.flac", flac);
  EXPECT_EQ(RunTool({"metaflac", "--export-tags-to=-", path}), "TITLE=Sóng\n");
  EXPECT_EQ(Probe(path, "format_tags=title"), "Sóng");

  RunTool({"metaflac", "--set-tag=Artist=Bänd=1", path});
  // Runs on to the end of the file. The reader stops after the comments that the block announces,
  // and ReadWith drops its verdict on the bytes left over.
  const std::string block = ReadWholeFile(path).substr(kStreamInfoEnd + 4);
  EXPECT_EQ(ReadWith(Vorbis_ReadComments, block),
            (Records{{"VORBIS:TITLE", "Sóng"}, {"VORBIS:Artist", "Bänd=1"}}));

  YVK_HeapBuffer text;
  ASSERT_TRUE(FLAC_BuildPictureText(
      ListOf({{"FLACPIC:APIC_FILE", imagePath_}, {"FLACPIC:APIC_DESC", "d"}}), 4, 5, 24, text));
  // Without an APIC_TYPE record the type is 3. The text ends in a zero byte, which a program
  // argument cannot hold, so c_str() cuts it off. The image is padded, hence startswith.
  EXPECT_EQ(
      RunPython(
          "import base64, mutagen.flac\n"
          "p = mutagen.flac.Picture(base64.b64decode(args[0]))\n"
          "print(p.type, p.desc, p.width, p.height, p.data.startswith(open(args[1], 'rb').read()))",
          {std::string(AsText(text.Bytes())).c_str(), imagePath_}),
      "3 d 4 5 True\n");
}

TEST_F(OtherTools, ShareAnXmpPacketWithUs) {
  Records records = {{"XMP:dc/title", "R&B"},
                     {"XMP:dm/artist", "\"A\""},
                     {"XMP:dc/subject", "one"},
                     {"XMP:dc/subject:2", "two"}};
  const std::string path = folder_.Write("a.xmp", Written(XMP_BuildPacket, records).c_str());
  // With -Warning an objection by exiftool would add a line to the output.
  EXPECT_EQ(RunTool({"exiftool", "-s3", "-Title", "-Artist", "-Subject", "-Warning", path}),
            "R&B\n\"A\"\none, two\n");

  RunTool({"exiftool", "-overwrite_original", "-Subject+=three", path});
  records["XMP:dc/subject:3"] = "three";
  EXPECT_EQ(ReadWith(XMP_Read, ReadWholeFile(path)), records);
}

TEST_F(OtherTools, ReadOurIxmlChunk) {
  // 8 / 9 is no XML name: it gets an underscore before the digit and one each for space, slash and
  // space, which gives _8___9.
  const std::string ixml =
      Written(IXML_BuildChunk, {{"IXML:NOTE", "a<b"}, {"IXML:USER:8 / 9", "x"}}, 0);
  std::string wave = ReadWholeFile(MakeToneFile(folder_.Path("bare.wav"))) + "iXML" +
                     LittleEndian(ixml.size()) + ixml;
  // The RIFF size at offset 4 leaves out the first 8 bytes and has to grow with the added chunk.
  wave.replace(4, 4, LittleEndian(wave.size() - 8));
  EXPECT_EQ(RunTool({"exiftool", "-s3", "-BwfxmlNote", folder_.Write("a.wav", wave)}), "a<b\n");
  EXPECT_EQ(
      RunPython(
          "import xml.etree.ElementTree as E\nprint(E.fromstring(args[0]).find('USER')[0].tag)",
          {ixml.c_str()}),
      "_8___9\n");
}

}  // namespace
