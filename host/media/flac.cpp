/*
 * Finds the format, comments and pictures in the metadata blocks of a FLAC file, and plans a
 * changed file around its untouched audio. ListBlocks walks the chain of blocks for both jobs:
 * ReadFlac makes do with the blocks it could list, while EditFlac refuses a chain that was not
 * followed to its last block. An edit handles the old blocks in their order, then adds comments or
 * a picture that had no block to go into. One padding block ends the new chain, so it alone
 * carries the last-block flag.
 */
#include <algorithm>
#include <vector>

#include "foundation/byte_reader.h"
#include "host/media/containers.h"
#include "tags/byte_writer.h"
#include "tags/id3_layout.h"
#include "tags/pictures.h"
#include "tags/vorbis_comments.h"

namespace host {
namespace {

constexpr std::string_view kSignature = "fLaC";
constexpr std::uint64_t kBlockHeaderSize = 4;
// The top bit of a block's first byte; the other seven bits are the type.
constexpr std::uint8_t kLastBlock = 0x80;

// Types without a name here pass through the cast unchanged, and AddOldBlock copies their blocks
// as they are.
enum class BlockType : std::uint8_t { StreamInfo = 0, Padding = 1, Comments = 4, Picture = 6 };

struct Block {
  BlockType type;
  std::uint64_t offset;  // Of the data.
  std::uint32_t size;

