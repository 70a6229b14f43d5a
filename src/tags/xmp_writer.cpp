/*
 * Turns the XMP records of a tag list into one RDF packet and appends it to the output buffer as a
 * block. Records are first grouped into properties, so that numbered keys such as creator and
 * creator:2 end up together. A property then goes out as an attribute of the one description
 * element or as a child element, and the two kinds are gathered in separate strings because
 * attributes must precede the end of the start tag. Markers take a path of their own and follow as
 * a cue track.
 */
#include <algorithm>
#include <map>
#include <new>
#include <optional>
#include <vector>

#include "foundation/ascii.h"
#include "foundation/number_text.h"
#include "tags/byte_writer.h"
#include "tags/timed_span.h"
#include "tags/xml_text.h"
#include "tags/xmp.h"

namespace {

// Leaves the start tag of rdf:Description open for attributes.
constexpr std::string_view kOpening =
    "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>"
    R"(<x:xmpmeta xmlns:x="adobe:ns:meta/">)"
    R"(<rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#">)"
    R"(<rdf:Description xmlns:dc="http://purl.org/dc/elements/1.1/")"
    R"( xmlns:xmpDM="http://ns.adobe.com/xmp/1.0/DynamicMedia/")";
constexpr std::string_view kClosing =
    R"(</rdf:Description></rdf:RDF></x:xmpmeta><?xpacket end="w"?>)";

// Written with a value and a scale of its own, which a plain attribute could not hold.
constexpr std::string_view kTimestamp = "xmpDM:relativeTimestamp";
// Bounds the search for markers, so indexes run from 0 to 999.
constexpr int kMaxMarkers = 1000;

// The values are views into the tag list, so a property must not outlive the list it was collected
// from.
struct Property {
  std::string name;                        // With its prefix.
  // The map sorts by number, so items come out in order however the list holds them, and gaps in
  // the numbering do no harm.
  std::map<int, std::string_view> values;  // By the number of their key, 1 for the plain key.

  // Needs at least one value, which CollectProperties stores as soon as it creates a property. The
  // lowest number wins, even if it is not 1.
  std::string_view FirstValue() const { return values.begin()->second; }
  bool IsTranslatable() const { return name == "dc:title" || name == "dc:description"; }
  bool IsOrdered() const { return name == "dc:creator" || name == "dc:date"; }
  // A lone dc:creator still fits in an attribute, while a lone dc:title needs an element for its
  // language.
  bool NeedsElement() const { return values.size() > 1 || IsTranslatable() || name == kTimestamp; }
};

// Takes ":2" off the end of a key.
int TakeItemNumber(std::string_view& key) {
  // In XMP:dc/title the last colon is the one after XMP, and dc/title is not a number, so the key
  // stays whole. Without a colon, npos + 1 wraps to 0 and the whole key is tested.
  const std::size_t colon = key.rfind(':');
  const std::string_view digits = key.substr(colon + 1);
  const int number = std::ranges::all_of(digits, IsAsciiDigit) ? ParseInt(digits) : 0;
  // The numbers 0 and 1 count as the plain key, and their suffix is left in place.
  if (number < 2) return 1;
  key = key.substr(0, colon);
  return number;
}

// Maps XMP:dc/creator to dc:creator and a key under XMP:dm/ to the xmpDM prefix. Other keys give
// nothing and are skipped.
std::optional<std::string> PropertyName(std::string_view key) {
  const bool isDublinCore = key.starts_with("XMP:dc/");
  if (!isDublinCore && !key.starts_with("XMP:dm/")) return std::nullopt;
  const std::string_view name = key.substr(key.find('/') + 1);
  // The name goes into the packet unescaped, so it must be valid as an XML name. The markers key
  // is left to CueTrack.
  if (!XML_IsName(name) || key == "XMP:dm/markers") return std::nullopt;
  return std::string(isDublinCore ? "dc:" : "xmpDM:").append(name);
}

// Keeps properties in the order in which they first appear in the list.
std::vector<Property> CollectProperties(const TagList& list) {
  std::vector<Property> properties;
  for (const auto& record : list) {
    std::string_view key = record.key;
    // The number must come off first, or creator:2 would not find the property that creator
    // started.
    const int number = TakeItemNumber(key);
    const auto name = PropertyName(key);
    if (!name || !Tag_IsReadableValue(record.value)) continue;
    const auto known = std::ranges::find(properties, *name, &Property::name);
    // This reference holds for one pass of the loop, since a later emplace_back may move the
    // elements.
    Property& property = known != properties.end() ? *known : properties.emplace_back();
    property.name = *name;
    // If the same key occurs twice, the later record replaces the earlier one.
    property.values[number] = record.value;
  }
  return properties;
}

