// An XML document, with either way of keeping attributes.
#include "foundation/byte_reader.h"
#include "tags/xml_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (const XmlAttributes order : {XmlAttributes::Sorted, XmlAttributes::InDocumentOrder}) {
    yvk_xml_parser(AsText({data, size}), order).Parse();
  }
  return 0;
}