  std::uint64_t End() const { return offset + size; }
};

struct Metadata {
  std::uint64_t begin = 0;  // Behind the signature.
  std::vector<Block> blocks;
  // Set once a block with the last-block flag has been listed, so back() is then the end of the
  // metadata.
  bool intact = false;
};

// Stops at the first block that is cut off or misplaced and returns those before it, with `intact`
// still false.
Metadata ListBlocks(ByteSource& source) {
  // Some programs put an ID3 tag in front; it is kept, but not read.
  const auto id3 = ID3_ParseHeader(AsBytes(source.ReadAtMost(0, kID3HeaderSize)));
  const std::uint64_t start = id3 ? id3->TagSize() : 0;
  Metadata metadata;
  if (source.Read(start, kSignature.size()) != kSignature) return metadata;

  metadata.begin = start + kSignature.size();
  for (std::uint64_t position = metadata.begin; !metadata.intact;) {
    const auto header = source.Read(position, kBlockHeaderSize);
    if (!header) break;
    ByteReader in(*header);
    const std::uint8_t kind = *in.ReadU8();
    // A first byte of 0x84 gives type 4, comments, and the last-block flag. The size leaves out
    // the header's own 4 bytes.
    const Block block{static_cast<BlockType>(kind & ~kLastBlock), position + kBlockHeaderSize,
                      *in.ReadU24BE()};
    // There is only one stream info; a second one is how a run of zero bytes reads.
    const bool misplaced = (block.type == BlockType::StreamInfo) != metadata.blocks.empty();
    // The test also makes the stream info come first, which is why ReadFlac can take the format
    // from blocks.front().
    if (misplaced || block.End() > source.Size()) break;
    metadata.blocks.push_back(block);
    metadata.intact = kind & kLastBlock;
    position = block.End();
  }
  return metadata;
}

std::optional<AudioFormat> ReadStreamInfo(std::string_view data) {
  constexpr std::size_t kFormatOffset = 10;
  ByteReader in(data);
  const auto fields = in.Skip(kFormatOffset) ? in.ReadU64BE() : std::nullopt;
  if (!fields) return std::nullopt;

  // 20 bits of rate, 3 of channels, 5 of sample size and 36 of length.
  AudioFormat format;
  format.container = Container::Flac;
  format.sampleRate = static_cast<int>(*fields >> 44);
  // Channels and sample size are stored less one: 16-bit stereo is held as 1 and 15.
  format.channels = static_cast<int>(*fields >> 41 & 0x7) + 1;
  format.bitsPerSample = static_cast<int>(*fields >> 36 & 0x1F) + 1;
  format.frames = *fields & 0xFFFFFFFFF;
  // Seconds() divides by the rate.
  if (format.sampleRate == 0) return std::nullopt;
  return format;
}

// Loads the fields in front of the image but not the image, whose place in the file goes into the
// descriptor. With the type "image/png" and no description the fields take 4 + 4 + 9 + 4 + 0 + 16
// + 4 = 41 bytes, so the image begins 41 bytes behind block.offset.
void ReadPicture(ByteSource& source, const Block& block, TagList& tags) {
  constexpr std::uint32_t kMaxHeadSize = 16 << 10;
  constexpr std::size_t kDimensionsSize = 16;
  const std::string head = source.ReadAtMost(block.offset, std::min(block.size, kMaxHeadSize));
  ByteReader in(head);
  const auto type = in.ReadU32BE();
  const auto mimeType = in.TakeText(in.ReadU32BE().value_or(0));
  const auto description = in.TakeText(in.ReadU32BE().value_or(0));
  const auto length = in.Skip(kDimensionsSize) ? in.ReadU32BE() : std::nullopt;
  // The position cannot pass the end of `head`, which is no longer than the block, so the
  // subtraction does not wrap.
  if (!type || !mimeType || !description || !length || *length > block.size - in.Position()) return;

  tags.Insert(kFlacPictureKeys.descriptor,
              Tag_DescribePictureMime(*mimeType) +
                  Tag_DescribePictureRange(block.offset + in.Position(), *length));
  tags.Insert(kFlacPictureKeys.type, std::to_string(*type));
  // Otherwise an earlier picture's description would stay beside this picture's descriptor.
  tags.Delete(kFlacPictureKeys.description);
  if (!description->empty())
    tags.Insert(kFlacPictureKeys.description, Tag_DupBounded(*description));
}

std::string BlockHeader(BlockType type, std::uint64_t size, std::uint8_t flags = 0) {
  return static_cast<char>(static_cast<std::uint8_t>(type) | flags) + BigEndian(size, 3);
}

// Takes an optional so that data that could not be built fails the edit just as data too long for
// the 24-bit size field does.
bool AddBlock(BlockType type, const std::optional<std::string>& data, Rewrite& file) {
  if (!data || data->size() > kFlacMaxBlockSize) return false;
  file.Add(BlockHeader(type, data->size()) + *data);
  return true;
}

// Edits the items one by one, so that the vendor and names with several values survive.
std::optional<std::string> EditComments(const std::optional<std::string>& oldData,
                                        const TagList& changes) {
  YVK_HeapBuffer built;
  if (!oldData || Vorbis_BuildComments(built, changes, VorbisFraming::Ogg) == 0)
    return std::nullopt;
  const VorbisComments added = Vorbis_SplitComments(built.Bytes());
  // AddNewBlocks passes the empty text when the file has no comments block; there is then no
  // vendor or item to carry over.
  if (oldData->empty()) return Vorbis_JoinComments(added);

  VorbisComments comments = Vorbis_SplitComments(AsBytes(*oldData));
  // Joining an incomplete list would drop whatever could not be split.
  if (!comments.complete) return std::nullopt;
  // Starting from `changes` keeps the removed keys in the list: they have no item in `built`, yet
  // their old items must go.
  TagList replaced = changes;
  Vorbis_ReadComments(built.Bytes(), replaced);  // A name may be written differently than given.
  // An item "TITLE=Old" is looked up as "VORBIS:TITLE". One without "=" is looked up by its whole
  // text, as substr() then runs to the end.
  std::erase_if(comments.items, [&](std::string_view item) {
    return replaced.Contains("VORBIS:" + std::string(item.substr(0, item.find('='))));
  });
  // In front, where no malformed item can hide them from a reader.
  comments.items.insert(comments.items.begin(), added.items.begin(), added.items.end());
  return Vorbis_JoinComments(comments);
}

std::optional<std::string> NewPicture(const TagList& changes) {
  const std::string path(TagList_Value(changes, kID3PictureKeys.file));
  const auto mimeType = Tag_ImageMimeType(path);
  FileSource file(path);
  // The size is checked first so that a huge file is not loaded. AddBlock checks again, because
  // the picture's other fields add to the length.
  const auto image = file.Size() <= kFlacMaxBlockSize ? file.Read(0, file.Size()) : std::nullopt;
  if (!mimeType || !image) return std::nullopt;
  return FLAC_BuildPictureBlock({
      .type = Tag_ParsePictureType(TagList_Value(changes, kID3PictureKeys.type)),
      .mimeType = *mimeType,
      .description = TagList_Value(changes, kID3PictureKeys.description),
      .image = *image,
  });
}

bool AddOldBlock(ByteSource& source, const Block& block, const TagList& changes, Rewrite& file) {
  if (block.type == BlockType::Comments) {
    return AddBlock(block.type, EditComments(source.Read(block.offset, block.size), changes), file);
  }
  // The key alone is enough: with an empty value the old pictures go and AddNewBlocks adds none. A
  // change of type or description without a file leaves them alone.
  const bool replaced = block.type == BlockType::Picture && changes.Contains(kID3PictureKeys.file);
  // Old padding is dropped here, since EditFlac makes its own at the end.
  if (replaced || block.type == BlockType::Padding) return true;
  // The header is written anew because the old one may carry the last-block flag, which would hide
  // the blocks that now follow.
  file.Add(BlockHeader(block.type, block.size));
  file.Keep(block.offset, block.End());
  return true;
}

bool AddNewBlocks(const Metadata& metadata, const TagList& changes, Rewrite& file) {
  const bool hasComments =
      std::ranges::count(metadata.blocks, BlockType::Comments, &Block::type) > 0;
  if (!hasComments && !AddBlock(BlockType::Comments, EditComments("", changes), file)) return false;
  return TagList_Value(changes, kID3PictureKeys.file).empty() ||
         AddBlock(BlockType::Picture, NewPicture(changes), file);
}

}  // namespace

std::optional<MediaFile> ReadFlac(ByteSource& source) {
  const std::vector<Block> blocks = ListBlocks(source).blocks;
  if (blocks.empty()) return std::nullopt;
  const auto format = ReadStreamInfo(source.ReadAtMost(blocks.front().offset, blocks.front().size));
  if (!format) return std::nullopt;

  MediaFile file{*format, {}};
  for (const Block& block : blocks) {
    if (block.type == BlockType::Picture) ReadPicture(source, block, file.tags);
    if (block.type == BlockType::Comments) {
      Vorbis_ReadComments(AsBytes(source.ReadAtMost(block.offset, block.size)), file.tags);
    }
  }
  return file;
}

// A failure in any block gives up the whole plan, so no half-edited metadata is returned.
std::optional<Rewrite> EditFlac(ByteSource& source, const TagList& changes) {
  const Metadata metadata = ListBlocks(source);
  if (!metadata.intact) return std::nullopt;

  Rewrite file;
  // Covers an ID3 tag in front, if there is one, and the signature.
  file.Keep(0, metadata.begin);
  for (const Block& block : metadata.blocks) {
    if (!AddOldBlock(source, block, changes, file)) return std::nullopt;
  }
  if (!AddNewBlocks(metadata, changes, file)) return std::nullopt;

  const std::uint64_t audio = metadata.blocks.back().End();
  // The padding's own header is counted before the size is chosen. If 5000 bytes are used and the
  // padded size is 8192, the block holds 3192 zero bytes; with nothing to fill it is still
  // written, to end the chain.
  const std::uint64_t used = file.Size() + kBlockHeaderSize;
  const auto padding = static_cast<std::size_t>(PaddedSize(used, audio) - used);
  file.Add(BlockHeader(BlockType::Padding, padding, kLastBlock) + std::string(padding, '\0'));
  file.Keep(audio, source.Size());
  return file;
}

}  // namespace host
