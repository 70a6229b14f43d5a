/*
 * Builds a tree of elements from XML by recursive descent over the tokens of the base class. The
 * document loop and the content loop both consume a '<' and hand over to ParseMarkup, which picks
 * the construct; an element with content then runs the content loop again, one level deeper. The
 * parse methods return a constant message or null, while the low-level cause travels separately in
 * the tokenizer's detail, and Parse joins the two. Token views die with the next GetToken, so
 * names and values are copied before reading on.
 */
#include "tags/xml_parser.h"

#include <new>
#include <utility>

#include "foundation/ascii.h"
#include "foundation/format.h"

namespace {

// Reports are cut to this length, whatever the position and the detail add.
constexpr std::size_t kMaxReportBytes = 127;

// The token must not be empty. CharClass counts digits as name characters, so this test has to
// come before a token is accepted as a name.
bool BeginsLikeNumber(std::string_view token) {
  return token.front() == '-' || token.front() == '.' || IsAsciiDigit(token.front());
}

}  // namespace

const yvk_xml_element* yvk_xml_element::GetChild(int index) const {
  return index >= 0 && index < GetChildCount() ? &children[index] : nullptr;
}

// Unsorted attributes stand in document order, so they are searched one by one, and the first of a
// repeated name wins.
const std::string* yvk_xml_element::GetAttribute(std::string_view attributeName) const {
  if (attributeOrder == XmlAttributes::Sorted) return attributes.Find(attributeName);
  for (const auto& [key, value] : attributes) {
    if (key == attributeName) return &value;
  }
  return nullptr;
}

std::optional<std::string> yvk_xml_parser::Parse() try {
  // The current character starts as zero, which means end of input. Without this first read every
  // document would look empty.
  ReadChar();
  const Error error = ParseDocument();
  if (!error && Detail().empty()) return std::nullopt;
  // ParseDocument also returns null when its own GetToken fails; the detail is then the only trace
  // of the error.
  if (!error) return std::string(Detail());

  std::string report = error;
  if (!Detail().empty()) report.append(": ").append(Detail());
  // The position is that of the character after the last token: <a></b> gives "mismatched </ tag
  // name at 1:7", where the final > stands.
  report += Format(" at %d:%d", Position().line, Position().column);
  return report.substr(0, kMaxReportBytes);
} catch (const std::bad_alloc&) {
  return "malloc fail";
}

yvk_xml_parser::Error yvk_xml_parser::ParseDocument() {
  for (bool first = true; const Token token = GetToken(Whitespace::Skip); first = false) {
    if (token != "<") return "expected < tag";
    if (const Error error = ParseMarkup({nullptr, 0, TokenPosition(), first})) return error;
  }
  // Running out of input between two pieces of markup is the normal end. Inside markup the same
  // detail stays and becomes part of the report.
  if (Detail() == kEndOfInput) ClearDetail();
  return nullptr;
}

yvk_xml_parser::Error yvk_xml_parser::ParseContent(yvk_xml_element& element, int depth) {
  while (!element.closed) {
    if (const Error error = ParseText(element)) return error;
    if (!GetToken()) return "unterminated block";
    if (const Error error = ParseMarkup({&element, depth, TokenPosition(), false})) return error;
  }
  return nullptr;
}

// Text around child elements is gathered in one string: <a>x<b/>y</a> gives a the text "xy". Only
// literal white space is dropped at the start; a blank written as &#32; is kept.
yvk_xml_parser::Error yvk_xml_parser::ParseText(yvk_xml_element& element) {
  while (!AtEnd() && Current() != '<') {
    if (Current() == '&') {
      if (!ReadEntity(element.text)) return "unknown entity in element body";
      // ReadEntity has already moved past the semicolon, so another ReadChar here would lose a
      // character.
      continue;
    }
    const bool leadingSpace = element.text.empty() && CharClass(Current()) == CharKind::Whitespace;
    if (!leadingSpace) element.text += Current();
    ReadChar();
  }
  return nullptr;
}

yvk_xml_parser::Error yvk_xml_parser::ParseMarkup(const Context& context) {
  const Token token = GetToken();
  if (!token) return "expected token after <";
  if (token == "!") return ParseExclamationMarkup(context.parent);
  if (token == "?") return ParseInstruction(context);
  if (token != "/") return ParseElement(*token, context);
  return context.parent ? ParseEndTag(*context.parent) : "unexpected </ at root level";
}

yvk_xml_parser::Error yvk_xml_parser::ParseExclamationMarkup(yvk_xml_element* parent) {
  const Token token = GetToken();
  if (!token) return "expected token following <!";
  if (token == "-") return ParseComment();
  if (token == "[")
    return parent ? ParseCharacterData(*parent) : "<![ not allowed at document level";
  if (token != "DOCTYPE") return "unknown token following <!";
  return parent ? "<!DOCTYPE must be at top level" : ParseDoctype();
}

yvk_xml_parser::Error yvk_xml_parser::ParseComment() {
  const Token token = GetToken();
  if (!token) return "expected token following <!-";
  if (token != "-") return "unknown token following <!-";
  // The first double hyphen must be the end of the comment, so both "a--b" and a closing "--->"
  // fail at the check for > below.
  if (!SkipPast("--")) return "unterminated comment";
  return GetToken() == ">" ? nullptr : "-- not allowed in comment";
}