// The leading space lets attributes be strung together directly behind a tag name.
std::string Attribute(std::string_view name, std::string_view value) {
  return ' ' + std::string(name) + "=\"" + XML_EscapeAttribute(value) + '"';
}

// Content is inserted as it is, so text must be escaped by the caller. Attributes must bring their
// leading space, as those from Attribute do.
std::string Element(const std::string& name, const std::string& content,
                    const std::string& attributes = {}) {
  return '<' + name + attributes + '>' + content + "</" + name + '>';
}

// With this parse type the list item can hold properties directly, without a description element
// inside it.
std::string Resource(const std::string& content) {
  return Element("rdf:li", content, Attribute("rdf:parseType", "Resource"));
}

// With language en and values numbered 1 and 3, the items are tagged en and x-item3. The string of
// items doubles as the test for the first one, as it is empty just until then.
std::string Translations(const Property& property, std::string_view language) {
  std::string items;
  for (const auto& [number, value] : property.values) {
    // Only the first item's language is known, and no two items may share one.
    const std::string tag = items.empty() ? std::string(language) : Format("x-item%d", number);
    items += Element("rdf:li", XML_EscapeText(value), Attribute("xml:lang", tag));
  }
  return Element("rdf:Alt", items);
}

std::string PropertyElement(const Property& property, std::string_view language) {
  if (property.name == kTimestamp) {
    // The scale says that the value counts thousandths. Further values of a timestamp are not
    // written.
    return '<' + property.name + Attribute("xmpDM:value", property.FirstValue()) +
           Attribute("xmpDM:scale", "1/1000") + "/>";
  }
  if (property.IsTranslatable()) return Element(property.name, Translations(property, language));

  std::string items;
  for (const auto& item : property.values) items += Element("rdf:li", XML_EscapeText(item.second));
  return Element(property.name, Element(property.IsOrdered() ? "rdf:Seq" : "rdf:Bag", items));
}

// Gives nothing for text that does not split into a span, for a negative start and for an end
// before the start.
std::optional<std::string> MarkerItem(std::string_view value) {
  const auto span = Tag_SplitTimedSpan(value);
  if (!span) return std::nullopt;
  const double start = ParseDouble(span->start);
  const double end = ParseDouble(span->end);
  if (start < 0 || end < start) return std::nullopt;

  std::string content = Element("xmpDM:startTime", Format("%.0f", start));
  // A span from 10 to 25 gets start 10 and duration 15. One whose ends coincide marks a point and
  // gets no duration.
  if (end > start) content += Element("xmpDM:duration", Format("%.0f", end - start));
  if (!span->name.empty()) content += Element("xmpDM:name", XML_EscapeText(span->name));
  return Resource(content);
}

// The first marker that is missing or malformed ends the track.
std::string CueTrack(const TagList& list) {
  std::string items;
  for (int index = 0; index < kMaxMarkers; ++index) {
    const auto item = MarkerItem(TagList_Value(list, XMP_MarkerKey(index)));
    if (!item) break;
    items += *item;
  }
  // Without markers the packet gets no track at all, rather than an empty one.
  if (items.empty()) return {};

  // The frame rate tells a reader in which unit the start times and durations are counted.
  const std::string track = Element("xmpDM:trackType", "Cue") +
                            Element("xmpDM:frameRate", Format("f%d", kXmpMarkerUnitsPerSecond)) +
                            Element("xmpDM:markers", Element("rdf:Seq", items));
  return Element("xmpDM:Tracks", Element("rdf:Bag", Resource(track)));
}

}  // namespace

// Returns 0 if the list has no XMP record or memory runs out. The handler covers the whole body,
// so a failed allocation does not leave the function as an exception.
int XMP_BuildPacket(YVK_HeapBuffer& output, const TagList& list) try {
  if (!TagList_HasScheme("XMP", list)) return 0;
  const std::string_view language = TagList_Value(list, "XMP:dc/language");

  std::string attributes;
  std::string elements;
  for (const Property& property : CollectProperties(list)) {
    if (property.NeedsElement()) {
      // Without a language in the tags, the first translation is marked as the default one.
      elements += PropertyElement(property, language.empty() ? "x-default" : language);
    } else {
      attributes += Attribute(property.name, property.FirstValue());
    }
  }
  // The bracket ends the start tag that kOpening left open, so the attributes must stand before it
  // and the elements after it.
  std::string packet = std::string(kOpening) + attributes + '>' + elements + CueTrack(list);
  return Tag_AppendBlock(output, TerminatedToEvenSize(packet.append(kClosing)));
} catch (const std::bad_alloc&) {
  return 0;
}
