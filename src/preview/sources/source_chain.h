// Looking along a chain of sources, from its head to the host's source for the file.
#pragma once

#include <cstddef>
#include <string_view>

#include "host_api/pcm_source.h"

// The end of the chain; null for null.
PCM_source* Preview_InnermostSource(PCM_source* source);

// False for null.
bool Preview_SourceIsKind(PCM_source* source, std::string_view kind);

// The first link from `source` inward that is a `Wrapper`; null when there is none.
template <typename Wrapper>
Wrapper* Preview_FindLink(PCM_source* source) {
  while (source && !Preview_SourceIsKind(source, Wrapper::kKind)) source = source->WrappedSource();
  return static_cast<Wrapper*>(source);
}

// The product of the rates of the chain's stretching links.
double Preview_ChainPlayrate(PCM_source* source);

// The number that `source` answers for a metadata key, through a buffer of the size given; 0 when
// it does not answer.
double Preview_MetadataNumber(PCM_source& source, const char* key, size_t bufferSize);