yvk_xml_parser::Error yvk_xml_parser::ParseCharacterData(yvk_xml_element& element) {
  constexpr std::string_view kTerminator = "]]>";
  if (GetToken() != "CDATA") return "unknown token beginning <![";
  if (GetToken() != "[") return "unknown token beginning <![CDATA but without trailing [";

  std::string section;
  // The section is collected raw, with its terminator, and tested at its tail. Thus "a]]]>" yields
  // "a]", and & or < stand for themselves.
  for (; !section.ends_with(kTerminator); ReadChar()) {
    if (AtEnd()) return "unterminated <![CDATA[";
    section += Current();
  }
  element.text.append(section, 0, section.size() - kTerminator.size());
  return nullptr;
}

yvk_xml_parser::Error yvk_xml_parser::ParseDoctype() {
  if (!doctypeTokens_.empty()) return "<!DOCTYPE already specified";
  Token token = GetToken(Whitespace::Skip);
  if (!token || CharClass(token->front()) != CharKind::Name) {
    return "expected document type token following <!DOCTYPE";
  }
  for (; token != ">"; token = GetToken(Whitespace::Skip)) {
    // An absent token also differs from ">", so a failed read enters the loop and is caught here.
    if (!token) return "unterminated <!DOCTYPE";
    doctypeTokens_.emplace_back(*token);
  }
  return nullptr;
}

yvk_xml_parser::Error yvk_xml_parser::ParseInstruction(const Context& context) {
  const Token target = GetToken();
  if (!target) return "expected token following <?";

  if (target == "xml") {
    if (!context.beginsDocument) return "<?xml must begin document";
    declaration_ = NewElement(*target, context);
    return ParseInstructionAttributes(*declaration_) ? nullptr : "<?xml not terminated";
  }
  // Inside an element an instruction is skipped unread and may hold any text. At the document
  // level it must consist of attributes and is kept.
  if (context.parent) return SkipPast("?>") ? nullptr : "unterminated <? block";

  yvk_xml_element instruction = NewElement(*target, context);
  if (!ParseInstructionAttributes(instruction)) return "<? element not terminated";
  instructions_.push_back(std::move(instruction));
  return nullptr;
}

bool yvk_xml_parser::ParseInstructionAttributes(yvk_xml_element& instruction) {
  return ParseAttributes(instruction) == "?" && GetToken() == ">";
}

yvk_xml_parser::Error yvk_xml_parser::ParseEndTag(yvk_xml_element& element) {
  if (GetToken() != element.name) return "mismatched </ tag name";
  if (GetToken(Whitespace::Skip) != ">") return "expected > following </tag";
  element.closed = true;
  return nullptr;
}

yvk_xml_parser::Error yvk_xml_parser::ParseElement(std::string_view name, const Context& context) {
  if (!context.parent && root_) return "multiple top level elements";
  if (BeginsLikeNumber(name)) return "element name must not begin with .- or number";
  // The root has depth 0, so 256 nested levels are accepted and the next one is refused.
  if (context.depth == kMaxDepth) return "elements nested too deeply";

  // The element joins the tree before its content is read, which keeps partial results after an
  // error. The reference stays valid because the parent's children cannot grow until this element
  // is finished.
  yvk_xml_element& element = context.parent
                                 ? context.parent->children.emplace_back(NewElement(name, context))
                                 : root_.emplace(NewElement(name, context));
  const Token token = ParseAttributes(element);
  if (!token) return "unterminated element";
  if (token == ">") return ParseContent(element, context.depth + 1);
  if (token != "/") return "unknown token in element";
  return GetToken() == ">" ? nullptr : "expected > following / to end element";
}

// Stops at the first token that is not a name, such as > or / or ?, and leaves its judgement to
// the caller. An empty result means failure, with the cause in the detail.
yvk_xml_parser::Token yvk_xml_parser::ParseAttributes(yvk_xml_element& element) {
  const bool sorted = element.attributeOrder == XmlAttributes::Sorted;
  while (const Token token = GetToken(Whitespace::Skip)) {
    if (BeginsLikeNumber(*token)) return Fail("attribute must not begin with .- or number");
    if (CharClass(token->front()) != CharKind::Name) return token;

    const std::string name(*token);
    if (sorted && element.attributes.Contains(name)) {
      return Fail("attribute specified more than once");
    }
    const Token value = ParseAttributeValue();
    if (!value) break;
    if (!sorted) {
      element.attributes.AddUnsorted(name, std::string(*value));
    } else if (element.attributes.Insert(name, std::string(*value)) < 0) {
      return Fail("malloc fail");
    }
  }
  return std::nullopt;
}

yvk_xml_parser::Token yvk_xml_parser::ParseAttributeValue() {
  const Token equals = GetToken(Whitespace::Skip);
  if (!equals) return std::nullopt;
  if (equals != "=") return Fail("attribute name must be followed by '='");

  const Token quoted = GetToken(Whitespace::Skip);
  if (!quoted) return std::nullopt;
  const char quote = quoted->front();
  if (quote != '"' && quote != '\'') return Fail("attribute value must be quoted string");
  // At the end of input the tokenizer returns a string without its closing quote. The size test
  // catches a lone quote, which would otherwise match itself.
  if (quoted->size() < 2 || quoted->back() != quote) {
    return Fail("attribute value missing trailing quote");
  }
  return quoted->substr(1, quoted->size() - 2);
}

yvk_xml_element yvk_xml_parser::NewElement(std::string_view name, const Context& context) const {
  return {
      .name = std::string(name), .position = context.position, .attributeOrder = attributeOrder_};
}
