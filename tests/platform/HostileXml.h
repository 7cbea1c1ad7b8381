#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/XmlFiles.h"

// Texts that no file or feed of the game is, each as large as the file it stands for may be:
// the shapes that took the XML reading into unbounded recursion or into quadratic time, and
// the ways found around a check that ran before the parser. Every path that reads XML is tried
// with each of them.
struct HostileXml {
  const char* title;
  std::string text;
};

inline std::string RepeatedText(const std::string& text, std::size_t times) {
  std::string repeated;
  repeated.reserve(text.size() * times);
  for (std::size_t i = 0; i < times; ++i) {
    repeated += text;
  }
  return repeated;
}

// `head`, then `root` holding elements nested as deep as `largest` bytes allow.
inline std::string DeeplyNested(const std::string& head, const std::string& root,
                                std::size_t largest, bool closed) {
  const std::string open = head + "<" + root + ">";
  const std::size_t levels = (largest - open.size() - root.size() - 3) / (closed ? 7 : 3);
  std::string text = open + RepeatedText("<a>", levels);
  if (closed) {
    text += RepeatedText("</a>", levels) + "</" + root + ">";
  }
  return text;
}

// `head`, then one `root` element with as many attributes as `largest` bytes allow.
inline std::string ManyAttributes(const std::string& head, const std::string& root,
                                  std::size_t largest) {
  std::string text = head + "<" + root;
  for (std::size_t i = 0;; ++i) {
    const std::string attribute = " a" + std::to_string(i) + "=''";
    if (text.size() + attribute.size() + 2 > largest) {
      break;
    }
    text += attribute;
  }
  return text + "/>";
}

// Entities that would expand a few hundred bytes into gigabytes.
inline std::string ExpandingEntities(const std::string& root) {
  std::string text = "<!DOCTYPE " + root + " [<!ENTITY e0 \"lol\">";
  for (int level = 1; level <= 9; ++level) {
    text += "<!ENTITY e" + std::to_string(level) + " \"" +
            RepeatedText("&e" + std::to_string(level - 1) + ";", 10) + "\">";
  }
  return text + "]><" + root + ">&e9;</" + root + ">";
}

// `root` holding one text cut by CDATA sections into as many text nodes as `largest` bytes
// allow.
inline std::string TextsCutByCdataSections(const std::string& root, std::size_t largest) {
  const std::string open = "<" + root + ">";
  const std::string close = "</" + root + ">";
  const std::string twoTexts = "<![CDATA[x]]>x";
  return open + RepeatedText(twoTexts, (largest - open.size() - close.size()) / twoTexts.size()) +
         close;
}

inline std::vector<HostileXml> HostileXmlTexts(const std::string& root, std::size_t largest) {
  // Quoted in a declaration, the start of a comment hid what followed from the old check.
  const std::string declarationHidingAComment = "<?xml version=\"><!--\"?>";
  // A node that begins with a quote left the old check inside a quoted value to the end.
  const std::string nodeBeginningWithAQuote = "<'>";
  std::vector<HostileXml> texts = {
      {"DeepNestingUnclosed", DeeplyNested("", root, largest, false)},
      {"DeepNestingClosed", DeeplyNested("", root, largest, true)},
      {"DeepNestingAfterADeclarationHidingAComment",
       DeeplyNested(declarationHidingAComment, root, largest, false)},
      {"DeepNestingAfterANodeBeginningWithAQuote",
       DeeplyNested(nodeBeginningWithAQuote, root, largest, false)},
      {"DeepNestingInsideAnInstruction", DeeplyNested("<?x >", root, largest - 2, false) + "?>"},
      {"ManyAttributes", ManyAttributes("", root, largest)},
      {"ManyAttributesAfterADeclarationHidingAComment",
       ManyAttributes(declarationHidingAComment, root, largest)},
      {"ManyAttributesAfterANodeBeginningWithAQuote",
       ManyAttributes(nodeBeginningWithAQuote, root, largest)},
      {"ExpandingEntities", ExpandingEntities(root)},
      {"RandomBytes", std::string("<\x9c\x00\x11<<\xfe\x05<a<b\x7f", 13)},
  };
  // Costly only when there are more texts than any document of the game holds.
  if (std::string cut = TextsCutByCdataSections(root, largest);
      cut.size() / 7 > std::size_t{kMaxXmlNodes}) {
    texts.push_back({"TextsCutByCdataSections", std::move(cut)});
  }
  return texts;
}
