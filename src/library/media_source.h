// Opening the host's media sources and asking them about their file.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "host_api/pcm_source.h"

// A source that can be played; null when the host cannot open the file.
SourcePtr MediaInfo_CreateFileSource(const char* path);

// A source that only reads tags and headers; null for a format the host has no such reader for.
SourcePtr MediaInfo_CreateMetadataSource(const char* path);
// A source that can tell of the file's embedded picture.
SourcePtr MediaInfo_CreatePictureSource(const char* path);
// Fetches the host's makers of those sources, once.
void MediaInfo_LoadSourceFactories();

// The value that the source holds under the metadata key; empty when it holds none.
std::string MediaInfo_ReadTag(PCM_source& source, const char* key);
// The same through a buffer of the size given, for a key whose request is answered: none when the
// source does not answer.
std::optional<std::string> MediaInfo_RequestTag(PCM_source& source, const char* key,
                                                size_t bufferSize);

// The end of a chain of wrappers; null for null.
PCM_source* MediaInfo_InnermostSource(PCM_source* source);
bool MediaInfo_IsMidiSource(PCM_source* source);
// `mask` receives bit n for channel n + 1.
int MediaInfo_CountMidiChannels(PCM_source* source, int* mask = nullptr);

// Where the embedded picture lies in the file; the picture's description is appended when wanted.
std::optional<std::string> MediaInfo_GetPictureDescriptor(PCM_source& source,
                                                          std::string* description = nullptr);
