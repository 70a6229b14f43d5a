// Splits the bytes of an XML document into tokens for yvk_xml_parser.
//
// It converts nothing, so UTF-8 passes through, and it takes a zero byte for the end of the input.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// A line from 1, and a count of bytes on that line.
struct XmlPosition {
  int line = 1;
  int column = 0;
};

class XmlTokenizer {
 public:
  XmlTokenizer(const XmlTokenizer&) = delete;
  XmlTokenizer& operator=(const XmlTokenizer&) = delete;
  virtual ~XmlTokenizer() = default;

 protected:
  // A name, a quoted string with its quotes, or one other character. Valid until the next token.
  using Token = std::optional<std::string_view>;

  enum class Whitespace { Skip, Refuse };
  enum class CharKind { Whitespace, Name, NameContinuation, Punctuation };

  static constexpr std::string_view kEndOfInput = "unexpected end of file";

  explicit XmlTokenizer(std::string_view input) : input_(input) {}

  // More input once the bytes at hand are used up; empty at the end.
  virtual std::string_view FetchInput() { return {}; }

  static CharKind CharClass(char c);

  // The last byte read; zero at the end of the input.
  char Current() const { return current_; }
  bool AtEnd() const { return current_ == '\0'; }
  XmlPosition Position() const { return position_; }
  XmlPosition TokenPosition() const { return tokenPosition_; }

  // The low-level cause of the last failure, or the empty text.
  std::string_view Detail() const { return detail_; }
  std::nullopt_t Fail(std::string_view detail);
  void ClearDetail() { detail_ = {}; }

  void ReadChar();
  Token GetToken(Whitespace whitespace = Whitespace::Refuse);
  // Decodes the reference that starts at the current '&'.
  bool ReadEntity(std::string& text);
  // Reads up to and including `literal`; false when the input ends first.
  bool SkipPast(std::string_view literal);

 private:
  Token ReadName();
  Token ReadQuoted();
  void MoveCharToToken();

  std::string_view input_;
  char current_ = '\0';
  XmlPosition position_;
  XmlPosition tokenPosition_;
  std::string token_;
  std::string_view detail_;
};
