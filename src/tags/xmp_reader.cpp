/*
 * Turns an XMP packet into tag records. The whole packet is parsed into a tree first; the walk
 * then looks for rdf:Description elements and reads each one recursively. Properties of the known
 * vocabularies become records under translated keys, while tracks and the relative timestamp
 * branch off to readers of their own that convert units. The helpers return pointers and views
 * into the tree, so the parser must outlive them.
 */
#include <new>
#include <optional>
#include <utility>
#include <vector>

#include "foundation/ascii.h"
#include "foundation/number_text.h"
#include "tags/time_reference.h"
#include "tags/xml_parser.h"
#include "tags/xmp.h"

namespace {

using Element = yvk_xml_element;

constexpr std::size_t kMaxKeyBytes = 512;

constexpr std::pair<std::string_view, std::string_view> kVocabularies[] = {
    {"xmpDM:", "XMP:dm/"},
    {"dc:", "XMP:dc/"},
};

std::optional<std::string> XMP_PropertyKey(std::string_view name) {
  for (const auto& [prefix, keyPrefix] : kVocabularies) {
    // A bare prefix is no property. The prefix matches in any letter case, and dc:title becomes
    // XMP:dc/title; the length limit applies to the key with its new prefix.
    if (name.size() > prefix.size() && StartsWithNoCase(name, prefix)) {
      return std::string(keyPrefix).append(name.substr(prefix.size())).substr(0, kMaxKeyBytes);
    }
  }
  return std::nullopt;
}

std::vector<const Element*> ChildrenNamed(const Element& element, std::string_view name) {
  std::vector<const Element*> found;
  for (const Element& child : element.children) {
    if (child.name == name) found.push_back(&child);
  }
  return found;
}

std::optional<std::string_view> XMP_GetChildText(const Element& element, std::string_view name) {
  const auto children = ChildrenNamed(element, name);
  if (children.empty()) return std::nullopt;
  return children.front()->text;
}

bool XMP_IsResourceItem(const Element& element) {
  const std::string* parseType = element.GetAttribute("rdf:parseType");
  return element.name == "rdf:li" && parseType && *parseType == "Resource";
}

// In seconds.
std::optional<double> XMP_ReadTimeValue(const Element& element) {
  const std::string* valueText = element.GetAttribute("xmpDM:value");
  const std::string* scaleText = element.GetAttribute("xmpDM:scale");
  if (!valueText || valueText->empty() || !scaleText) return std::nullopt;

  std::string_view scale = *scaleText;
  // TakeInt removes the numerator, so the rest must begin with the slash. A missing part counts as
  // 0 and is refused below, before the division: value 88200 with scale 1/44100 gives 2 seconds.
  const int numerator = TakeInt(scale).value_or(0);
  const int denominator = scale.starts_with('/') ? ParseInt(scale.substr(1)) : 0;
  const double value = ParseDouble(*valueText);
  if (value < 0 || numerator <= 0 || denominator <= 0) return std::nullopt;
  return value * numerator / denominator;
}

// Nothing for a track that holds no cues.
std::optional<double> MarkerUnitsPerFrame(const Element& track) {
  if (!XMP_IsResourceItem(track) || XMP_GetChildText(track, "xmpDM:trackType") != "Cue") {
    return std::nullopt;
  }
  const std::string_view rateText = XMP_GetChildText(track, "xmpDM:frameRate").value_or("");
  // The rate is written with a leading f: f44100 gives 1000000 / 44100, about 22.68 microseconds
  // per frame. Other forms count as 0 and the track is passed over.
  const double rate = rateText.starts_with('f') ? ParseDouble(rateText.substr(1)) : 0.0;
  if (rate <= 0) return std::nullopt;
  return kXmpMarkerUnitsPerSecond / rate;
}

void ReadMarker(const Element& marker, double unitsPerFrame, int& count, TagList& list) {
  const auto startTime = XMP_GetChildText(marker, "xmpDM:startTime");
  if (!startTime) return;
  const auto duration = XMP_GetChildText(marker, "xmpDM:duration");
  const auto name = XMP_GetChildText(marker, "xmpDM:name");

  // At f44100 a start of 44100 and a duration of 22050 give "1000000:1500000:". Without a duration
  // the end equals the start.
  const double start = ParseDouble(*startTime) * unitsPerFrame;
  const double end = start + ParseDouble(duration.value_or("")) * unitsPerFrame;
  const std::string label = name ? std::string(*name) : Format("Marker %d", count + 1);
  // The count moves on only here, so a marker without a start time leaves no gap in the keys. The
  // label above shows the same number counted from 1.
  list.Insert(XMP_MarkerKey(count++), Format("%.0f:%.0f:", start, end) + label);
}

void ReadTrack(const Element& track, int& count, TagList& list) {
  const auto unitsPerFrame = MarkerUnitsPerFrame(track);
  if (!unitsPerFrame) return;
  for (const Element* markers : ChildrenNamed(track, "xmpDM:markers")) {
    for (const Element* sequence : ChildrenNamed(*markers, "rdf:Seq")) {
      for (const Element& marker : sequence->children) {
        ReadMarker(marker, *unitsPerFrame, count, list);
      }
    }
  }
}

void XMP_ReadTracks(const Element& tracks, TagList& list) {
  // One count runs through all tracks, so markers of a second cue track continue the numbering
  // instead of reusing keys.
  int count = 0;
  for (const Element* bag : ChildrenNamed(tracks, "rdf:Bag")) {
    for (const Element& track : bag->children) ReadTrack(track, count, list);
  }
}

void ReadTimestamp(const Element& element, TagList& list) {
  if (const auto seconds = XMP_ReadTimeValue(element)) {
    list.Insert(kXmpTimestampKey, Format("%.0f", Tag_WholeUnits(*seconds, kMillisecondsPerSecond)));
  }
}

// The items of a list have no name of their own and inherit their property's key.
void XMP_ReadElement(const std::string& inheritedKey, const Element& element, TagList& list) {
  // These two must be handled before the general case, which would otherwise store their
  // attributes and nested texts as plain properties.
  if (element.name == "xmpDM:Tracks") return XMP_ReadTracks(element, list);
  if (element.name == "xmpDM:relativeTimestamp") return ReadTimestamp(element, list);

  for (const auto& [name, value] : element.attributes) {
    const auto key = XMP_PropertyKey(name);
    if (key && !value.empty()) list.Insert(*key, value);
  }
  // In dc:creator > rdf:Seq > rdf:li neither inner name is a property, so the key XMP:dc/creator
  // is handed down to each item's text. A nested element with a known name switches to its own
  // key.
  const std::string key = XMP_PropertyKey(element.name).value_or(inheritedKey);
  if (!key.empty() && !element.text.empty()) TagList_AddUnique(list, key, element.text);
  for (const Element& child : element.children) XMP_ReadElement(key, child, list);
}

void XMP_FindDescriptions(const Element& element, TagList& list) {
  // The search stops here; descriptions nested further down are reached by XMP_ReadElement and
  // inherit its key.
  if (element.name == "rdf:Description") return XMP_ReadElement({}, element, list);
  for (const Element& child : element.children) XMP_FindDescriptions(child, list);
}

}  // namespace

bool XMP_Read(ByteSpan bytes, TagList& list) try {
  yvk_xml_parser parser(AsText(bytes));
  // Parse returns a message on failure, so a value means an error. The list is not touched until
  // the whole packet has been accepted.
  if (parser.Parse() || !parser.Root()) return false;
  XMP_FindDescriptions(*parser.Root(), list);
  return true;
} catch (const std::bad_alloc&) {
  return false;
}
