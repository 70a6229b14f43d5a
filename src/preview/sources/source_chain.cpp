/*
 * Answers small queries about a chain of sources or one of its links.
 */
#include "preview/sources/source_chain.h"

#include "foundation/ascii.h"
#include "foundation/number_text.h"
#include "library/media_source.h"
#include "preview/sources/stretching_source.h"

PCM_source* Preview_InnermostSource(PCM_source* source) {
  return MediaInfo_InnermostSource(source);
}

bool Preview_SourceIsKind(PCM_source* source, std::string_view kind) {
  return source && TextOrEmpty(source->KindName()) == kind;
}

double Preview_ChainPlayrate(PCM_source* source) {
  double rate = 1.0;
  while (auto* link = Preview_FindLink<StretchingSource>(source)) {
    // Links at 1.5 and 2.0 give 3.0; a rate of 0 is skipped, since it would wipe out the product.
    if (link->Rate() != 0.0) rate *= link->Rate();
    // Steps past the link just found, or the search would find it again.
    source = link->WrappedSource();
  }
  return rate;
}

double Preview_MetadataNumber(PCM_source& source, const char* key, size_t bufferSize) {
  return ParseDouble(MediaInfo_RequestTag(source, key, bufferSize).value_or(""));
}
