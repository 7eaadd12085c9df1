// The .NET XmlSerializer form of an element tree, written by hand (exact layout) and
// read with pugixml (lenient, as the .NET reader is).
#include <pugixml.hpp>

#include <cstring>

#include "platform/save/Encoder.h"
#include "platform/save/Serializer.h"

namespace ob::save {
namespace {

// Written into the root's xmlns:xsi declaration and compared with the binding found by
// isXsiPrefix, so writer and reader agree on one URI.
constexpr const char* kXsi = "http://www.w3.org/2001/XMLSchema-instance";
constexpr const char* kXsd = "http://www.w3.org/2001/XMLSchema";

// Quotes pass through unchanged, which holds only while the result goes between tags and not into
// an attribute value.
void escapeText(std::string& out, std::string_view text) {
    for (char ch : text) {
        // Compared as unsigned because UTF-8 bytes from 0x80 up are negative where char is signed
        // and would pass for control characters.
        const auto c = static_cast<unsigned char>(ch);
        switch (ch) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '\r':
                out += "&#xD;";
                break;  // survives the reader's line-end folding
            default:
                if (c < 0x20 && ch != '\n' && ch != '\t') {
                    // Not representable in XML 1.0 at all; .NET would refuse too.
                    static const char hex[] = "0123456789ABCDEF";
                    out += "&#x";
                    // A leading zero is dropped: 0x0B becomes &#xB; and 0x1F becomes &#x1F;.
                    if (c >= 16) out += hex[c >> 4];
                    out += hex[c & 15];
                    out += ';';
                } else {
                    out += ch;
                }
        }
    }
}

// Writes e and its subtree depth first. The name goes out unescaped, so it must already be a valid
// XML name. An element with children writes only those, and its text is left out.
void writeElement(std::string& out, const Element& e, int depth, bool pretty) {
    if (pretty) out.append(static_cast<std::size_t>(depth) * 2, ' ');
    out += '<';
    out += e.name;
    if (e.schemaNamespaces && pretty) {
        out += " xmlns:xsi=\"";
        out += kXsi;
        out += "\" xmlns:xsd=\"";
        out += kXsd;
        out += '"';
    }
    if (e.nil) out += " xsi:nil=\"true\"";
    // Empty text and no content share the form <a />. A nil element without children loses its
    // text here too.
    if (e.children.empty() && (e.text.empty() || e.nil)) {
        out += " />";
        return;
    }
    out += '>';
    if (e.children.empty()) {
        escapeText(out, e.text);
    } else {
        for (const Element& c : e.children) {
            // The line break comes before each child and before the closing tag, not after an
            // element, so the document ends right after the root's last '>'.
            if (pretty) out += '\n';
            writeElement(out, c, depth + 1, pretty);
        }
        if (pretty) {
            out += '\n';
            out.append(static_cast<std::size_t>(depth) * 2, ' ');
        }
    }
    out += "</";
    out += e.name;
    out += '>';
}

// XML 1.0 Char: tab, LF, CR and everything from U+0020 except U+FFFE and U+FFFF
// (surrogates are already excluded by the UTF-8 check).
bool forbiddenCharacter(std::string_view bytes, std::size_t& at) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') {
            at = i;
            return true;
        }
        // U+FFFE is EF BF BE and U+FFFF is EF BF BF; masking off the lowest bit of the third byte
        // matches both with one comparison.
        if (c == 0xef && i + 2 < bytes.size() && static_cast<unsigned char>(bytes[i + 1]) == 0xbf &&
            (static_cast<unsigned char>(bytes[i + 2]) & 0xfe) == 0xbe) {
            at = i;
            return true;
        }
    }
    return false;
}

bool isXsiPrefix(const pugi::xml_node& node, std::string_view prefix) {
    // The prefix is bound to the schema-instance namespace on this node or an ancestor.
    const std::string attr = "xmlns:" + std::string(prefix);
    for (pugi::xml_node n = node; n; n = n.parent()) {
        pugi::xml_attribute a = n.attribute(attr.c_str());
        // The nearest declaration decides, so a prefix bound to another URI on an inner element
        // hides an outer binding.
        if (a) return std::strcmp(a.value(), kXsi) == 0;
    }
    return false;
}

