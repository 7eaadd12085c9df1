#pragma once
// The store's pluggable serializer: it turns a neutral element tree into bytes and
// back. Values become element trees through SaveType<T> (Schema.h); the serializer
// only knows about elements.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ob::save {

// One element of a value's tree. A leaf holds text; a record holds children in
// field order.
struct Element {
    std::string name;
    std::string text;
    std::vector<Element> children;
    bool nil = false;               // xsi:nil="true": a null value
    bool schemaNamespaces = false;  // root of a record or list: carries xmlns:xsi, xmlns:xsd

    // The first child with this name, or nullptr (later duplicates are ignored, as
    // the .NET serializer ignores them).
    const Element* child(std::string_view childName) const;
};

class Serializer {
  public:
    virtual ~Serializer() = default;
    virtual std::string serialize(const Element& root) const = 0;
    // False with a one-line reason when `bytes` is not a readable document.
    virtual bool deserialize(std::string_view bytes, Element& root, std::string& why) const = 0;
};

// The standard .NET object-to-XML form that existing save files were written with.
//
// Writes `<?xml version="1.0" encoding="utf-8"?>`, LF line ends, two-space indent, no
// byte-order mark and no final line end; empty leaves as `<name />`.
// Reads leniently: with or without a byte-order mark or an encoding attribute
// (utf-8 or us-ascii), CRLF or LF, namespace attributes in either order. Rejects
// invalid UTF-8, characters XML 1.0 forbids, malformed XML and a root in a namespace.
class XmlSerializer final : public Serializer {
  public:
    std::string serialize(const Element& root) const override;
    bool deserialize(std::string_view bytes, Element& root, std::string& why) const override;

    // The element alone on one line, without declaration or namespaces: the save tool's
    // listing form.
    static std::string compact(const Element& root);
};

}  // namespace ob::save
