// A small, non-validating XML parser for the documents that audio files carry.
//
// It accepts one root element, a declaration, processing instructions, comments, CDATA sections, a
// DOCTYPE without an internal subset, the five predefined entities and character references. A
// parser borrows its input, parses it once and owns the tree.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/sorted_map.h"
#include "tags/xml_tokenizer.h"

enum class XmlAttributes {
  Sorted,           // By name; a repeated name is an error.
  InDocumentOrder,  // A name may repeat.
};

struct yvk_xml_element {
  std::string name;
  XmlPosition position;  // Of the opening '<'.
  XmlAttributes attributeOrder = XmlAttributes::Sorted;
  YVK_SortedMap<std::string, std::string> attributes{};
  std::string text{};  // Entities decoded, leading white space dropped.
  std::vector<yvk_xml_element> children{};
  bool closed = false;  // By an end tag, as opposed to "/>".

  int GetChildCount() const { return static_cast<int>(children.size()); }
  // Both give null when there is none.
  const yvk_xml_element* GetChild(int index) const;
  const std::string* GetAttribute(std::string_view attributeName) const;
};

class yvk_xml_parser : public XmlTokenizer {
 public:
  // Bounds the recursion of the parser and of everything that walks its tree.
  static constexpr int kMaxDepth = 256;

  explicit yvk_xml_parser(std::string_view input, XmlAttributes order = XmlAttributes::Sorted)
      : XmlTokenizer(input), attributeOrder_(order) {}

  // Nothing on success, otherwise the first error with its line and column. A document without any
  // element is a success. After an error the tree holds what was read up to it.
  std::optional<std::string> Parse();

  const std::optional<yvk_xml_element>& Root() const { return root_; }
  const std::optional<yvk_xml_element>& Declaration() const { return declaration_; }
  const std::vector<yvk_xml_element>& ProcessingInstructions() const { return instructions_; }
  const std::vector<std::string>& DoctypeTokens() const { return doctypeTokens_; }

 private:
  // A constant message, or null for success.
  using Error = const char*;

  // The markup being read, and where it stands.
  struct Context {
    yvk_xml_element* parent;  // Null at the document level.
    int depth;
    XmlPosition position;
    bool beginsDocument;
  };

  Error ParseDocument();
  Error ParseContent(yvk_xml_element& element, int depth);
  Error ParseText(yvk_xml_element& element);
  Error ParseMarkup(const Context& context);
  Error ParseExclamationMarkup(yvk_xml_element* parent);
  Error ParseComment();
  Error ParseCharacterData(yvk_xml_element& element);
  Error ParseDoctype();
  Error ParseInstruction(const Context& context);
  Error ParseEndTag(yvk_xml_element& element);
  Error ParseElement(std::string_view name, const Context& context);
  // The token that follows the last attribute.
  Token ParseAttributes(yvk_xml_element& element);
  Token ParseAttributeValue();
  bool ParseInstructionAttributes(yvk_xml_element& instruction);
  yvk_xml_element NewElement(std::string_view name, const Context& context) const;

  XmlAttributes attributeOrder_;
  std::optional<yvk_xml_element> declaration_;
  std::optional<yvk_xml_element> root_;
  std::vector<yvk_xml_element> instructions_;
  std::vector<std::string> doctypeTokens_;
};