// Copies a pugixml element into out, recursing into child elements. The name keeps any prefix, and
// attributes other than the schema-instance nil are dropped. On failure out may be half filled, so
// callers must discard it.
bool convert(const pugi::xml_node& node, Element& out, std::string& why, int depth) {
    // The root is depth 0, so 65 nested levels pass and the 66th is refused; this bounds the
    // recursion.
    if (depth > 64) {
        why = "elements nested too deeply";
        return false;
    }
    out.name = node.name();
    for (pugi::xml_attribute a : node.attributes()) {
        std::string_view n = a.name();
        const std::size_t colon = n.find(':');
        // For "xsi:nil" the part before the colon is the prefix to look up; a plain "nil"
        // attribute has no colon and is ignored.
        if (colon != std::string_view::npos && n.substr(colon + 1) == "nil" &&
            isXsiPrefix(node, n.substr(0, colon))) {
            std::string_view v = a.value();
            out.nil = v == "true" || v == "1";
        }
    }
    for (pugi::xml_node c : node.children()) {
        switch (c.type()) {
            case pugi::node_element: {
                Element child;
                if (!convert(c, child, why, depth + 1)) return false;
                out.children.push_back(std::move(child));
                break;
            }
            case pugi::node_pcdata:
            case pugi::node_cdata:
                // Appended because a comment or CDATA section splits text into several nodes:
                // a<!-- x -->b must read as "ab".
                out.text += c.value();
                break;
            default:
                break;  // comments, processing instructions
        }
    }
    return true;
}

bool asciiEqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

}  // namespace

std::string XmlSerializer::serialize(const Element& root) const {
    std::string out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    writeElement(out, root, 0, true);
    return out;
}

std::string XmlSerializer::compact(const Element& root) {
    std::string out;
    writeElement(out, root, 0, false);
    return out;
}

// Runs its checks from raw bytes to tree, each relying on the ones before. root is assigned only
// at the end, so a failed read leaves the caller's tree as it was.
bool XmlSerializer::deserialize(std::string_view bytes, Element& root, std::string& why) const {
    // The mark is cut off first, so byte offsets in the error messages count from after it.
    if (bytes.size() >= 3 && std::memcmp(bytes.data(), "\xEF\xBB\xBF", 3) == 0)
        bytes.remove_prefix(3);
    if (!isValidUtf8(bytes)) {
        why = "XML is not valid UTF-8";
        return false;
    }
    std::size_t at = 0;
    if (forbiddenCharacter(bytes, at)) {
        why = "XML holds a character XML forbids at byte " + std::to_string(at);
        return false;
    }
    pugi::xml_document doc;
    // parse_declaration keeps the <?xml ?> node for the encoding check below.
    // parse_ws_pcdata_single keeps whitespace that is an element's only content, so <a> </a> reads
    // as " ", while indentation between child elements is dropped.
    const unsigned options =
        pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata_single;
    pugi::xml_parse_result res =
        doc.load_buffer(bytes.data(), bytes.size(), options, pugi::encoding_utf8);
    if (!res) {
        why = std::string("malformed XML (") + res.description() + " at byte " +
              std::to_string(res.offset) + ")";
        return false;
    }
    // The bytes are already known to be UTF-8, so a declaration naming another encoding
    // contradicts them. us-ascii passes as a subset of UTF-8, and a missing encoding passes too.
    for (pugi::xml_node n : doc.children()) {
        if (n.type() == pugi::node_declaration) {
            pugi::xml_attribute enc = n.attribute("encoding");
            if (enc && !asciiEqualNoCase(enc.value(), "utf-8") &&
                !asciiEqualNoCase(enc.value(), "utf8") &&
                !asciiEqualNoCase(enc.value(), "us-ascii")) {
                why = std::string("unsupported XML encoding '") + enc.value() + "'";
                return false;
            }
        }
    }
    pugi::xml_node top = doc.document_element();
    if (!top) {
        why = "XML has no root element";
        return false;
    }
    // Only a non-empty default namespace on the root is refused; prefixed declarations such as
    // xmlns:xsi have other attribute names and pass.
    if (pugi::xml_attribute ns = top.attribute("xmlns"); ns && *ns.value()) {
        why = std::string("root element is in namespace '") + ns.value() + "'";
        return false;
    }
    Element tree;
    if (!convert(top, tree, why, 0)) return false;
    root = std::move(tree);
    return true;
}

}  // namespace ob::save
